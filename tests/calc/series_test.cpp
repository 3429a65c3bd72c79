// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "tests/support/LiteralSeries.h"
#include "tests/support/ReferenceFixed.h"

namespace {

using RowTexts = std::vector<std::string>;

// Keeps each row that TabulateRows hands over as its four texts, so the expectations compare what
// a reader sees rather than the floats behind it. A refusal is not caught here: the Exception
// passes through and the rows gathered so far are lost.
std::vector<RowTexts> Table(float a, float b, float h, int n)
{
    std::vector<RowTexts> rows;
    TabulateRows(a, b, h, n, [&](const TTableRow& row) {
        const auto texts = TabRowTexts(row, kCommaSettings);
        rows.emplace_back(texts.begin(), texts.end());
    }, kCommaSettings);
    return rows;
}

using Tabulation = testing::Test;

TEST_F(Tabulation, DefaultInputsGiveTenRows)
{
    // The last column is rounded from the unrounded difference, not from the texts beside it: at x
    // = 0,7 both values read 0,228120 and the difference is still 0,000001; at 0,8 the texts
    // differ by 0,000011 and the column says 0,000010.
    const std::vector<RowTexts> expected = {
        {"0,1", "0,004992", "0,004992", "0,000000"}, {"0,2", "0,019869", "0,019869", "0,000000"},
        {"0,3", "0,044348", "0,044348", "0,000000"}, {"0,4", "0,077993", "0,077993", "0,000000"},
        {"0,5", "0,120252", "0,120252", "0,000000"}, {"0,6", "0,170509", "0,170509", "0,000000"},
        {"0,7", "0,228120", "0,228120", "0,000001"}, {"0,8", "0,292445", "0,292434", "0,000010"},
        {"0,9", "0,362870", "0,362743", "0,000127"}, {"1,0", "0,438825", "0,437643", "0,001182"}};
    EXPECT_EQ(Table(0.1f, 1.0f, 0.1f, 10), expected);
}

TEST_F(Tabulation, SingleSteppingDecidesTheLastRow)
{
    // The limit b + h is formed in double, but x is rounded to single at each step. From 0.5 the
    // next x is 0.600000024, not below the limit 0.6000000015, so one row. From 0.3 it is
    // 0.400000006, below the limit 0.400000013, so a second row past b.
    EXPECT_EQ(Table(0.5f, 0.5f, 0.1f, 10), (std::vector<RowTexts>{{"0,5", "0,120252", "0,120252", "0,000000"}}));
    EXPECT_EQ(Table(0.3f, 0.3f, 0.1f, 10), (std::vector<RowTexts>{{"0,3", "0,044348", "0,044348", "0,000000"},
                                                                  {"0,4", "0,077993", "0,077993", "0,000000"}}));
    EXPECT_TRUE(Table(1.2f, 1.0f, 0.1f, 10).empty());
    EXPECT_TRUE(Table(1.0f, 0.0f, -2.0f, 10).empty());  // a >= b + h: no row, nothing to refuse
}

TEST_F(Tabulation, NoTermsLeaveSZero)
{
    // With n = 0 no term is added, so the difference equals Y. A negative n, down to INT_MIN, must
    // give the same row.
    const std::vector<RowTexts> expected = {{"0,5", "0,120252", "0,000000", "0,120252"}};
    EXPECT_EQ(Table(0.5f, 0.5f, 1, 0), expected);
    EXPECT_EQ(Table(0.5f, 0.5f, 1, INT_MIN), expected);
}

TEST_F(Tabulation, NegativeXMirrorsPositiveX)
{
    // The row past b comes from rounding again: -0.3f + 0.1f lies halfway between two singles and
    // goes to -0.200000018, just below the double limit -0.200000010.
    EXPECT_EQ(Table(-0.5f, -0.3f, 0.1f, 3),
              (std::vector<RowTexts>{{"-0,5", "0,120252", "0,120312", "0,000060"},
                                     {"-0,4", "0,077993", "0,078003", "0,000011"},
                                     {"-0,3", "0,044348", "0,044349", "0,000001"},
                                     {"-0,2", "0,019869", "0,019869", "0,000000"}}));
    // Compares the floats themselves, not their texts: the sign of x must not change a single bit
    // of S, also beyond 1 where the terms grow.
    for (float x : {0.1f, 0.7f, 1.5f, 3.0f})
        EXPECT_EQ(EvaluateS(-x, 25), EvaluateS(x, 25)) << x;
}

TEST_F(Tabulation, ZeroGivesZeros)
{
    EXPECT_EQ(Table(0, 0, 1, 5), (std::vector<RowTexts>{{"0,0", "0,000000", "0,000000", "0,000000"}}));
}

TEST_F(Tabulation, DivergesBeyondOne)
{
    // Large values carry eight significant digits and are then filled with zeros up to six
    // decimals, so -199804,67 is written -199804,670000.
    EXPECT_EQ(Table(1.5f, 2.5f, 0.5f, 10),
              (std::vector<RowTexts>{{"1,5", "0,884863", "-4,770844", "5,655707"},
                                     {"2,0", "1,409578", "-2107,199500", "2108,609000"},
                                     {"2,5", "1,985224", "-199804,670000", "199806,660000"}}));
    EXPECT_EQ(Table(1.5f, 1.5f, 0.5f, 20), (std::vector<RowTexts>{{"1,5", "0,884863", "-4749,071300", "4749,956200"}}));
}

// Where Y and S are both infinite the difference is ∞ − ∞, hence the last text. One row comes out
// because the next x overflows to infinity, which is not below the limit 4e38.
TEST_F(Tabulation, NonFiniteValuesGetTheirTexts)
{
    // Y and the first term overflow the single range; the first term that
    // overflows pow (k = 6, negative) cancels the infinite sum.
    EXPECT_EQ(Table(3e38f, 3e38f, 1e38f, 3), (std::vector<RowTexts>{{"3,0000E+38", "∞", "∞", "не число"}}));
    EXPECT_EQ(Table(3e38f, 3e38f, 1e38f, 6), (std::vector<RowTexts>{{"3,0000E+38", "∞", "не число", "не число"}}));
}

// One call that must be refused, with the exact message it must give. The name becomes part of the
// test's name, so it has to be unique and hold only letters, digits and underscores.
struct Refusal {
    const char* name;
    float a, b, h;
    int n;
    int rowsBefore;  // handed over before the refusal
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of as raw bytes.
void PrintTo(const Refusal& r, std::ostream* out)
{
    *out << r.name;
}

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, RefuseWithAReason)
{
    const Refusal& r = GetParam();
    int rows = 0;
    try {
        TabulateRows(r.a, r.b, r.h, r.n, [&](const TTableRow&) { ++rows; }, kCommaSettings);
        // FAIL returns from the test at once, so the row count below is checked only after a
        // refusal.
        FAIL() << "not refused";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), r.message);
    }
    // Zero rows even for the step that is lost only on the way: the refusal comes before the first
    // row is handed over.
    EXPECT_EQ(rows, r.rowsBefore);
}

// A step is lost when it is at most half the gap between singles at x. At 16777216 the gap is 2,
// and adding 1 is a tie that rounds back. From 0,001953125 = 2^-9 the gap is 2^-32, about 2.3e-10,
// whose half exceeds h = 1e-10.
INSTANTIATE_TEST_SUITE_P(LoopsThatWouldNotEnd, Refusals, testing::Values(
    Refusal{"zero_step", 0, 1, 0, 10, 0, "Шаг h должен быть больше нуля: иначе x никогда не дойдёт до b."},
    Refusal{"negative_step", 0, 1, -0.1f, 10, 0, "Шаг h должен быть больше нуля: иначе x никогда не дойдёт до b."},
    Refusal{"step_lost_in_rounding", 16777216, 2e7f, 1, 10, 0,
            "Шаг h слишком мал: при x = 16777216 сумма x + h в одинарной точности равна x, и x не дойдёт до b."},
    Refusal{"step_lost_on_the_way", 0, 1, 1e-10f, 10, 0,
            "Шаг h слишком мал: при x = 0,001953125 сумма x + h в одинарной точности равна x, и x не дойдёт до b."}),
    [](const auto& info) { return std::string(info.param.name); });

// Random tables against the algorithm run literally, with every text from
// the exact-expansion reference: neither the shortcuts nor FloatToStrF.
TEST_F(Tabulation, RandomTablesMatchTheLiteralLoopAndExactTexts)
{
    // The fixed seed gives the same 400 tables on each run, so a failure can be repeated.
    std::mt19937 random(1222);
    std::uniform_real_distribution<float> start(-3.0f, 3.0f), length(0.0f, 2.0f), step(0.01f, 0.5f);
    for (int table = 0; table < 400; ++table) {
        const float a = start(random), b = a + length(random), h = step(random);
        // Every fourth table takes a long sum, n up to 2999; the others take n from -5 to 54, so
        // sums without terms occur too.
        const int n = table % 4 == 0 ? static_cast<int>(random() % 3000) : static_cast<int>(random() % 60) - 5;
        std::vector<RowTexts> literal;
        const double limit = static_cast<double>(b) + h;
        for (float x = a; limit > x; x = static_cast<float>(h + x)) {
            const auto t = std::atan(static_cast<double>(x)) * x;
            const auto Y = static_cast<float>(t - std::log(std::sqrt(std::pow(static_cast<double>(x), 2.0) + 1)));
            const float S = LiteralS(x, n);
            const double diff = std::fabs(static_cast<double>(Y) - S);
            const auto text = [](double v, int p, int d) {
                // The reference writes finite values below 10^(p-1), which is 10^7 for Y, S and
                // the difference; larger and non-finite ones take FloatToStrF's text.
                return std::isfinite(v) && std::fabs(v) < std::pow(10.0, p - 1) ? ReferenceFixed(v, p, d) : FloatToStrF(v, p, d, kCommaSettings);
            };
            literal.push_back({text(x, 5, 1), text(Y, 8, 6), text(S, 8, 6), text(diff, 8, 6)});
        }
        ASSERT_EQ(Table(a, b, h, n), literal) << "a " << a << " b " << b << " h " << h << " n " << n;
    }
}

TEST(CountRows, CountsWithoutEvaluating)
{
    EXPECT_EQ(CountRows(0.1f, 1.0f, 0.1f, kCommaSettings), 10);
    EXPECT_EQ(CountRows(0.3f, 0.3f, 0.1f, kCommaSettings), 2);
    EXPECT_EQ(CountRows(-1, 1, 0.5f, kCommaSettings), 5);
    EXPECT_EQ(CountRows(0, 0, 0, kCommaSettings), 0);  // a >= b + h: nothing to refuse
}

// A caller's term budget (a fuzzer's) refuses the table at the row that
// spends it, with the rows before it handed over.
TEST(Tabulation, ACallersTermBudgetRefusesAtTheRowThatSpendsIt)
{
    int rows = 0;
    try {
        // The nine rows below 1 fit the budget although n is INT_MAX, since their terms soon
        // become too small to change S. At the tenth x the terms shrink and then grow again, so
        // the sum needs far more than 100000 of them.
        TabulateRows(0.1f, 1.0f, 0.1f, INT_MAX, [&](const TTableRow&) { ++rows; }, kCommaSettings, 100'000);
        FAIL() << "not refused";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Слишком долгий расчёт: при n = 2147483647 ряд для этих x требует больше 100000 "
                                 "слагаемых. Уменьшите n или сузьте отрезок [a; b].");
    }
    EXPECT_EQ(rows, 9);  // the tenth x is just above 1
}

}  // namespace
