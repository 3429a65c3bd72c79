// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"

namespace {

// The folder a file was last saved to in this run: the next dialog opens
// there. Nothing is kept between runs.
QString& LastFolder()
{
    static QString folder;
    return folder;
}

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
        QMessageBox::question(dialog.parentWidget(), dialog.windowTitle(),
                              Translated({USER_TEXT("SaveDialog", "Файл «%1» уже существует. Заменить его?"),
                                          {QFileInfo(path).fileName().toStdString()}})) !=
            QMessageBox::Yes)
        return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::string> AskSavePath(QWidget* parent, const QString& title,
                                       const std::vector<TSaveFormat>& formats, const QString& fileName)
{
    const std::optional<TSaveChoice> choice = AskSaveChoice(parent, title, formats, fileName);
    return choice ? std::optional<std::string>(choice->Path) : std::nullopt;
}

std::optional<TSaveChoice> AskSaveChoice(QWidget* parent, const QString& title,
                                         const std::vector<TSaveFormat>& formats, const QString& fileName)
{
    QFileDialog dialog(parent, title);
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
    if (!LastFolder().isEmpty())
        dialog.setDirectory(LastFolder());
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const std::optional<QString> chosen = AsTyped(dialog);
    if (!chosen)
        return std::nullopt;
    LastFolder() = QFileInfo(*chosen).absolutePath();
    std::size_t format = 0;
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i].Filter == dialog.selectedNameFilter())
            format = i;
    return TSaveChoice{chosen->toStdString(), format};
}
