// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

// The distance from the single s to its nearer single neighbour, from the
// bits of s (no library call: the sums ask once a term). Zero and the
// subnormals are 2^-149 from theirs; above a power of two the neighbour is
// a spacing away, below it half of one, and the nearer counts. Infinities
// and NaN give the spacing of the largest binade's exponent field.
inline double NearerSingleGap(float s)
{
    const auto bits = std::bit_cast<std::uint32_t>(s) & 0x7FFFFFFF;
    const int exponent = std::max(static_cast<int>(bits >> 23), 1);
    const bool powerOfTwo = (bits & 0x7FFFFF) == 0 && exponent > 1;
    const auto spacing = std::bit_cast<double>(static_cast<std::uint64_t>(exponent - 150 + 1023) << 52);
    return powerOfTwo ? spacing / 2 : spacing;
}
