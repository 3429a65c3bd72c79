// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// The program's settings, kept between runs where the desktop keeps each
// program's own ($XDG_CONFIG_HOME, ~/.config), in a file named as the
// program is installed.
QString SettingsFile();

// A setting's value; an invalid QVariant where it was never kept.
QVariant Setting(const QString& key);

// Keeps every value or, where the file cannot be written (a full disk, a
// read-only folder), raises Exception saying so; the file then holds what
// it held before.
void KeepSettings(const std::vector<std::pair<QString, QVariant>>& values);
