// SPDX-License-Identifier: GPL-3.0-or-later
// Why a sum stops, told term by term: against the literal loop, and the
// gaps between singles found by stepping to the neighbours.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/series_convergence.h"
#include "calc/sum_explained.h"
#include "tests/support/LiteralSeries.h"

namespace {

// Half the distance from S to the nearer of the singles beside it.
double LiteralHalfGap(float S)
{
    const double up = static_cast<double>(std::nextafter(S, INFINITY)) - S;
    const double down = S - static_cast<double>(std::nextafter(S, -INFINITY));
    return std::min(up, down) / 2;
}

bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

struct Row {
    float X;
    int N;
};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (int binade = -30; binade <= 3; ++binade)  // every binade of x the sums treat apart, both signs
        for (float x : {std::ldexp(1.0f, binade), std::ldexp(1.37f, binade)})
            for (int n : {1, 10, INT_MAX})
                rows.push_back({x, n}), rows.push_back({-x, n});
    for (float x : {1.0f, -1.0f, 0.1f, 0.5f, 1.5f, std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f)})
        for (int n : {2, 10, 4096, 4097, 1 << 24, INT_MAX})
            if (!(x > 1 && n > (1 << 24)))  // 1 + 2^-23's sums take seconds to reach ∞: told below, once
                rows.push_back({x, n});
    return rows;
}

class Explained : public ::testing::TestWithParam<Row> {};

// Every step listed is the literal loop's: k, the term, S before and after,
// the half gap; every k up to a few hundred and every change are listed.
TEST_P(Explained, EveryStepIsTheLiteralLoops)
{
    const auto [x, n] = GetParam();
    const TSumExplained e = ExplainSum(x, n, Converge(x, n));
    ASSERT_GE(e.Formed, std::min<long long>(n, 1));
    std::size_t at = 0;
    float S = 0;
    long long lastChange = 0;
    for (long long k = 1; k <= e.Formed; ++k) {
        const double term = LiteralTerm(x, k);
        const auto next = static_cast<float>(term + S);
        const bool changed = !SameBits(next, S);
        if (changed)
            lastChange = k;
        const bool listed = at < e.Steps.size() && e.Steps[at].K == k;
        if (k <= TSumExplained::kEveryKUpTo || k == e.Formed || (changed && !e.ChangesLeftOut)) {
            ASSERT_TRUE(listed) << "x = " << x << ", k = " << k;
        }
        if (listed) {
            const TSumStep& step = e.Steps[at++];
            ASSERT_EQ(step.Term, term) << "x = " << x << ", k = " << k;
            ASSERT_TRUE(SameBits(step.Before, S) && SameBits(step.After, next)) << "x = " << x << ", k = " << k;
            ASSERT_EQ(step.HalfGap, LiteralHalfGap(S)) << "x = " << x << ", k = " << k;
            ASSERT_EQ(step.Changed(), changed);
        }
        S = next;
    }
    EXPECT_EQ(at, e.Steps.size());
    EXPECT_EQ(e.LastChange, lastChange);
}

// What is said of the rest is what the loop does: from LostFromK on, the
// sum no longer moves; for |x| > 1, the smallest term and the first S that
// is not finite.
TEST_P(Explained, WhatItSaysOfTheRestHolds)
{
    const auto [x, n] = GetParam();
    const TSumExplained e = ExplainSum(x, n, Converge(x, n));
    if (e.LostFromK > 0) {
        ASSERT_LE(e.LostFromK, n);
        const float settled = LiteralS(x, static_cast<int>(e.LostFromK - 1));
        const long long further = std::min<long long>(n, e.LostFromK + 20'000);
        EXPECT_TRUE(SameBits(LiteralS(x, static_cast<int>(further)), settled)) << "x = " << x;
        EXPECT_LT(std::fabs(LiteralTerm(x, e.LostFromK)), LiteralHalfGap(settled));
        EXPECT_GE(std::fabs(LiteralTerm(x, e.LostFromK - 1)), LiteralHalfGap(LiteralS(x, static_cast<int>(e.LostFromK - 2))))
            << "x = " << x << ": the term before is not lost for that reason";
    }
    if (std::fabs(x) <= 1) {
        EXPECT_EQ(e.SmallestTermK, 0);
        EXPECT_EQ(e.NotFiniteK, 0);
        if (n == INT_MAX) {
            EXPECT_GT(e.LostFromK, 0) << "x = " << x;
        }
        return;
    }
    const long long k = e.SmallestTermK;
    ASSERT_GT(k, 0);
    EXPECT_LE(std::fabs(LiteralTerm(x, k)), std::fabs(LiteralTerm(x, k + 1)));
    if (k > 1) {
        EXPECT_LT(std::fabs(LiteralTerm(x, k)), std::fabs(LiteralTerm(x, k - 1)));
    }
    if (e.NotFiniteK > 0 && e.NotFiniteK <= 100'000) {
        EXPECT_FALSE(std::isfinite(LiteralS(x, static_cast<int>(e.NotFiniteK))));
        EXPECT_TRUE(std::isfinite(LiteralS(x, static_cast<int>(e.NotFiniteK - 1))));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Explained, ::testing::ValuesIn(Rows()));

// The lab's rows, told in numbers a reader can check by hand.
TEST(ExplainedRows, StopWhereTheTermsFallBelowHalfAGap)
{
    struct Case {
        float X;
        long long LastChange, LostFrom;
    };
    for (const Case c : {Case{1.0f, 4096, 4097}, Case{0.5f, 9, 10}, Case{0.1f, 3, 4}}) {
        const TSumExplained e = ExplainSum(c.X, INT_MAX, Converge(c.X, INT_MAX));
        EXPECT_EQ(e.LastChange, c.LastChange) << c.X;
        EXPECT_EQ(e.LostFromK, c.LostFrom) << c.X;
        EXPECT_EQ(e.Steps.back().K, c.LostFrom) << c.X;
        EXPECT_FALSE(e.Steps.back().Changed());
    }
    const float past = std::nextafter(1.0f, 2.0f);
    const TSumExplained e = ExplainSum(past, INT_MAX, Converge(past, INT_MAX));
    EXPECT_EQ(e.LostFromK, 0);
    EXPECT_EQ(e.NotFiniteK, 549671654);
    EXPECT_GT(e.SmallestTermK, 8'000'000);
    EXPECT_EQ(e.Formed, TSumExplained::kFormedAtMost);
}

}  // namespace
