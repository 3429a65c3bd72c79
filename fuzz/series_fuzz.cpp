// SPDX-License-Identifier: GPL-3.0-or-later
// TabulateRows on a, b, h and n drawn from the bytes, refusals and huge n
// included: it returns or raises its Exception, within its bounds; a table
// it gives is the table FormSeriesTable gives (in vector lanes), bit for
// bit, the signs of zeros included. The work
// of one input is bounded by construction, far below libFuzzer's -timeout
// on a slow or busy machine: at most kRows rows (counting them takes a
// binade of equal steps at a time) and kTerms series terms, past which the
// table is refused.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "calc/Exception.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "tests/support/LiteralSeries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    float a = 0, b = 0, h = 0;
    std::int32_t n = 0;
    if (size < 16)
        return 0;
    std::memcpy(&a, data, 4);
    std::memcpy(&b, data + 4, 4);
    std::memcpy(&h, data + 8, 4);
    std::memcpy(&n, data + 12, 4);
    // The window never passes what number reading refuses.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(h))
        return 0;
    constexpr int kRows = 20'000;
    constexpr long long kTerms = 2'000'000;
    const TFormatSettings fs{","};
    try {
        if (CountRows(a, b, h, fs) > kRows)
            return 0;
    } catch (const Exception&) {
        return 0;
    }
    std::vector<TTableRow> rows;
    try {
        TabulateRows(a, b, h, n, [&](const TTableRow& row) {
            rows.push_back(row);
            if (rows.size() > kRows)
                std::abort();
        }, fs, kTerms);
    } catch (const Exception&) {
        return 0;
    }
    const auto table = FormSeriesTable(a, b, h, n, fs, {1, nullptr});  // within the same terms, or fewer
    if (table->Size() != rows.size())
        std::abort();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TTableRow row = (*table)[i];
        if (!SameSum(row.X, rows[i].X) || !SameSum(row.Y, rows[i].Y) || !SameSum(row.S, rows[i].S))
            std::abort();
    }
    return 0;
}
