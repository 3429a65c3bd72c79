// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/table_statistics.h"

// The same single or double, the sign of zero included.
template <class Real>
inline bool Same(Real a, Real b)
{
    // == takes 0 and -0 as equal and a NaN as unequal to itself, so the signs are compared first,
    // and two NaNs pass only when their signs match too.
    return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

inline void ExpectSameStatistics(const TTableStatistics& got, const TTableStatistics& expected, const std::string& where)
{
    // EXPECT goes on after a mismatch, so one call can report several differing fields, each
    // tagged with `where`.
    for (const auto range : {&TTableStatistics::Y, &TTableStatistics::S, &TTableStatistics::Gaps}) {
        EXPECT_TRUE(Same((got.*range).Low, (expected.*range).Low)) << where;
        EXPECT_TRUE(Same((got.*range).High, (expected.*range).High)) << where;
    }
    for (const auto count : {&TTableStatistics::ZeroGaps, &TTableStatistics::InfiniteGaps, &TTableStatistics::UndefinedGaps,
                             &TTableStatistics::InfiniteS, &TTableStatistics::UndefinedS, &TTableStatistics::InfiniteY,
                             &TTableStatistics::Widest})
        EXPECT_EQ(got.*count, expected.*count) << where;
    EXPECT_EQ(got.WidestGap, expected.WidestGap) << where;
}

