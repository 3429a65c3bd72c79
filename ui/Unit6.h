// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/table_check.h"
#include "toolkit/TForm.h"
#include "ui_Unit6.h"

// A student's table checked against the program's own: the verdict in one
// line, what was compared, and each difference, row by row. Esc closes it.
class TForm6 : public TForm, public Ui::TForm6 {
public:
    TForm6(TApplication* owner, QWidget* over);

    // `inputs` are those the program's own table was formed from.
    void ShowCheck(const std::string& path, const TTableCheck& check, const std::string& inputs);
};
