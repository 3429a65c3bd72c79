// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The series loop exactly as the algorithm states it, term after term, with
// no shortcut: the yardstick for the fast sum.

#include <bit>
#include <cmath>
#include <cstdint>

// The k-th term.
inline double LiteralTerm(float x, std::int64_t k)
{
    const int sign = k % 2 == 1 ? 1 : -1;
    const auto denominator = static_cast<std::uint64_t>(2 * k) * static_cast<std::uint64_t>(2 * k - 1);
    return std::pow(static_cast<double>(x), static_cast<double>(2 * k)) * sign / static_cast<double>(denominator);
}

inline float LiteralS(float x, int n)
{
    float S = 0;
    for (std::int64_t k = 1; k <= n; ++k)
        S = static_cast<float>(LiteralTerm(x, k) + S);
    return S;
}

// The same single to the bit: the sign of zero and of a NaN included.
inline bool SameSum(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
