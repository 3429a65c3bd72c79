// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cmath>
#include <ostream>
#include <vector>

#include "calc/Exception.h"
#include "calc/series.h"
#include "calc/series_convergence.h"
#include "tests/support/LiteralSeries.h"

namespace {

// The k from which the table's sum is proven final, found anew by the
// literal loop: the first term smaller than an eighth of the gap to the
// single next to S, while the n-th term is too.
long long LiteralStop(float x, int n)
{
    const auto term = [x](long long k) {
        const auto denominator = static_cast<std::uint64_t>(2 * k) * static_cast<std::uint64_t>(2 * k - 1);
        return std::pow(static_cast<double>(x), static_cast<double>(2 * k)) / static_cast<double>(denominator);
    };
    float S = 0;
    for (long long k = 1; k <= n; ++k) {
        const float up = std::nextafter(S, INFINITY), down = std::nextafter(S, -INFINITY);
        const double margin = std::min(static_cast<double>(up) - S, static_cast<double>(S) - down) / 8;
        if (term(k) < margin && term(n) < margin)
            return k;
        S = static_cast<float>((k % 2 == 1 ? term(k) : -term(k)) + S);
    }
    return 0;
}

// The k of the literal loop's last change of S (1 where none), looked for
// up to the proven stop: beyond it no term moves S.
long long LiteralLastChange(float x, int n)
{
    const long long stop = LiteralStop(x, n);
    const long long until = stop > 0 ? stop : n;
    long long changed = 1;
    float S = 0;
    for (long long k = 1; k <= until; ++k) {
        const auto denominator = static_cast<std::uint64_t>(2 * k) * static_cast<std::uint64_t>(2 * k - 1);
        const double term = std::pow(static_cast<double>(x), static_cast<double>(2 * k)) / static_cast<double>(denominator);
        const auto next = static_cast<float>((k % 2 == 1 ? term : -term) + S);
        if (next != S)
            changed = k;
        S = next;
    }
    return changed;
}

struct Row {
    float x;
    int n;
    TConvergence::TEnd end;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << "x " << row.x << " n " << row.n;
}

class OneRow : public testing::TestWithParam<Row> {};

// Below, at and above 1, before and past the stop.
TEST_P(OneRow, EndsWhereTheTableEndsWithTheTablesSum)
{
    const Row& row = GetParam();
    const TConvergence c = Converge(row.x, row.n);
    ASSERT_FALSE(c.Points.empty());
    EXPECT_EQ(c.End, row.end);
    EXPECT_EQ(c.Y, EvaluateY(row.x));
    EXPECT_EQ(c.Points.front().K, 1);
    for (std::size_t i = 1; i < c.Points.size(); ++i)
        ASSERT_LT(c.Points[i - 1].K, c.Points[i].K);
    const TConvergence::Point& last = c.Points.back();
    if (row.end == TConvergence::TEnd::NotFinite) {
        EXPECT_EQ(last.K, c.EndK);
        EXPECT_FALSE(std::isfinite(last.S));
        EXPECT_TRUE(std::isfinite(c.Points[c.Points.size() - 2].S));
        EXPECT_TRUE(SameSum(last.S, LiteralS(row.x, static_cast<int>(last.K))));
    } else {
        EXPECT_EQ(last.K, row.n);
        EXPECT_TRUE(SameSum(last.S, EvaluateS(row.x, row.n)));
    }
    if (row.end == TConvergence::TEnd::Final) {
        EXPECT_EQ(c.EndK, LiteralStop(row.x, row.n));
    }
    EXPECT_LE(c.Points.size(), 3000u);
    for (const auto& p : c.Points)
        if (p.K <= 2000 && std::isfinite(p.S)) {
            ASSERT_TRUE(SameSum(p.S, LiteralS(row.x, static_cast<int>(p.K)))) << "k " << p.K;
        }
}

using End = TConvergence::TEnd;
INSTANTIATE_TEST_SUITE_P(BelowAtAndAboveOne, OneRow, testing::Values(
    Row{0.5f, 10, End::LastTerm}, Row{0.5f, 1000, End::Final}, Row{0.5f, INT_MAX, End::Final},
    Row{-0.9f, 5000, End::Final}, Row{1.0f, 10, End::LastTerm}, Row{1.0f, 100000, End::Final},
    Row{1.0f, INT_MAX, End::Final}, Row{1.0f, 5000, End::LastTerm}, Row{0.99f, 100, End::LastTerm},
    Row{1.5f, 10, End::LastTerm},
    Row{1.5f, 5000, End::NotFinite}, Row{3.0f, INT_MAX, End::NotFinite}, Row{0.0f, 50, End::Final}));

struct Settling {
    float x;
    int n;
    long long settled;  // where the literal loop's S last changes
};

void PrintTo(const Settling& row, std::ostream* out)
{
    *out << "x " << row.x << " n " << row.n;
}

class SettlesAt : public testing::TestWithParam<Settling> {};

// The k named is the last change of the literal loop's S, for short and
// long sums: from it on, S_k is the final S.
TEST_P(SettlesAt, TheLiteralLoopsLastChange)
{
    const Settling& row = GetParam();
    const TConvergence c = Converge(row.x, row.n);
    EXPECT_EQ(c.SettledK, row.settled);
    EXPECT_EQ(c.SettledK, LiteralLastChange(row.x, row.n));
    for (const auto& p : c.Points)
        if (p.K >= c.SettledK) {
            ASSERT_EQ(p.S, c.Points.back().S) << "k " << p.K;
        }
}

INSTANTIATE_TEST_SUITE_P(ShortAndLongSums, SettlesAt, testing::Values(
    Settling{0.1f, 10, 3}, Settling{0.1f, 2, 2}, Settling{0.1f, INT_MAX, 3}, Settling{0.5f, INT_MAX, 9},
    Settling{0.5f, 5, 5}, Settling{1.0f, INT_MAX, 4096}, Settling{-1.0f, 100000, 4096}, Settling{1.0f, 1, 1},
    Settling{0.0f, 50, 1}, Settling{0.2f, 100, 5}));

// Past the k where the sum is proved final, the sampled k go on to n as
// they went before it, so that a chart draws every point: x = 0,1 with
// n = 10 has k = 1 to 10, x = 0,5 with the largest n some 300 a decade up
// to its end.
TEST(Convergence, KeepsTheSampledKPastTheStop)
{
    const TConvergence shortSum = Converge(0.1f, 10);
    ASSERT_EQ(shortSum.End, End::Final);
    ASSERT_LT(shortSum.EndK, 10);
    std::vector<long long> ks;
    for (const auto& p : shortSum.Points)
        ks.push_back(p.K);
    EXPECT_EQ(ks, (std::vector<long long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    const TConvergence longSum = Converge(0.5f, INT_MAX);
    ASSERT_EQ(longSum.End, End::Final);
    const auto inDecade = [&](double from) {
        return std::count_if(longSum.Points.begin(), longSum.Points.end(),
                             [&](const auto& p) { return p.K >= from && p.K < from * 10; });
    };
    EXPECT_GT(inDecade(1e8), 250);
    EXPECT_NEAR(static_cast<double>(inDecade(1e8)), static_cast<double>(inDecade(1e5)), 5);
    EXPECT_EQ(longSum.Points.back().K, INT_MAX);
}

TEST(Convergence, NamesWhereTheSeriesConverges)
{
    EXPECT_EQ(SeriesRegion(0.0f), TSeriesRegion::Converges);
    EXPECT_EQ(SeriesRegion(std::nextafter(1.0f, 0.0f)), TSeriesRegion::Converges);
    EXPECT_EQ(SeriesRegion(-1.0f), TSeriesRegion::ConvergesSlowly);
    EXPECT_EQ(SeriesRegion(1.0f), TSeriesRegion::ConvergesSlowly);
    EXPECT_EQ(SeriesRegion(std::nextafter(1.0f, 2.0f)), TSeriesRegion::Diverges);
    EXPECT_EQ(SeriesRegion(-1.5f), TSeriesRegion::Diverges);
}

TEST(Convergence, AtOneTheSumStopsChangingAtTheTablesStop)
{
    const TConvergence c = Converge(1.0f, 100000);
    EXPECT_EQ(c.End, End::Final);
    EXPECT_EQ(c.EndK, LiteralStop(1.0f, 100000));
    EXPECT_GT(c.EndK, 1000);
}

TEST(Convergence, StopsAtTheBudgetWhereTheTableWouldBeRefused)
{
    const TConvergence c = Converge(1.0f, INT_MAX, 1000);
    EXPECT_EQ(c.End, End::Budget);
    EXPECT_LE(c.EndK, 1000);  // no more terms than the budget
    EXPECT_EQ(c.Points.back().K, c.EndK);
    EXPECT_TRUE(SameSum(c.Points.back().S, LiteralS(1.0f, static_cast<int>(c.EndK))));
    // Just above 1 the terms shrink, then grow: the picture ends at its budget.
    const float above = std::nextafter(1.0f, 2.0f);
    EXPECT_EQ(Converge(above, INT_MAX, 100000).End, End::Budget);
}

TEST(Convergence, NoTermsNoPoints)
{
    const TConvergence c = Converge(0.5f, 0);
    EXPECT_TRUE(c.Points.empty());
    EXPECT_EQ(c.End, End::LastTerm);
    EXPECT_EQ(c.EndK, 0);
}

}  // namespace
