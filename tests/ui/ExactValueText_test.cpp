// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "calc/series.h"
#include "calc/series_exact.h"
#include "ui/ExactValueText.h"

namespace {

const TFormatSettings kPoint{"."};

double Read(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Whether the real value `truth` (its nearest double, far closer than any
// bound shown) lies in what the text says of it: "= c ± b" or "= c".
::testing::AssertionResult Holds(const std::string& text, double truth)
{
    const std::string between = " ± ";
    const auto plusMinus = text.find(between);
    bool holds = false;
    if (plusMinus != std::string::npos)
        holds = std::fabs(truth - Read(text.substr(2, plusMinus - 2))) <= Read(text.substr(plusMinus + between.size()));
    else
        holds = Read(text.substr(2)) == truth;
    if (holds)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" leaves out " << truth;
}

// A value known only within a bound is told by its digits down to the
// bound's and a bound that takes in their rounding: the truth must lie in
// what the text says, wherever within the bound the midpoint sits. The
// truths are the sums at x = 1 − k ulp, k = 0…512, n = 2^20 + 1; the
// midpoints lie some way off, up to the bound, and the bounds run from far
// below the value to past it.
TEST(ExactValueText, EveryIntervalShownHoldsTheTrueValue)
{
    int left = 0;
    for (int k = 0; k <= 512; ++k) {
        const float x = 1.0f - static_cast<float>(k) * 0x1p-24f;
        const TExactValue truth = ExactSum(x, (1 << 20) + 1);
        ASSERT_TRUE(truth.Certain()) << x;
        const double bound = std::ldexp(1.0 + k / 512.0, -60 + k % 64);
        const double mid = truth.Value + bound * ((k % 7) / 3.0 - 1);  // −1 to +1 bounds off
        const TExactValue shown{mid, std::fabs(mid - truth.Value) > bound ? 2 * bound : bound};
        const auto holds = Holds(ExactValueText(shown, kPoint), truth.Value);
        if (!holds && ++left <= 5)
            ADD_FAILURE() << "x = 1 - " << k << " ulp: " << holds.message();
    }
    EXPECT_EQ(left, 0);
}

// A part that is zero to the double is told as 0, never -0: the
// truncation at x = 0.1 after 1000 terms (some 10^-2004), the rounding of S
// at x = 1 after one (exactly 0).
TEST(ExactValueText, AZeroPartIsZero)
{
    EXPECT_EQ(ExactValueText(SplitGap(0.1f, 1000, EvaluateY(0.1f), 0.1f).Truncation, kPoint), "= 0");
    EXPECT_EQ(ExactValueText(SplitGap(1.0f, 1, EvaluateY(1), 0.5f).Rounding, kPoint), "= 0");
}

}  // namespace
