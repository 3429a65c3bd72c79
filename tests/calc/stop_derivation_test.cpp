// SPDX-License-Identifier: GPL-3.0-or-later
// The stop derived from the formula of the term against the literal loop:
// the first k whose exact term is below half the gap of S is the k after
// the loop's last change of S.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "calc/series_double.h"
#include "calc/stop_derivation.h"
#include "tests/support/LiteralSeries.h"

namespace {

struct TLoopStop {
    float S = 0;
    long long LastChange = 0;
};

// The literal single loop, run `past` terms beyond its last change.
TLoopStop RunLoop(float x, long long past)
{
    TLoopStop out;
    for (long long k = 1; k <= out.LastChange + past; ++k) {
        const float next = static_cast<float>(LiteralTerm(x, k) + out.S);
        if (!SameSum(next, out.S))
            out.LastChange = k;
        out.S = next;
    }
    return out;
}

std::vector<float> Rows()
{
    std::vector<float> xs;
    std::mt19937 random(20261231);
    std::uniform_real_distribution<float> significand(1.0f, 2.0f);
    for (int binade = -40; binade < 0; ++binade)
        for (int i = 0; i < 60; ++i)
            xs.push_back((i % 2 == 0 ? 1 : -1) * std::ldexp(significand(random), binade));
    for (int k = 0; k <= 512; ++k)
        xs.push_back(1.0f - static_cast<float>(k) * 0x1p-24f);
    for (int k = 1; k <= 8; ++k)
        xs.push_back(1.0f + static_cast<float>(k) * 0x1p-23f);
    for (const float x : {1.0f, -1.0f, 0.5f, 0.1f, -0.9f, 0.2f, 1e-20f})
        xs.push_back(x);
    return xs;
}

TEST(DeriveStop, IsTheKAfterTheLoopsLastChangeInSingle)
{
    int left = 0;
    for (const float x : Rows()) {
        const TLoopStop loop = RunLoop(x, 64);
        const TStopDerivation why = DeriveStop(x, loop.S, TPrecision::Single, 1LL << 30);
        if (why.FirstBelowK != loop.LastChange + 1 && ++left <= 5)
            ADD_FAILURE() << "x = " << x << ": derived " << why.FirstBelowK << ", the loop last changes S at "
                          << loop.LastChange;
    }
    EXPECT_EQ(left, 0);
}

// At x = 1, S = 0,4388… lies in [2^-2, 2^-1): the gap is 2^-25, and
// 1/(2k(2k − 1)) < 2^-26 from k = 4 097 on; in double the gap is 2^-54.
TEST(DeriveStop, AtOneIsTheInequalitySolved)
{
    const TStopDerivation single = DeriveStop(1, RunLoop(1, 16).S, TPrecision::Single, 0);
    EXPECT_EQ(single.Binade, -2);
    EXPECT_EQ(single.GapPower, -25);
    EXPECT_EQ(single.FirstBelowK, 4097);
    EXPECT_EQ(single.Term, 1.0 / (8194.0 * 8193.0));
    EXPECT_EQ(single.TermBefore, 1.0 / (8192.0 * 8191.0));
    const TDoubleSum sum = SumInDouble(1, INT_MAX, kDoubleTermsAtMost, nullptr, TWorkers{4, nullptr});
    ASSERT_TRUE(sum.Final);
    const TStopDerivation twice = DeriveStop(1, sum.S, TPrecision::Double, 0);
    EXPECT_EQ(twice.GapPower, -54);
    EXPECT_EQ(twice.FirstBelowK, sum.LastChange + 1);
    EXPECT_EQ(twice.FirstBelowK, 94906266);
}

// A power of two's nearer neighbour is below it, half a gap away; zero's
// is the smallest subnormal; terms that never fall below half the gap while
// they shrink give no stop.
TEST(DeriveStop, TellsTheNearerGapAndWhereThereIsNone)
{
    EXPECT_EQ(DeriveStop(0.5f, 0.25, TPrecision::Single, 0).GapPower, -26);
    EXPECT_EQ(DeriveStop(0.5f, 0.3, TPrecision::Single, 0).GapPower, -25);
    EXPECT_EQ(DeriveStop(0.0f, 0.0, TPrecision::Single, 0).GapPower, -149);
    EXPECT_EQ(DeriveStop(0.0f, 0.0, TPrecision::Single, 0).FirstBelowK, 1);
    EXPECT_EQ(DeriveStop(3.0f, 1.0, TPrecision::Single, 1).FirstBelowK, 0);  // its terms grow from k = 1
}

}  // namespace
