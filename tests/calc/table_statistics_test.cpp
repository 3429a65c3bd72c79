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
const std::vector<TRowValues> kRows = {
    {0.25f, 0.5f}, {0.125f, 0.125f}, {1.0f, kInf}, {1.0f, kNaN}, {kInf, 2.0f},
    {-3.0f, 1.0f}};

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

// Measured in parts and taken together in either order, the rows give what
// they give measured whole, the first of equal gaps included.
TEST(Measure, InPartsAddsUpToTheWhole)
{
    std::vector<TRowValues> rows = kRows;
    rows.push_back({3.0f, -1.0f});  // a gap as wide as the widest, later
    rows.push_back({0.5f, 0.5f});
    const TTableStatistics whole = Measure(rows);
    for (std::size_t cut = 0; cut <= rows.size(); ++cut) {
        const std::span<const TRowValues> all(rows);
        TTableStatistics parts = Measure(all.first(cut)), reversed = Measure(all.subspan(cut));
        parts.Take(Measure(all.subspan(cut)), cut);
        reversed.Widest = reversed.Widest == TTableStatistics::kNone ? reversed.Widest : reversed.Widest + cut;
        reversed.Take(Measure(all.first(cut)), 0);
        EXPECT_EQ(reversed.Widest, 5u) << cut;
        EXPECT_EQ(parts.Y.Low, whole.Y.Low) << cut;
        EXPECT_EQ(parts.Y.High, whole.Y.High) << cut;
        EXPECT_EQ(parts.S.Low, whole.S.Low) << cut;
        EXPECT_EQ(parts.S.High, whole.S.High) << cut;
        EXPECT_EQ(parts.Gaps.Low, whole.Gaps.Low) << cut;
        EXPECT_EQ(parts.Gaps.High, whole.Gaps.High) << cut;
        EXPECT_EQ(parts.ZeroGaps, 2u) << cut;
        EXPECT_EQ(parts.InfiniteGaps, whole.InfiniteGaps) << cut;
        EXPECT_EQ(parts.UndefinedGaps, whole.UndefinedGaps) << cut;
        EXPECT_EQ(parts.InfiniteS, whole.InfiniteS) << cut;
        EXPECT_EQ(parts.UndefinedS, whole.UndefinedS) << cut;
        EXPECT_EQ(parts.InfiniteY, whole.InfiniteY) << cut;
        EXPECT_EQ(parts.Widest, 5u) << cut;
    }
    EXPECT_TRUE(Measure({}).Y.Empty());
    EXPECT_EQ(Measure({}).Widest, TTableStatistics::kNone);
}

}  // namespace
