// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "calc/FormatSettings.h"
#include "calc/series_convergence.h"
#include "calc/series_table.h"
#include "toolkit/TReport.h"

// The pictures a report holds: the table's plot and one row's convergence,
// whatever the plot window shows, each drawn in charts of its own, off
// screen; and the terms that tell why that row's sum stops.
struct TReportPlots {
    std::shared_ptr<const TSeriesTable> Table;  // at its own n
    int Row = 1;                                // the row whose sums are shown, from 1
    int SumsN = 0;                              // the n of its sums
    // The row's sums at SumsN where they were formed to the end already;
    // otherwise they are formed here.
    std::shared_ptr<const TConvergence> Sums;
};

void AddPlots(TReport& report, const TReportPlots& plots, const TFormatSettings& fs);
