// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>
#include <string>

#include "toolkit/TControl.h"

// A caption that sizes itself to its text, from its designed top-left
// corner, so that a result of any length shows in full (one that wraps
// keeps its designed width and grows down). A result label's
// layout gives its prompt as the accessible name ("Ответ: rez ="); a screen
// reader then reads the prompt and the current text together, and hears of
// every change.
class TLabel : public QLabel, public TControl {
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    void Loaded(TForm& form) override;

private:
    void FitText();
    void NameForScreenReaders();

    QString prompt_;  // empty: the text alone is the name, as Qt has it
};
