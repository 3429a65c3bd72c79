// SPDX-License-Identifier: GPL-3.0-or-later
// The click on "Вычислить" that produces 994 150 rows (a = -1, b = 1,
// h = 0,000002, n = 10): the real handler, then the grid's view taking in
// the rows and painting the last of them. Against the literal loop forming
// the same rows' values on one thread, measured just before each click;
// over a grid holding one row, and again over the full table. Then the
// memory the table keeps per row above the window idle with a small table,
// and the time to copy all of it (Ctrl+A, Ctrl+C) and to save it as CSV.
// Medians over seven runs, with their range.

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchTask3.h"
#include "bench/support/Measure.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "tests/support/LiteralSeries.h"
#include "toolkit/Workers.h"

namespace {

constexpr int kRuns = 7;

// The rows' values as the algorithm states them, every term of every row,
// and kept nowhere: the plain loop alone is the yardstick. Returns the rows.
std::size_t LiteralRows(float a, float b, float h, int n)
{
    std::size_t rows = 0;
    float values = 0;
    const double limit = static_cast<double>(b) + h;
    for (float x = a; limit > x; x = h + x, ++rows)
        values += EvaluateY(x) + LiteralS(x, n);
    volatile float kept = values;  // or the compiler drops the loop's work
    (void)kept;
    return rows;
}

void ClickAndPaint(TForm2& form)
{
    ClickAndWait(form);
    QApplication::processEvents();  // the view takes in the rows
    form.StringGrid1->scrollToBottom();
    form.StringGrid1->viewport()->repaint();
}

void ShowOneRow(TForm2& form)
{
    form.Edit3->SetText("0,5");
    form.Edit1->SetText("0,5");
    ClickAndPaint(form);
}

void Print(const char* what, const Spread& s, const char* unit = "s")
{
    std::printf("%-40s %.3f %s  (%.3f to %.3f)\n", what, s.median, unit, s.low, s.high);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchTask3 window(argc, argv);
    TForm2& form = window.Form();
    const float a = -1, b = 1, h = 0.000002f;
    const int n = 10;
    const int rows = CountRows(a, b, h, kCommaSettings);

    // A first table of some thousand rows starts what any table needs
    // (threads, glyphs); the window is then idle with one row.
    form.Edit2->SetText("0,0002");
    form.Edit3->SetText("-1");
    form.Edit1->SetText("1");
    ClickAndPaint(form);
    ShowOneRow(form);
    const long idle = StatusKiB("VmRSS:");
    ResetPeak();

    std::vector<double> literal, overOneRow, overFull, ratio, fullRatio;
    long after = 0, peak = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (run > 0)
            ShowOneRow(form);
        literal.push_back(Seconds([&] {
            if (LiteralRows(a, b, h, n) != static_cast<std::size_t>(rows))
                std::abort();
        }));
        window.TypeMillionRowTable();
        overOneRow.push_back(Seconds([&] { ClickAndPaint(form); }));
        if (run == 0) {
            after = StatusKiB("VmRSS:");
            peak = StatusKiB("VmHWM:");
        }
        overFull.push_back(Seconds([&] { ClickAndPaint(form); }));
        ratio.push_back(overOneRow.back() / literal.back());
        fullRatio.push_back(overFull.back() / overOneRow.back());
    }
    const long afterEvery = StatusKiB("VmRSS:");  // after all the clicks
    std::vector<double> copies, saves, fullSaves, reports;
    QTemporaryDir folder;
    const std::string csv = folder.filePath("table.csv").toStdString();
    const std::string pdf = folder.filePath("report.pdf").toStdString();
    form.StringGrid1->selectAll();
    form.OpenPlot();  // as a report opens it
    QApplication::processEvents();
    for (int run = 0; run < kRuns; ++run) {
        copies.push_back(Seconds([&] { form.StringGrid1->CopySelection(); }));
        saves.push_back(Seconds([&] { form.StringGrid1->SaveCsv(csv); }));
        fullSaves.push_back(Seconds([&] { form.StringGrid1->SaveCsv(csv, TCsvKind::FullPrecision); }));
        reports.push_back(Seconds([&] { form.Report().SavePdf(pdf); }));
    }
    std::printf("rows %d, cores %u\n", rows, UsableCores());
    Print("literal loop, values, one thread", SpreadOf(literal));
    Print("click over one row", SpreadOf(overOneRow));
    Print("  against the literal loop", SpreadOf(ratio), "times");
    Print("click over the full table", SpreadOf(overFull));
    Print("  against the click over one row", SpreadOf(fullRatio), "times");
    std::printf("%-40s %.2f bytes (peak %.2f)\n", "memory per row above the idle window", (after - idle) * 1024.0 / rows,
                (peak - idle) * 1024.0 / rows);
    std::printf("%-40s %.2f bytes\n", ("  after " + std::to_string(2 * kRuns) + " clicks").c_str(),
                (afterEvery - idle) * 1024.0 / rows);
    Print("Ctrl+A, Ctrl+C of every row", SpreadOf(copies));
    Print("save as CSV", SpreadOf(saves));
    Print("save as CSV with every digit", SpreadOf(fullSaves));
    std::printf("CSV file with every digit %.1f MB\n", QFileInfo(QString::fromStdString(csv)).size() / 1e6);
    Print("report as PDF, with the plot", SpreadOf(reports));
    std::printf("PDF file %.1f kB\n", QFileInfo(QString::fromStdString(pdf)).size() / 1e3);
    return form.StringGrid1->RowCount() == rows + 1 ? 0 : 1;
}
