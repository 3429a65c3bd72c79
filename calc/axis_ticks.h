// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/FormatSettings.h"

// Where a plot's axis is labelled and what each label reads. The values
// are round decimals and each text is formed from the decimal digits
// themselves, not from the nearest double, so that zero reads "0" and 0,3
// never reads 0,30000000000000004; the exponent is written as the table
// writes it ("1,5E+13", "1E-17") whatever the locale.
struct TAxisTick {
    double Value;  // the double nearest to the decimal the text names
    std::string Text;
};

// Ticks at the multiples of one round step (1, 2 or 5 times a power of
// ten) inside [low, high], at most `most` of them (and at least two where
// the range holds two multiples of the finest step that fits).
std::vector<TAxisTick> RoundTicks(double low, double high, int most, const TFormatSettings& fs);

// Ticks at the powers of ten inside [low, high] (both above zero), every
// few decades so that at most `most` are labelled: "1E-17", "1", "1E+13".
std::vector<TAxisTick> DecadeTicks(double low, double high, int most);

// Ticks for a count on a logarithmic axis: the powers of ten inside
// [low, high] (at least 1), with 2 and 5 times them where the range is
// short; written as whole numbers ("1 000").
std::vector<TAxisTick> CountTicks(double low, double high, int most, const TFormatSettings& fs);
