// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// Where a save dialog opens: the folder the last save that succeeded went
// to, in this run or an earlier one, else the user's documents folder (or
// home, where there is none). A folder where a save failed is never it.
QString SaveFolder();
// Kept in the program's settings once a file was saved at `path`.
void RememberSaveFolder(const std::string& path);

// A kind of file the user may save as: its filter in the dialog
// ("Изображение PNG (*.png)") and the suffix a name without one gets.
struct TSaveFormat {
    QString Filter;
    QString Suffix;
};

// Asks where to save, starting from `fileName`, in the first of `formats`;
// a name typed without a suffix gets that of the format chosen. It opens
// in SaveFolder(). None when the user cancels.
std::optional<std::string> AskSavePath(QWidget* parent, const QString& title,
                                       const std::vector<TSaveFormat>& formats, const QString& fileName);

// The same, and which of the formats the user chose (its place in `formats`).
struct TSaveChoice {
    std::string Path;
    std::size_t Format = 0;
};
std::optional<TSaveChoice> AskSaveChoice(QWidget* parent, const QString& title,
                                         const std::vector<TSaveFormat>& formats, const QString& fileName);
