// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Message boxes that show their texts as written: a file name such as
// "<b>x</b>.csv" is a name, not formatting.

// An error told over `parent`, until the user closes it.
void ShowErrorBox(QWidget* parent, const QString& title, const QString& text);

// A question answered with «Да» or «Нет», «Нет» the default (Enter keeps
// what is there); true for «Да».
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);

// What a message box is given to be made and shown (on X it was seen to
// need less than 2 MB): below it the message goes to the terminal instead,
// since Qt does not check that the display gave it the memory.
constexpr unsigned long long kMessageBoxBytes = 8ULL << 20;
