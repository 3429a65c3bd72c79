// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "calc/table_row.h"

// What a block of rows tells of itself through its extremes, found in
// vector lanes: enough for the table's statistics and widest values where
// every value in it is finite.
struct TBlockExtremes {
    // Every x, Y, S and |Y - S| finite, and no least or greatest Y or S a
    // zero (of two equal zeros a range keeps the first, which lanes do not
    // know): the rest holds only then.
    bool Plain = true;
    // By column (x, Y, S, |Y - S|): the least and greatest value, and the
    // largest magnitude of each sign (by the sign bit; -1 where none).
    std::array<double, kTableColumns> Low{}, High{}, LargestPositive{}, LargestNegative{};
    double SmallestGap = 0;  // above zero; infinite where none is
    std::size_t ZeroGaps = 0;
    std::size_t Widest = 0;  // the first row of the largest gap, from the block's first
};

// Of the rows (xs[i], ys[i], ss[i]), the three spans as long.
TBlockExtremes MeasureBlock(std::span<const float> xs, std::span<const float> ys, std::span<const float> ss);
