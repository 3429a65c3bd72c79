// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStringList>

#include "calc/Exception.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Settings.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"

namespace {

const QString kSaveFolderKey = QStringLiteral("SaveFolder");

// The file the user named. Qt's own dialog reads a name with double quotes
// as a list of quoted names ("a "1".csv" becomes 1.csv): such a name is
// taken as typed, with the suffix a name without one gets, and replacing a
// file of that name is asked here, as the dialog asks for the others.
std::optional<QString> AsTyped(QFileDialog& dialog)
{
    const QString selected = dialog.selectedFiles().constFirst();
    const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (typed == nullptr || !typed->text().contains(QLatin1Char('"')))
        return selected;
    QString path = QDir(dialog.directory()).filePath(typed->text());
    if (QFileInfo(path).suffix().isEmpty() && !dialog.defaultSuffix().isEmpty())
        path += QLatin1Char('.') + dialog.defaultSuffix();
    if (QFileInfo::exists(path) &&
        !AskYesNo(dialog.parentWidget(), dialog.windowTitle(),
                  Translated({USER_TEXT("SaveDialog", "Файл «%1» уже существует. Заменить его?"),
                              {QFileInfo(path).fileName().toStdString()}})))
        return std::nullopt;
    return path;
}

}  // namespace

QString SaveFolder()
{
    for (const QString& folder :
         {Setting(kSaveFolderKey).toString(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

void RememberSaveFolder(const std::string& path)
{
    // A folder that cannot be kept costs the next dialog its start, not the
    // save that succeeded: it is not told.
    try {
        KeepSettings({{kSaveFolderKey, QFileInfo(QString::fromStdString(path)).absolutePath()}});
    } catch (const Exception&) {
    }
}

std::optional<std::string> AskSavePath(QWidget* parent, const QString& title,
                                       const std::vector<TSaveFormat>& formats, const QString& fileName)
{
    const std::optional<TSaveChoice> choice = AskSaveChoice(parent, title, formats, fileName);
    return choice ? std::optional<std::string>(choice->Path) : std::nullopt;
}

std::optional<TSaveChoice> AskSaveChoice(QWidget* parent, const QString& title,
                                         const std::vector<TSaveFormat>& formats, const QString& fileName)
{
    RefuseUnlessAvailable(kNewWindowBytes);
    // Given a folder from the start, Qt's dialog never opens the one it
    // keeps as last visited (a folder like /proc, where a failed save left
    // it, would have it read /proc/kmsg and wait for good).
    QFileDialog dialog(parent, title, SaveFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const TSaveFormat& format : formats)
        filters.append(format.Filter);
    dialog.setNameFilters(filters);
    if (!formats.empty())
        dialog.setDefaultSuffix(formats.front().Suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        Application->Dispatch([&] {
            for (const TSaveFormat& format : formats)
                if (format.Filter == filter)
                    dialog.setDefaultSuffix(format.Suffix);
        });
    });
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const std::optional<QString> chosen = AsTyped(dialog);
    if (!chosen)
        return std::nullopt;
    std::size_t format = 0;
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i].Filter == dialog.selectedNameFilter())
            format = i;
    return TSaveChoice{chosen->toStdString(), format};
}
