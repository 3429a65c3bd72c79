// SPDX-License-Identifier: GPL-3.0-or-later
// The plot window's n slider. Over some 10^4 rows (a = -1, b = 1, h = 0,0002,
// n = 10): one step, from the new n to the charts repainted with its sums,
// against the click that made the table, medians over the steps with their
// range. Over 994 150 rows: steps asked for every 10 ms, the longest the
// message loop went without answering, and whether the newest n won.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/support/BenchTask3.h"
#include "bench/support/Measure.h"
#include "ui/Unit3.h"

namespace {

void Painted(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

void WaitFor(TForm3& plot, int n)
{
    while (plot.ShownN() != n || plot.Working())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);  // sleeps until an event comes
}

}  // namespace

int main(int argc, char** argv)
{
    BenchTask3 window(argc, argv);
    TForm2& form = window.Form();
    form.Edit3->SetText("-1");
    form.Edit1->SetText("1");
    form.Edit2->SetText("0,0002");
    form.Edit4->SetText("10");
    std::vector<double> clicks, steps;
    for (int run = 0; run < 7; ++run)
        clicks.push_back(Seconds([&] {
            ClickAndWait(form);
            Painted(form);
        }));
    form.OpenPlot();
    TForm3& plot = *form.PlotWindow();
    Painted(plot);
    for (int n : {11, 12, 15, 20, 30, 50, 100, 200, 500, 1000, 13, 9, 5, 3, 2}) {
        steps.push_back(Seconds([&] {
            plot.ShowN(n);
            WaitFor(plot, n);
            Painted(plot);
        }));
    }
    const Spread click = SpreadOf(clicks), step = SpreadOf(steps);
    const int rows = form.StringGrid1->RowCount() - 1;
    std::printf("rows                                 %d\n", rows);
    std::printf("click                                %.1f ms (%.1f to %.1f)\n", click.median * 1e3, click.low * 1e3,
                click.high * 1e3);
    std::printf("slider step over %d rows          %.1f ms (%.1f to %.1f), %.2f of the click\n", rows,
                step.median * 1e3, step.low * 1e3, step.high * 1e3, step.median / click.median);

    window.TypeMillionRowTable();
    ClickAndWait(form);
    Painted(form);
    plot.Close();
    form.OpenPlot();
    Painted(plot);
    // The loop's answer is timed by a timer that asks every 5 ms.
    QElapsedTimer since;
    double longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, since.nsecsElapsed() / 1e9);
        since.restart();
    });
    beat.start(5);
    since.start();
    int asked = 0, last = 0;
    QTimer steps2;
    const std::vector<int> ns = {11, 12, 14, 17, 20, 25, 30, 40, 50, 70, 100, 150, 200, 300};
    QObject::connect(&steps2, &QTimer::timeout, [&] {
        if (asked < static_cast<int>(ns.size()))
            plot.ShowN(last = ns[static_cast<std::size_t>(asked++)]);
    });
    steps2.start(10);
    const double all = Seconds([&] {
        while (asked < static_cast<int>(ns.size()))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);  // sleeps until an event comes
        WaitFor(plot, last);
        Painted(plot);
    });
    beat.stop();
    std::printf("rows                                 %d\n", form.StringGrid1->RowCount() - 1);
    std::printf("14 steps every 10 ms over them       %.2f s until the last n shows; the newest won: %s\n", all,
                plot.ShownN() == last ? "yes" : "no");
    std::printf("longest the window did not answer    %.1f ms\n", longest * 1e3);
    return 0;
}
