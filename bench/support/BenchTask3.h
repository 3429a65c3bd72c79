// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Task 3 window of the benchmarks that click it: offscreen, in a comma
// locale, shown, and the inputs of the million-row table at hand.

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "tests/support/WaitWhileWorking.h"
#include "toolkit/TApplication.h"
#include "ui/Unit2.h"

class BenchTask3 {
public:
    BenchTask3(int& argc, char** argv) : application_(Offscreen(argc), argv)
    {
        Application->Initialize();
        form_ = std::make_unique<TForm2>(Application);
        form_->Show();
        QApplication::processEvents();
    }

    TForm2& Form() { return *form_; }

    // a = -1, b = 1, h = 0,000002, n = 10: 994 150 rows.
    void TypeMillionRowTable()
    {
        form_->Edit3->SetText("-1");
        form_->Edit1->SetText("1");
        form_->Edit2->SetText("0,000002");
        form_->Edit4->SetText("10");
    }

private:
    // Set before the application reads them.
    static int& Offscreen(int& argc)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LC_ALL", "ru_RU.UTF-8", 1);
        return argc;
    }

    TApplication application_;
    std::unique_ptr<TForm2> form_;  // goes before the application
};
