// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/table_statistics.h"

#include <cmath>

#include "calc/series.h"

TTableStatistics Measure(std::span<const TPlotRow> rows, std::span<const float> sums)
{
    TTableStatistics out;
    double widest = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float Y = rows[i].Y;
        const float S = sums.empty() ? rows[i].S : sums[i];
        std::isfinite(Y) ? out.Y.Take(Y) : void(++out.InfiniteY);  // Y of a single x is never undefined
        if (std::isfinite(S))
            out.S.Take(S);
        else
            ++(std::isnan(S) ? out.UndefinedS : out.InfiniteS);
        const double gap = Gap(Y, S);
        if (gap == 0)
            ++out.ZeroGaps;
        else if (std::isinf(gap))
            ++out.InfiniteGaps;
        else if (std::isnan(gap))
            ++out.UndefinedGaps;
        else
            out.Gaps.Take(gap);
        if (std::isfinite(gap) && gap > widest)
            widest = gap, out.Widest = i;
    }
    return out;
}
