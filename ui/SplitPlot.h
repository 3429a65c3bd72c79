// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "calc/FormatSettings.h"
#include "calc/series_table.h"
#include "calc/table_split.h"
#include "ui/PlotAxes.h"

// The table's gap split in two over x, on a logarithmic axis: truncation
// |Y − S_exact(n)|, what stopping at n terms costs, and rounding
// |S(x) − S_exact(n)|, what single precision costs. Exact zeros are marked
// apart; a row whose parts could not be settled to the double is left out
// and counted in the caption.
TCaptionedPicture PlotSplit(const std::shared_ptr<const TSeriesTable>& table,
                            const std::shared_ptr<const TTableSplit>& split, const TFormatSettings& fs);
