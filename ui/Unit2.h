#pragma once

#include "toolkit/TForm.h"
#include "ui/Unit3.h"
#include "ui_Unit2.h"

// The window of Task 3: Y(x) against its power series for x from a to b in
// steps of h, n terms, one grid row per x.
class TForm2 : public TForm, public Ui::TForm2 {
public:
    explicit TForm2(TApplication* owner);

    void FormCreate();    // writes the header row
    void Button1Click();  // "Вычислить"
    void Button2Click();  // "Выход"

    // The grid's menu: the table's plot, and one row's convergence (also a
    // double click on the row), in the plot window over this one.
    void OpenPlot();
    void OpenConvergence(int row);

    TForm3* PlotWindow() const { return plot_; }  // until the first plot, none

private:
    TForm3& Plot();

    TPlottedTable table_;      // the values of the rows the grid shows
    TForm3* plot_ = nullptr;   // a child window: Qt deletes it with this one
};

extern TForm2* Form2;
