// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the plot of the 994 150-row table (a = -1, b = 1, h = 0,000002,
// n = 10), painted, against the click that made it, measured just before
// with no plot window open; opening it again, closed, over the same table;
// the memory the plot adds per row at its peak; and one redraw after a
// resize at 1920 pixels. Medians over seven runs, with their range.

#include <QApplication>
#include <cstdio>
#include <vector>

#include "bench/support/BenchTask3.h"
#include "bench/support/Measure.h"
#include "ui/Unit3.h"

namespace {

constexpr int kRuns = 7;

// Until the window has been laid out and painted once.
void Painted(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

void Print(const char* what, const Spread& s, const char* unit)
{
    std::printf("%-36s %.3f %s  (%.3f to %.3f)\n", what, s.median, unit, s.low, s.high);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchTask3 window(argc, argv);
    TForm2& form = window.Form();
    window.TypeMillionRowTable();
    std::vector<double> clicks, opens, ratios, reopens, redraws;
    long perRowPeak = 0;
    const int rows = 994150;
    for (int run = 0; run < kRuns; ++run) {
        // The click with no plot window open, which would follow it.
        if (TForm3* old = form.PlotWindow())
            old->Close();
        clicks.push_back(Seconds([&] {
            ClickAndWait(form);
            Painted(form);
        }));
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        const auto open = [&] {
            form.OpenPlot();
            Painted(*form.PlotWindow());
        };
        opens.push_back(Seconds(open));
        ratios.push_back(opens.back() / clicks.back());
        if (run == 0)
            perRowPeak = (StatusKiB("VmHWM:") - before) * 1024 / rows;
        form.PlotWindow()->Close();
        reopens.push_back(Seconds(open));
    }
    TForm3& plot = *form.PlotWindow();
    for (int run = 0; run < kRuns; ++run) {
        const int width = run % 2 == 0 ? 1920 : 1900;
        redraws.push_back(Seconds([&] {
            plot.resize(width, 1080);
            Painted(plot);
        }) * 1000);
    }
    std::printf("rows                                 %d\n", form.StringGrid1->RowCount() - 1);
    Print("click", SpreadOf(clicks), "s");
    Print("open the plot", SpreadOf(opens), "s");
    Print("  against the click", SpreadOf(ratios), "times");
    Print("open it again, the same table", SpreadOf(reopens), "s");
    std::printf("%-36s %ld bytes a row\n", "memory the plot adds, peak", perRowPeak);
    Print("resize and redraw at 1920 px", SpreadOf(redraws), "ms");
    return 0;
}
