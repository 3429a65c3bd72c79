// SPDX-License-Identifier: GPL-3.0-or-later
// The other ways of summing a row's terms against their textbook loops
// over an array of the literal terms, bit for bit; and what they win back
// at x = 1, where the lab's loop stops at k = 4 096.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/series_exact.h"
#include "calc/summation_orders.h"
#include "tests/support/LiteralSeries.h"

namespace {

std::vector<double> Terms(float x, int n)
{
    std::vector<double> terms;
    for (std::int64_t k = 1; k <= n; ++k)
        terms.push_back(LiteralTerm(x, k));
    return terms;
}

float PairwiseOf(const std::vector<double>& terms, std::size_t lo, std::size_t hi)
{
    if (lo == hi)
        return static_cast<float>(terms[lo]);
    const std::size_t mid = lo + (hi - lo) / 2;
    const float left = PairwiseOf(terms, lo, mid), right = PairwiseOf(terms, mid + 1, hi);
    return left + right;
}

TEST(SumOtherWays, IsEachWaysTextbookLoop)
{
    for (const float x : {0.0f, 0.1f, -0.5f, 0.9f, 1.0f, -1.0f, 1.0000001f, 1.5f, 3.0f, 1e-20f, 0.99999994f})
        for (const int n : {1, 2, 3, 7, 8, 10, 100, 1000, 4097, 10000, 65537}) {
            const std::vector<double> terms = Terms(x, n);
            float backward = 0, kahan = 0, c = 0;
            for (auto term = terms.rbegin(); term != terms.rend(); ++term)
                backward = static_cast<float>(*term + backward);
            for (const double term : terms) {
                const auto y = static_cast<float>(term - c);
                const float t = kahan + y;
                c = (t - kahan) - y;
                kahan = t;
            }
            const TOtherSums sums = SumOtherWays(x, n);
            EXPECT_TRUE(SameSum(sums.Backward, backward)) << x << ", " << n;
            EXPECT_TRUE(SameSum(sums.Kahan, kahan)) << x << ", " << n;
            EXPECT_TRUE(SameSum(sums.Pairwise, PairwiseOf(terms, 0, terms.size() - 1))) << x << ", " << n;
        }
    const TOtherSums none = SumOtherWays(0.5f, 0);
    EXPECT_TRUE(SameSum(none.Backward, 0) && SameSum(none.Kahan, 0) && SameSum(none.Pairwise, 0));
}

// At x = 1, n = 10^5: the smallest terms first and the compensated sum
// come within a few units in the last place of the exact sum, the lab's
// loop does not.
TEST(SumOtherWays, WinBackWhatTheLoopLoses)
{
    constexpr int kN = 100000;
    const double exact = ExactSum(1.0f, kN).Value;
    const double ulp = std::ldexp(1.0, -25);  // of a single in [0,25; 0,5)
    const TOtherSums sums = SumOtherWays(1.0f, kN);
    EXPECT_LE(std::fabs(sums.Kahan - exact), ulp / 2);
    EXPECT_LE(std::fabs(sums.Backward - exact), 2 * ulp);
    EXPECT_GT(std::fabs(LiteralS(1.0f, kN) - exact), 8 * ulp);
}

}  // namespace
