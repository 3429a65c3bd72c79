// SPDX-License-Identifier: GPL-3.0-or-later
// TabulateRows on a, b, h and n drawn from the bytes, refusals and huge n
// included: it returns or raises its Exception, within its bounds. The work
// of one input is bounded by construction, far below libFuzzer's -timeout
// on a slow or busy machine: at most kRows rows (counting them takes a
// binade of equal steps at a time) and kTerms series terms, past which the
// table is refused.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "calc/Exception.h"
#include "calc/series.h"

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
    long rows = 0;
    try {
        TabulateRows(a, b, h, n, [&](const TTableRow&) {
            if (++rows > kRows)
                std::abort();
        }, fs, kTerms);
    } catch (const Exception&) {
    }
    return 0;
}
