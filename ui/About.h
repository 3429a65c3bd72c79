// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// What the program is: its name and version, its licence, where its
// source is, and the libraries it is built on (rich text).
QString AboutText();
// Qt's About box with that text.
void ShowAbout(QWidget* parent);
