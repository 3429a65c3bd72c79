// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/axis_ticks.h"

namespace {

// Checks the positions and labels that the tick functions give an axis, mostly by comparing whole
// lists of label texts. Round ticks run through a table of ranges, with a second test for the
// separator and the exact value. Power-of-ten and count ticks have a test each, with the ranges
// picked to show when labels are thinned out.
const TFormatSettings kComma{","};
const TFormatSettings kPoint{"."};

// Keeps the tick order, so one comparison of the result covers the labels, their count and their
// order.
std::vector<std::string> Texts(const std::vector<TAxisTick>& ticks)
{
    std::vector<std::string> texts;
    for (const TAxisTick& t : ticks)
        texts.push_back(t.Text);
    return texts;
}

using Texts_ = std::vector<std::string>;

struct RoundCase {
    const char* name;
    double low, high;
    // An upper limit, not a target: the row from 0.0049 to 0.4389 allows 6 and expects 4, because
    // a step of 0.05 would already give 8.
    int most;
    Texts_ texts;
};

class RoundTicksTable : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTicksTable, LabelRoundNumbersExactly)
{
    const RoundCase& c = GetParam();
    const std::vector<TAxisTick> ticks = RoundTicks(c.low, c.high, c.most, kComma);
    EXPECT_EQ(Texts(ticks), c.texts);
    // The labels are rounded text and would hide a tick lying a hair outside the range. The bounds
    // are inclusive, as a tick may fall on an end, such as 1000,5 in the last filled row.
    for (const TAxisTick& t : ticks) {
        EXPECT_GE(t.Value, c.low);
        EXPECT_LE(t.Value, c.high);
    }
}

// The default table's values, a range that straddles zero by a rounding
// error, tiny and huge ranges, and one far from zero.
INSTANTIATE_TEST_SUITE_P(Ranges, RoundTicksTable, testing::Values(
    RoundCase{"default_table", 0.0049, 0.4389, 6, {"0,1", "0,2", "0,3", "0,4"}},
    RoundCase{"zero_by_rounding_error", -1.38778e-17, 0.45, 6, {"0", "0,1", "0,2", "0,3", "0,4"}},
    RoundCase{"symmetric", -2.1, 2.1, 6, {"-2", "-1", "0", "1", "2"}},
    RoundCase{"thirds", 0.29, 0.91, 8, {"0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9"}},
    RoundCase{"x_range", 0.982, 3.118, 6, {"1", "1,5", "2", "2,5", "3"}},
    RoundCase{"millionths", 0.000001, 0.000009, 5, {"0,000002", "0,000004", "0,000006", "0,000008"}},
    RoundCase{"tiny", 1e-9, 5e-9, 5, {"1E-9", "2E-9", "3E-9", "4E-9", "5E-9"}},
    RoundCase{"huge", -2e13, 1e13, 4, {"-2E+13", "-1E+13", "0", "1E+13"}},
    RoundCase{"halves_huge", 1e13, 2e13, 3, {"1E+13", "1,5E+13", "2E+13"}},
    RoundCase{"thousands", -2000, 100, 6, {"-2000", "-1500", "-1000", "-500", "0"}},
    RoundCase{"far_from_zero", 1000.1, 1000.5, 5, {"1000,1", "1000,2", "1000,3", "1000,4", "1000,5"}},
    RoundCase{"empty_range", 1, 1, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundTicks, WriteTheLocalesSeparatorAndTheSameExponent)
{
    EXPECT_EQ(Texts(RoundTicks(0, 0.5, 6, kPoint)), (Texts_{"0", "0.1", "0.2", "0.3", "0.4", "0.5"}));
    EXPECT_EQ(Texts(RoundTicks(1e13, 2e13, 3, kPoint)), (Texts_{"1E+13", "1.5E+13", "2E+13"}));
    // In doubles 3 · 0.1 is 0.30000000000000004, so exact equality fails for ticks made by
    // multiplying the step.
    EXPECT_EQ(RoundTicks(0, 0.5, 6, kPoint)[3].Value, 0.3);  // the double of 0.3, not 3 · 0.1
}

TEST(DecadeTicks, LabelPowersOfTenEveryFewDecades)
{
    EXPECT_EQ(Texts(DecadeTicks(1e-9, 1, 10)),
              (Texts_{"1E-9", "1E-8", "1E-7", "1E-6", "1E-5", "1E-4", "1E-3", "1E-2", "1E-1", "1"}));
    // The range holds 31 powers of ten. Every third would still be 10 labels, so every fourth is
    // taken, at exponents divisible by 4, which keeps 1 among them.
    EXPECT_EQ(Texts(DecadeTicks(3e-18, 2e13, 8)), (Texts_{"1E-16", "1E-12", "1E-8", "1E-4", "1", "1E+4", "1E+8", "1E+12"}));
    EXPECT_EQ(Texts(DecadeTicks(0.5, 5, 8)), (Texts_{"1"}));
    // A range of a single point still gets its tick when that point is a power of ten.
    EXPECT_EQ(DecadeTicks(1e-5, 1e-5, 8)[0].Value, 1e-5);
    // Zero has no logarithm, so a range starting there gives no ticks.
    EXPECT_TRUE(DecadeTicks(0, 1, 8).empty());
}

TEST(CountTicks, LabelWholeNumbersAndShortRangesBetweenDecades)
{
    EXPECT_EQ(Texts(CountTicks(1, 10, 8, kCommaSettings)), (Texts_{"1", "2", "5", "10"}));
    EXPECT_EQ(Texts(CountTicks(1, 3, 8, kCommaSettings)), (Texts_{"1", "2"}));
    EXPECT_EQ(Texts(CountTicks(1, 50, 8, kCommaSettings)), (Texts_{"1", "2", "5", "10", "20", "50"}));
    // Labels at 1, 2 and 5 in each decade would be 16 here, over the limit of 8, so just the
    // powers of ten stay.
    EXPECT_EQ(Texts(CountTicks(1, 100000, 8, kCommaSettings)),
              (Texts_{"1", "10", "100", "1\u00A0000", "10\u00A0000", "100\u00A0000"}));
    TFormatSettings american{"."};
    american.DigitGroupSeparator = ",";
    EXPECT_EQ(Texts(CountTicks(1, 100000, 8, american)), (Texts_{"1", "10", "100", "1,000", "10,000", "100,000"}));
    // Ten powers of ten fit below this end, so with 5 allowed every second one is labelled.
    EXPECT_EQ(Texts(CountTicks(1, 2147483647, 5, kCommaSettings)),
              (Texts_{"1", "100", "10\u00A0000", "1\u00A0000\u00A0000", "100\u00A0000\u00A0000"}));
}

}  // namespace
