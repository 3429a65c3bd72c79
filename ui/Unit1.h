// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "toolkit/TForm.h"
#include "ui_Unit1.h"

// The window of Task 1 (branching): f and Q in, branch number and rez out.
// Its inputs live in the edit boxes and its results in the labels.
class TForm1 : public TForm, public Ui::TForm1 {
public:
    explicit TForm1(TApplication* owner);

    void Button1Click();  // "Вычислить"
    void Button2Click();  // "Выход"

    // A calculation for a write-up: the inputs as typed, the branch and
    // the answer as shown.
    struct TCalculation {
        std::string F, Q;
        int Branch = 0;
        std::string Answer;
    };
    // This run's calculations, each pair of inputs once, in the order first
    // tried; at most kCalculationsKept, the latest.
    static constexpr std::size_t kCalculationsKept = 100;
    const std::vector<TCalculation>& Calculations() const { return calculations_; }

private:
    void Remember(TCalculation calculation);

    std::vector<TCalculation> calculations_;
};

extern TForm1* Form1;
