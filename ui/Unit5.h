// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/TForm.h"
#include "ui/WriteUpFields.h"
#include "ui_Unit5.h"

// The write-up's title page fields and conclusions, filled in once and
// kept between runs. Сохранить keeps them and closes; a failure to keep
// them is told, and the window stays with every text as typed.
class TForm5 : public TForm, public Ui::TForm5 {
public:
    TForm5(TApplication* owner, QWidget* over);

    // Shows the fields as kept, modal, until saved or cancelled.
    void Ask();

    void Button1Click();  // "Сохранить"
    void Button2Click();  // "Отмена"

private:
    TWriteUpFields Typed() const;
};
