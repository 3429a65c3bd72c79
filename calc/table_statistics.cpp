// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/table_statistics.h"

#include <cmath>

#include "calc/series.h"

// Gathers value ranges, counts of the values kept out of them and the widest gap in one pass over
// the rows; Take then joins such results, shifting the other's row index by its offset.
TTableStatistics Measure(std::span<const TRowValues> rows)
{
    TTableStatistics out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float Y = rows[i].Y;
        const float S = rows[i].S;
        std::isfinite(Y) ? out.Y.Take(Y) : void(++out.InfiniteY);  // Y of a single x is never undefined
        if (std::isfinite(S))
            out.S.Take(S);
        else
            ++(std::isnan(S) ? out.UndefinedS : out.InfiniteS);
        const double gap = Gap(Y, S);
        // Infinite Y and S of the same sign give a NaN gap, of opposite signs an infinite one.
        if (gap == 0)
            ++out.ZeroGaps;
        else if (std::isinf(gap))
            ++out.InfiniteGaps;
        else if (std::isnan(gap))
            ++out.UndefinedGaps;
        else
            out.Gaps.Take(gap);
        if (std::isfinite(gap) && gap > out.WidestGap)
            out.WidestGap = gap, out.Widest = i;
    }
    return out;
}

void TTableStatistics::Take(const TTableStatistics& later, std::size_t offset)
{
    Y.Take(later.Y);
    S.Take(later.S);
    Gaps.Take(later.Gaps);
    ZeroGaps += later.ZeroGaps;
    InfiniteGaps += later.InfiniteGaps;
    UndefinedGaps += later.UndefinedGaps;
    InfiniteS += later.InfiniteS;
    UndefinedS += later.UndefinedS;
    InfiniteY += later.InfiniteY;
    // Equal gaps go to the lower row, so the order of merging does not matter.
    const bool widest = later.WidestGap > WidestGap || (later.WidestGap == WidestGap && later.Widest + offset < Widest);
    // Without the kNone test, empty statistics at offset 64 merged into empty ones would tie at -1
    // and wrap to row 63.
    if (later.Widest != kNone && widest)
        WidestGap = later.WidestGap, Widest = later.Widest + offset;
}
