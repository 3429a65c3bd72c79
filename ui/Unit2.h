#pragma once

#include "toolkit/TForm.h"
#include "ui_Unit2.h"

// The window of Task 3: Y(x) against its power series for x from a to b in
// steps of h, n terms, one grid row per x.
class TForm2 : public TForm, public Ui::TForm2 {
public:
    explicit TForm2(TApplication* owner);

    void FormCreate();    // writes the header row
    void Button1Click();  // "Вычислить"
    void Button2Click();  // "Выход"
};

extern TForm2* Form2;
