// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/OpenDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "calc/Exception.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/Translations.h"

// Asks for one existing file and reads a file whole into memory; no state is shared, and a path
// from the dialog can go straight to the reader. Each function checks for memory before its costly
// step, so a shortage stops it before a window or buffer exists. Cancelling is an empty optional,
// while a failed read is an exception.
std::optional<std::string> AskOpenPath(QWidget* parent, const QString& title, const QString& filter)
{
    RefuseUnlessAvailable(kNewWindowBytes);
    QFileDialog dialog(parent, title, SaveFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({filter, Translated(USER_TEXT("OpenDialog", "Все файлы (*)"))});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

QByteArray ReadWholeFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    const auto fail = [&] {
        throw Exception(TMessage{USER_TEXT("OpenDialog", "Не удалось прочитать файл «%1»: %2."),
                                 {path, file.errorString().toStdString()}});
    };
    if (!file.open(QIODevice::ReadOnly))
        fail();
    // The file, and as much again for what is formed from it.
    RefuseUnlessAvailable(2 * static_cast<unsigned long long>(std::max<qint64>(file.size(), 0)));
    QByteArray bytes = file.readAll();
    // readAll() has no failure value: it returns the bytes it got, so error() tells a broken read
    // from an empty file.
    if (file.error() != QFileDevice::NoError)
        fail();
    return bytes;
}
