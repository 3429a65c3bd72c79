// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/FormatSettings.h"
#include "calc/series_exact.h"

// What an exact value is, as a double: "= " and its shortest text where it
// is certain ("= 0,43882457311747564"); else its digits down to its
// bound's, and the bound ("= 0,43882457311736 ± 2,3E-13"); or 0 and the
// bound, where that is larger than the value ("= 0 ± 3,5E-13").
std::string ExactValueText(const TExactValue& v, const TFormatSettings& fs);
// The same in a grid's cell, without the "= ".
std::string ExactCellText(const TExactValue& v, const TFormatSettings& fs);
