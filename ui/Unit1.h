// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "toolkit/TForm.h"
#include "ui_Unit1.h"

// The window of Task 1 (branching): f and Q in, branch number and rez out.
// Its inputs live in the edit boxes and its results in the labels.
class TForm1 : public TForm, public Ui::TForm1 {
public:
    explicit TForm1(TApplication* owner);

    void Button1Click();  // "Вычислить"
    void Button2Click();  // "Выход"

    // The last calculation since the program started, for a report: the
    // inputs as typed, the branch and the answer as shown. None before one.
    const std::optional<QString>& LastCalculation() const { return last_; }

private:
    std::optional<QString> last_;
};

extern TForm1* Form1;
