// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>
#include <QString>

// A whole-number box with arrows, which refuses what it cannot take the way
// the edit boxes do: a text that is no whole number, or one outside its
// range, is told in one message naming the box once editing ends, and the
// box keeps the value it had, its text selected to be typed over (Qt's own
// box would silently take the previous value for "0" and read "-5" as 5).
class TSpinBox : public QSpinBox {
public:
    explicit TSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

private:
    void Refuse(const std::string& text);

    mutable QString refused_;  // the text editing ended on, where the box could not take it
};
