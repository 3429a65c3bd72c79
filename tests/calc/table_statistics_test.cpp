// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "calc/series.h"
#include "calc/table_statistics.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row of each kind a picture must place: a gap above zero, an exact
// zero, an infinite and an undefined sum, an infinite Y.
const std::vector<TPlotRow> kRows = {
    {0.1f, 0.25f, 0.5f}, {0.2f, 0.125f, 0.125f}, {0.3f, 1.0f, kInf}, {0.4f, 1.0f, kNaN}, {0.5f, kInf, 2.0f},
    {0.6f, -3.0f, 1.0f}};

TEST(Measure, CountsEachKindOfValueAndFindsTheWidestGap)
{
    const TTableStatistics s = Measure(kRows);
    EXPECT_EQ(s.Y.Low, -3.0);
    EXPECT_EQ(s.Y.High, 1.0);
    EXPECT_EQ(s.S.Low, 0.125);
    EXPECT_EQ(s.S.High, 2.0);
    EXPECT_EQ(s.Gaps.Low, 0.25);
    EXPECT_EQ(s.Gaps.High, 4.0);
    EXPECT_EQ(s.ZeroGaps, 1u);
    EXPECT_EQ(s.InfiniteGaps, 2u);  // an infinite S, and an infinite Y
    EXPECT_EQ(s.UndefinedGaps, 1u);
    EXPECT_EQ(s.InfiniteS, 1u);
    EXPECT_EQ(s.UndefinedS, 1u);
    EXPECT_EQ(s.InfiniteY, 1u);
    EXPECT_EQ(s.Widest, 5u);
}

// The sums of another n over the same x take the rows' place.
TEST(Measure, TakesTheSumsGiven)
{
    const std::vector<float> sums = {0.25f, 0.5f, 1.0f, 1.0f, 2.0f, -3.0f};
    const TTableStatistics s = Measure(kRows, sums);
    EXPECT_EQ(s.ZeroGaps, 4u);
    EXPECT_EQ(s.InfiniteS + s.UndefinedS, 0u);
    EXPECT_EQ(s.Widest, 1u);  // 0,375 at x = 0,2
    EXPECT_EQ(s.Gaps.High, Gap(0.125f, 0.5f));
    EXPECT_TRUE(Measure({}).Y.Empty());
    EXPECT_EQ(Measure({}).Widest, TTableStatistics::kNone);
}

}  // namespace
