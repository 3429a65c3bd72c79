// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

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
// bound shown) lies in what the text says of it: "= c ± b", "< b" or "= c".
::testing::AssertionResult Holds(const std::string& text, double truth)
{
    const std::string between = " ± ";
    const auto plusMinus = text.find(between);
    bool holds = false;
    if (text.rfind("< ", 0) == 0)
        holds = std::fabs(truth) < Read(text.substr(2));
    else if (plusMinus != std::string::npos)
        holds = std::fabs(truth - Read(text.substr(2, plusMinus - 2))) <= Read(text.substr(plusMinus + between.size()));
    else
        holds = Read(text.substr(2)) == truth;
    if (holds)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" leaves out " << truth;
}

// A sum cut short after so many terms is told within a bound; the same sum
// formed to its end is the truth the bound must hold, whatever rounding
// lies between the exact sum and its text: x = 1 − k ulp, k = 0…512.
TEST(ExactValueText, EveryIntervalShownHoldsTheTrueSum)
{
    constexpr long long kFormed = 1000, kTerms = kFormed + 1;
    int left = 0;
    for (int k = 0; k <= 512; ++k) {
        const float x = 1.0f - static_cast<float>(k) * 0x1p-24f;
        const TExactValue cut = ExactSum(x, kTerms, kFormed);
        const TExactValue whole = ExactSum(x, kTerms, kTerms);
        ASSERT_TRUE(whole.Certain()) << x;
        ASSERT_FALSE(cut.Certain()) << x;
        const auto holds = Holds(ExactValueText(cut, kPoint), whole.Value);
        if (!holds && ++left <= 5)
            ADD_FAILURE() << "x = 1 - " << k << " ulp: " << holds.message();
    }
    EXPECT_EQ(left, 0);
}

// A distance that is zero to the double is +0, never -0: truncation at
// x = 0.1 after 1000 terms, rounding of S at x = 1 after one.
TEST(ExactValueText, AZeroDistanceIsPlusZero)
{
    EXPECT_EQ(ExactValueText(SplitGap(0.1f, 1000, 0.1f).Truncation, kPoint), "= 0");
    EXPECT_EQ(ExactValueText(SplitGap(1.0f, 1, 0.5f).Rounding, kPoint), "= 0");
}

}  // namespace
