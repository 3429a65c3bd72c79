// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The series loop exactly as the algorithm states it, term after term, with
// no shortcut: the yardstick for the fast sum.

#include <cmath>
#include <cstdint>

inline float LiteralS(float x, int n)
{
    float S = 0;
    int sign = 1;
    for (std::int64_t k = 1; k <= n; ++k) {
        const auto denominator = static_cast<std::uint64_t>(2 * k) * static_cast<std::uint64_t>(2 * k - 1);
        const double term = std::pow(static_cast<double>(x), static_cast<double>(2 * k)) * sign /
                            static_cast<double>(denominator);
        S = static_cast<float>(term + S);
        sign = -sign;
    }
    return S;
}

// Same value, NaN included (a sum's zero may carry either sign).
inline bool SameSum(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
