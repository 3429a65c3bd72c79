// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "calc/series_table.h"
#include "toolkit/LatestWork.h"
#include "toolkit/TBusyCursor.h"
#include "toolkit/TReport.h"
#include "toolkit/TForm.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui_Unit2.h"

class QAction;
struct TProgressBoard;  // how far the worker forming a table has come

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
    // Why the sum of a row (from 1) stops where it does, in a window over this one.
    void Explain(int row);

    TForm3* PlotWindow() const { return plot_; }  // until the first plot, none
    TForm4* ExplainWindow() const { return explain_; }  // until the first explanation, none
    TForm6* CheckWindow() const { return check_; }      // until the first check, none
    const TPlottedTable& PlottedTable() const { return table_; }  // the rows the grid shows

    // Whether a table is being formed: a click returns at once, and the
    // table it forms arrives whole through the message loop.
    bool Working() const { return work_->Busy(); }

    // The write-up of the lab: a title page, both tasks, Task 1's
    // calculations, this window's inputs and table, the table's plot and
    // the convergence of the grid's row (or of what the plot window shows),
    // the explained row's story, and the conclusions; as a PDF file or
    // printed.
    TReport Report();
    void AskAndSaveReport();
    void PrintReport();
    void AskWriteUpFields();  // the title page's fields and the conclusions
    // A student's CSV checked against the table shown, in a window of its own.
    void AskAndCheckTable();
    void CheckTable(const std::string& path);  // a CSV, or a report that carries its table

    TMessage OutOfMemoryMessage() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm3& Plot();
    struct TAction {
        QString Text;
        QKeySequence Keys;
        std::function<void()> Run;
    };
    std::vector<TAction> ReportActions();
    void AddMenus(const std::vector<QAction*>& saves, const std::vector<QAction*>& views);
    void AddSeriesPart(TReport& report);
    int ExplainedRow() const;
    QByteArray TableOfReport(const QByteArray& pdf, const std::string& path) const;
    void StartWork();
    void Tell();  // now and then while the table is formed
    void EndWork();
    void StopWork();
    void TellOutcome(const std::string& text);
    void RestInputs(bool resting);
    void ShowProgress(bool shown);
    void PrepareGrid(int rows);
    void Take(std::shared_ptr<const TSeriesTable> table, std::string inputs);

    TPlottedTable table_;      // the values of the rows the grid shows
    TForm3* plot_ = nullptr;   // a child window: Qt deletes it with this one
    TForm4* explain_ = nullptr;  // the same
    TForm5* writeUp_ = nullptr;  // the same
    TForm6* check_ = nullptr;    // the same
    // While a table is formed: since when, the busy cursor, whether the
    // inputs rest and its progress shows, where the focus was, and how far
    // the worker has come.
    std::chrono::steady_clock::time_point workStart_;
    std::optional<TBusyCursor> busy_;
    bool inputsResting_ = false, progressShown_ = false;
    QPointer<QWidget> focusBefore_;
    std::shared_ptr<TProgressBoard> progress_;
    QTimer tell_;
    std::unique_ptr<LatestWork> work_;  // last: its worker is joined before the rest goes
};

extern TForm2* Form2;
