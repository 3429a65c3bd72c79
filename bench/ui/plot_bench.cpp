// Opening the plot of the 994 150-row table (a = -1, b = 1, h = 0,000002,
// n = 10) against the click that made it, the memory the plot adds per row
// at its peak, and one redraw after a resize at 1920 pixels.

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/Measure.h"
#include "bench/support/BenchTask3.h"
#include "ui/Unit3.h"

namespace {

// Until the window has been laid out and painted once.
void Painted(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    BenchTask3 window(argc, argv);
    TForm2& form = window.Form();
    window.TypeMillionRowTable();
    double click = 1e9, open = 1e9, redraw = 1e9;
    long perRowPeak = 0;
    const int rows = 994150;
    for (int run = 0; run < 3; ++run) {
        click = std::min(click, Seconds([&] {
            form.Button1->Click();
            Painted(form);
        }));
        if (TForm3* old = form.PlotWindow())
            old->Close();
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        open = std::min(open, Seconds([&] {
            form.OpenPlot();
            Painted(*form.PlotWindow());
        }));
        if (run == 0)
            perRowPeak = (StatusKiB("VmHWM:") - before) * 1024 / rows;
    }
    TForm3& plot = *form.PlotWindow();
    for (int width : {1920, 1900, 1920, 1900, 1920}) {
        redraw = std::min(redraw, Seconds([&] {
            plot.resize(width, 1080);
            Painted(plot);
        }));
    }
    std::printf("rows                             %d\n", form.StringGrid1->RowCount() - 1);
    std::printf("click                            %.3f s\n", click);
    std::printf("open the plot                    %.3f s  (%.2f of the click)\n", open, open / click);
    std::printf("memory the plot adds, peak       %ld bytes a row\n", perRowPeak);
    std::printf("resize and redraw at 1920 px     %.1f ms\n", redraw * 1000);
    return 0;
}
