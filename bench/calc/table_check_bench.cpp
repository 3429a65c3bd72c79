// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's check of a million-row table (a = −1, b = 1, h = 0,000002,
// n = 10) on every usable core: the file as shown and with every digit,
// against forming the same table, which the check must do anyway. Medians
// of five runs, with their range; the check's verdict is checked too.

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Measure.h"
#include "calc/csv.h"
#include "calc/series_table.h"
#include "calc/table_check.h"

namespace {

constexpr int kRuns = 5;

unsigned UsableCores()
{
    cpu_set_t usable;
    return sched_getaffinity(0, sizeof usable, &usable) == 0 ? static_cast<unsigned>(std::max(1, CPU_COUNT(&usable)))
                                                             : std::max(1u, std::thread::hardware_concurrency());
}

// The file the program saves of `table`, in the kind asked.
std::string File(const TSeriesTable& table, const std::vector<std::string>& header, bool full)
{
    std::string file = "\xEF\xBB\xBF";
    for (const std::string& field : header)
        AppendCsvField(file, field, ';', &field == &header.front());
    file += kCsvLineEnd;
    for (std::size_t row = 0; row < table.Size(); ++row) {
        for (int col = 0; col < 4; ++col)
            AppendCsvField(file, full ? table.FullText(col, row, kCommaSettings) : table.Text(col, row, kCommaSettings),
                           ';', col == 0);
        file += kCsvLineEnd;
    }
    return file;
}

}  // namespace

int main()
{
    const unsigned cores = UsableCores();
    const std::vector<std::string> header = {"x", "Y(x)", "S(x)", "| Y(x)-S(x) |"};
    const auto table = FormSeriesTable(-1.0f, 1.0f, 0.000002f, 10, kCommaSettings, {cores, nullptr});
    for (const bool full : {false, true}) {
        const std::string file = File(*table, header, full);
        std::vector<double> check, forming;
        bool clean = true;
        for (int run = 0; run < kRuns; ++run) {
            check.push_back(Seconds([&] {
                const auto own = FormSeriesTable(-1.0f, 1.0f, 0.000002f, 10, kCommaSettings, {cores, nullptr});
                const TTableCheck result = CheckTable(file, *own, header, {cores, nullptr});
                clean = clean && result.Differences == 0 && result.FullPrecision == full;
            }));
            forming.push_back(Seconds([&] {
                FormSeriesTable(-1.0f, 1.0f, 0.000002f, 10, kCommaSettings, {cores, nullptr});
            }));
        }
        const Spread c = SpreadOf(check), f = SpreadOf(forming);
        std::printf(
            "check of %zu rows, %s (%.1f MB), on %u cores: %.3f s (%.3f to %.3f), of which forming the table "
            "%.3f s (%.3f to %.3f)%s\n",
            table->Size(), full ? "every digit" : "as shown", static_cast<double>(file.size()) / 1e6, cores, c.median,
            c.low, c.high, f.median, f.low, f.high, clean ? "" : "  DIFFERENCES FOUND");
    }
}
