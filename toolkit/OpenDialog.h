// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

class QWidget;

// Asks which file to open, with `filter` ("Таблицы CSV (*.csv)") and every
// file as the other choice; it opens where saves go (SaveFolder()). None
// when the user cancels.
std::optional<std::string> AskOpenPath(QWidget* parent, const QString& title, const QString& filter);

// The whole file at `path`; refused, before it is read, where the memory
// cannot hold it. A file that cannot be read raises Exception naming it
// and the reason.
QByteArray ReadWholeFile(const std::string& path);
