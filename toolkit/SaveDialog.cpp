#include "toolkit/SaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "toolkit/TApplication.h"

namespace {

// The folder a file was last saved to in this run: the next dialog opens
// there. Nothing is kept between runs.
QString& LastFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

std::optional<std::string> AskSavePath(QWidget* parent, const QString& title,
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
    const QString chosen = dialog.selectedFiles().constFirst();
    LastFolder() = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}
