// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/FormatSettings.h"
#include "calc/series_exact.h"

// The table's gap Y(x) − S(x) of a row as the sum of its three parts (Y's
// rounding, the truncation, the rounding of the sum), with where they
// cancel: a total smaller than its parts, or none at all though they are not.
std::string ErrorBudgetText(float singleY, float singleS, const TGapSplit& split, const TFormatSettings& fs);
