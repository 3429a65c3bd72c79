// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "calc/series_exact.h"
#include "calc/series_table.h"
#include "calc/workers.h"

// Every row's gap |Y(x) − S(x)| split into truncation and rounding, each
// exact to the double (SplitGap), for the table's x at its n.
struct TTableSplit {
    std::vector<TExactValue> Truncation, Rounding;
};

// Formed in blocks of rows shared by the workers, which ask `stopped`
// (from any of their threads) between blocks: once it says true, the
// split returns null.
std::shared_ptr<const TTableSplit> SplitTableGaps(const TSeriesTable& table, const TWorkers& workers,
                                                  const std::function<bool()>& stopped = {});
