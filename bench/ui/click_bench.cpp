// One click on "Вычислить" that produces about a million rows, grid and
// view included, against TabulateRows with TabRowTexts alone, and the
// memory the grid keeps per row beyond the idle window; then the time to
// copy all of it to the clipboard, and to save it as CSV.

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/Measure.h"
#include "bench/support/BenchTask3.h"
#include "calc/series.h"
#include "toolkit/GridCopy.h"
#include "toolkit/GridCsv.h"

int main(int argc, char** argv)
{
    BenchTask3 window(argc, argv);
    TForm2& form = window.Form();

    const float a = -1, b = 1, h = 0.000002f;
    const int n = 10;
    const int rows = CountRows(a, b, h, kCommaSettings);
    double alone = 1e9, click = 1e9;
    long idle = 0, peak = 0, after = 0;
    for (int run = 0; run < 5; ++run) {
        alone = std::min(alone, Seconds([&] {
            long bytes = 0;
            TabulateRows(a, b, h, n, [&](const TTabRow& row) { bytes += TabRowTexts(row, kCommaSettings)[3].size(); }, kCommaSettings);
            if (bytes == 0)
                std::abort();
        }));
        if (run > 0) {  // back to a one-row grid between runs
            form.Edit3->SetText("0,5");
            form.Edit1->SetText("0,5");
            form.Button1->Click();
            QApplication::processEvents();
        }
        if (run == 0) {  // memory only from the idle window: later runs reuse freed memory
            idle = StatusKiB("VmRSS:");
            ResetPeak();
        }
        window.TypeMillionRowTable();
        click = std::min(click, Seconds([&] {
            form.Button1->Click();
            QApplication::processEvents();  // the view takes in the rows
            form.StringGrid1->scrollToBottom();
            QApplication::processEvents();
        }));
        if (run == 0) {
            peak = StatusKiB("VmHWM:");
            after = StatusKiB("VmRSS:");
        }
    }
    form.StringGrid1->selectAll();
    const double copy = Seconds([&] { CopySelection(*form.StringGrid1); });
    QTemporaryDir folder;
    const std::string csv = folder.filePath("table.csv").toStdString();
    ResetPeak();
    const long beforeSave = StatusKiB("VmRSS:");
    const double save = Seconds([&] { SaveCsv(*form.StringGrid1, csv); });
    const long savePeak = StatusKiB("VmHWM:");
    std::printf("rows                          %d\n", rows);
    std::printf("TabulateRows + TabRowTexts    %.3f s\n", alone);
    std::printf("click, grid and view          %.3f s  (%.2f times)\n", click, click / alone);
    std::printf("memory per row, after click   %.1f bytes\n", (after - idle) * 1024.0 / rows);
    std::printf("memory per row, peak in click %.1f bytes\n", (peak - idle) * 1024.0 / rows);
    std::printf("Ctrl+A, Ctrl+C of every row   %.3f s\n", copy);
    std::printf("save as CSV                   %.3f s  (%.1f MB, peak %ld KiB above before)\n", save,
                QFileInfo(QString::fromStdString(csv)).size() / 1e6, savePeak - beforeSave);
    return form.StringGrid1->RowCount() == rows + 1 ? 0 : 1;
}
