// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "calc/FormatSettings.h"

// The x of a table, x = a, then x = single(x + h) while x < b + h (in double),
// walked once: how many rows there are, and the x that begins every block
// of `blockRows` rows, so that the blocks can be formed apart. Steps within
// a binade of singles are taken in one go where that is proven to give the
// x of the step-by-step loop (see the proof in x_steps.cpp).
struct TXSteps {
    int Rows = 0;
    std::vector<float> BlockStarts;  // x of rows 0, blockRows, 2·blockRows, ...
};

// Refuses with an Exception what the loop would never end (h <= 0, or a
// step lost in single rounding) and more than kMaxRows rows; the settings
// write the x in the message. blockRows 0 asks for the count alone.
TXSteps StepX(float a, float b, float h, int blockRows, const TFormatSettings& fs);

// One step of the loop: the exact sum rounded once to single.
inline float NextX(float x, float h)
{
    return h + x;
}
