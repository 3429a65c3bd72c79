// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "calc/FormatSettings.h"
#include "calc/series_table.h"
#include "ui/PlotAxes.h"

// The table's two pictures at an n: Y(x) and S(x) above, |Y(x) − S(x)| on
// a logarithmic axis below, each with its caption; S beyond the scale is
// marked at the edge, and values that are not finite are marked apart.
struct TTablePlot {
    TCaptionedPicture Values;
    TCaptionedPicture Gaps;
};

// `table` holds the rows at n: the same x and Y as the grid's, its own S.
TTablePlot PlotTable(const std::shared_ptr<const TSeriesTable>& table, int n, const TFormatSettings& fs);
