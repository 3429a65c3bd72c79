// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "calc/series.h"
#include "calc/series_shortcuts.h"
#include "tests/support/LiteralSeries.h"

namespace {

// x near 0, between, just below and above ±1, and where pow overflows.
std::vector<float> SampleXs()
{
    std::vector<float> xs = {0.0f, 1e-30f, 1e-20f, 1e-5f, 0.001f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.99f, 0.999f};
    for (float x = 1.0f, below = 1.0f; xs.size() < 24; ) {
        below = std::nextafter(below, 0.0f);
        x = std::nextafter(x, 2.0f);
        xs.push_back(below);
        xs.push_back(x);
    }
    for (float x : {1.001f, 1.01f, 1.1f, 2.0f, 10.0f})
        xs.push_back(x);
    const std::size_t positive = xs.size();
    for (std::size_t i = 0; i < positive; ++i)
        xs.push_back(-xs[i]);
    return xs;
}

void ExpectSameAsLiteral(float x, int n)
{
    TermBudget budget(TermBudget::kNoLimit, n);
    const float fast = SeriesSum(x, n, budget);
    const float literal = LiteralS(x, n);
    EXPECT_TRUE(SameSum(fast, literal)) << "x " << x << " n " << n << ": " << fast << " against " << literal;
}

TEST(SeriesShortcuts, AgreeWithTheLiteralLoopForSmallAndMiddleN)
{
    for (float x : SampleXs())
        for (int n : {1, 2, 31, 32, 33, 50, 100, 333, 1000, 4096, 10000})
            ExpectSameAsLiteral(x, n);
}

// Short sums, as a table's default n gives, over every binade of x: the
// running power from the second term on, products near the ends of the
// normal doubles (x far from 1), and the stop where the terms only shrink.
TEST(SeriesShortcuts, AgreeWithTheLiteralLoopForShortSumsOfEveryMagnitude)
{
    for (int e = -150; e <= 70; ++e)
        for (const float m : {1.0f, 1.2345678f, 1.5f, 1.9999999f})
            for (int n = 1; n <= 40; ++n) {
                ExpectSameAsLiteral(std::ldexp(m, e), n);
                ExpectSameAsLiteral(-std::ldexp(m, e), n);
            }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-1.5f, 1.5f);
    for (int i = 0; i < 100'000; ++i)
        ExpectSameAsLiteral(x(random), 10);
}

// Around 1 the terms shrink like 1/4k² and the stop comes late; every n in
// a stretch around it must agree.
TEST(SeriesShortcuts, AgreeAroundWhereTheSumStops)
{
    const float nearOne[] = {1.0f, std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 2.0f), 0.9999f};
    for (float x : nearOne)
        for (int n = 1000; n <= 9000; n += 37)
            ExpectSameAsLiteral(x, n);
    for (int n = 32; n <= 300; ++n)
        ExpectSameAsLiteral(0.9f, n);
}

// Just above 1 the terms grow again: the binary search must land the loop
// where the literal one would change S again.
TEST(SeriesShortcuts, AgreeWhereTheTermsGrowAgain)
{
    ExpectSameAsLiteral(std::nextafter(1.0f, 2.0f), 10'000'000);
    for (int n : {2000, 5000, 8000, 20000, 35664, 35665, 35666, 35667, 40000})
        ExpectSameAsLiteral(1.01f, n);
    for (int n : {3000, 3500, 4000, 5000, 7097, 7098, 7099, 7100, 9000})
        ExpectSameAsLiteral(1.05f, n);
}

TEST(SeriesShortcuts, AnswerTheLargestNAtOnceWhereTheTermsShrink)
{
    for (float x : {0.0f, 0.1f, 0.5f, 0.9f, -0.9f}) {
        TermBudget budget(1000, INT32_MAX);  // far below what the literal loop takes
        const float S = SeriesSum(x, INT32_MAX, budget);
        EXPECT_EQ(S, LiteralS(x, 2000)) << x;  // the terms after 2000 are far below a single's gap
    }
}

TEST(SeriesShortcuts, FormTheDenominatorIn64Bits)
{
    // 2k·(2k - 1) for k = 23171 is above 2^31; k odd, so the term is positive.
    EXPECT_EQ(SeriesTerm(1.0f, 23171), 1.0 / (46342.0 * 46341.0));
    EXPECT_EQ(SeriesTerm(1.0f, 23172), -1.0 / (46344.0 * 46343.0));
    EXPECT_EQ(SeriesTerm(1.0f, 2147483647), 1.0 / (4294967294.0 * 4294967293.0));
}

// A running power with no proof: anchored with pow at every 64th term, as
// the sum anchors it, and added unchecked.
float UncheckedRunningSum(float x, int n)
{
    const double x2 = static_cast<double>(x) * x;
    float S = 0;
    double power = 0;
    for (long long k = 1; k <= n; ++k) {
        power = k % 64 == 1 ? std::pow(static_cast<double>(x), static_cast<double>(2 * k)) : power * x2;
        const double den = static_cast<double>(2 * k) * static_cast<double>(2 * k - 1);
        S = static_cast<float>(power * ((k & 1) != 0 ? 1 : -1) / den + S);
    }
    return S;
}

// Where the double sum at term k comes within the running power's error
// bound of a boundary between singles (some exactly onto it), as found by
// bench/calc/boundary_search among five million x near 1.
struct CloseToABoundary {
    float x;
    int k;
};
constexpr CloseToABoundary kWhereTheRunningPowerWouldErr[] = {
    {0x1.00d17p+0f, 2670}, {0x1.0295c6p+0f, 5368}, {0x1.066ec2p+0f, 377}, {0x1.0747bp+0f, 389},
    {0x1.086f5ep+0f, 180},  {0x1.0f057ap+0f, 805},  {0x1.1507f8p+0f, 240}, {0x1.1a484ep+0f, 190}};
constexpr CloseToABoundary kCloseToABoundary[] = {
    {0x1.18a392p+0f, 473}, {0x1.1c924ep+0f, 287}, {0x1.01d522p+0f, 7461}, {0x1.05d6fcp+0f, 653},
    {0x1.01c4c2p+0f, 7320}};

TEST(SeriesShortcuts, CasesExistWhereAnUncheckedRunningPowerChangesTheSum)
{
    for (const auto [x, k] : kWhereTheRunningPowerWouldErr) {
        EXPECT_TRUE(SameSum(UncheckedRunningSum(x, k - 1), LiteralS(x, k - 1))) << x;
        EXPECT_FALSE(SameSum(UncheckedRunningSum(x, k), LiteralS(x, k))) << x;
    }
}

TEST(SeriesShortcuts, AgreeWhereTheDoubleSumComesCloseToARoundingBoundary)
{
    std::vector<CloseToABoundary> cases(std::begin(kWhereTheRunningPowerWouldErr),
                                        std::end(kWhereTheRunningPowerWouldErr));
    cases.insert(cases.end(), std::begin(kCloseToABoundary), std::end(kCloseToABoundary));
    for (const auto [x, k] : cases) {
        for (int n : {k - 1, k, k + 1, k + 31, k + 1000}) {
            ExpectSameAsLiteral(x, n);
            ExpectSameAsLiteral(-x, n);
        }
    }
}

}  // namespace

namespace {

// Counts how the sum was formed: terms from pow told one by one, terms of
// running-power runs, and stretches proved unchanged.
struct HowFormed : TSumWatcher {
    long long single = 0, running = 0, skipped = 0;
    bool final = false;
    bool Added(long long, float) override { return ++single, true; }
    std::size_t AddedRun(long long, std::span<const float> sums) override
    {
        running += static_cast<long long>(sums.size());
        return sums.size();
    }
    void Unchanged(long long from, long long to, float) override { skipped += to - from + 1; }
    void Final(long long, float) override { final = true; }
};

// The cheaper ways are taken where they are proven (a shortcut switched off
// gives the same sums, only slower: this is what notices).
TEST(SeriesShortcuts, TakeTheCheaperWaysWhereTheyAreProven)
{
    HowFormed atOne;
    TermBudget budget(TermBudget::kNoLimit, 100'000);
    EXPECT_EQ(SeriesSum(1.0f, 100'000, budget, atOne), LiteralS(1.0f, 100'000));
    EXPECT_GT(atOne.running, 50 * atOne.single);  // pow once a run of up to 63 terms
    EXPECT_TRUE(atOne.final);                      // and nothing after the stop

    // Just above 1 the terms shrink, then grow again: the stretch between,
    // too small to move S, is proved unchanged, and the growing terms run.
    // The default n: every term from the running power, no power formed.
    HowFormed shortSum;
    TermBudget small(TermBudget::kNoLimit, 10);
    EXPECT_EQ(SeriesSum(0.1f, 10, small, shortSum), LiteralS(0.1f, 10));
    EXPECT_EQ(shortSum.single, 0);
    EXPECT_GT(shortSum.running, 1);
    EXPECT_TRUE(shortSum.final);
    EXPECT_LT(small.Spent(), 10);

    HowFormed aboveOne;
    const float x = std::nextafter(1.0f, 2.0f);
    TermBudget another(TermBudget::kNoLimit, 100'000'000);
    SeriesSum(x, 100'000'000, another, aboveOne);
    EXPECT_GT(aboveOne.skipped, 50'000'000);
    EXPECT_LT(another.Spent(), 50'000'000);
    EXPECT_GT(aboveOne.running, 50 * aboveOne.single);
}

}  // namespace
