// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "calc/series_table.h"

// One table: the inputs that made it, as the user typed them, and the
// table, shared with the grid, so that a million rows are drawn without a copy.
struct TPlottedTable {
    std::string Inputs;  // "a = 0,1; b = 1,0; h = 0,1; n = 10"
    std::shared_ptr<const TSeriesTable> Table;
};
