// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/TForm.h"
#include "ui_MainUnit.h"

// The main window: a menu of the two tasks and the way out.
class TMainForm : public TForm, public Ui::TMainForm {
public:
    explicit TMainForm(TApplication* owner);

    void Button1Click();  // "Задача 1": Task 1, without blocking
    void Button2Click();  // "Задача 2": Task 3, modally
    void Button3Click();  // "Выход"
};

extern TMainForm* MainForm;
