// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <chrono>

#include "calc/series_table.h"
#include "toolkit/TBusyCursor.h"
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
    void Button3Click();  // "Стоп", shown while a long table is formed

    // The grid's menu: the table's plot, and one row's convergence (also a
    // double click on the row), in the plot window over this one.
    void OpenPlot();
    void OpenConvergence(int row);

    TForm3* PlotWindow() const { return plot_; }  // until the first plot, none

    TMessage OutOfMemoryMessage() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm3& Plot();
    struct TStoppedByUser {};
    void Waiting(const TFormingProgress& progress, TBusyCursor& busy);
    void SetWorking(bool working);
    void ShowProgress(bool shown);

    TPlottedTable table_;      // the values of the rows the grid shows
    TForm3* plot_ = nullptr;   // a child window: Qt deletes it with this one
    // While a table is formed: since when, whether its progress shows, and
    // whether a stop, or a close, was asked for.
    std::chrono::steady_clock::time_point workStart_;
    std::chrono::steady_clock::time_point lastTold_;
    bool working_ = false, progressShown_ = false, stopAsked_ = false, closeAsked_ = false;
    QPointer<QWidget> focusBefore_;  // where the focus was when the work began
};

extern TForm2* Form2;
