// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <hwy/highway.h>
#include <hwy/targets.h>

#include "calc/double_sum_lanes.h"
#include "calc/lane_targets.h"
#include "calc/series.h"
#include "calc/series_lanes.h"
#include "calc/series_running_terms.h"
#include "calc/series_table.h"
#include "calc/y_lanes.h"
#include "tests/support/LiteralSeries.h"
#include "tests/support/SameStatistics.h"

namespace {

// Every target this processor runs and the library was built for, each
// forced in turn, with the lanes of double it should give.
struct TTarget {
    std::int64_t bits;
    std::string name;
};

std::vector<TTarget> Targets()
{
    std::vector<TTarget> targets;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets())
        targets.push_back({target, hwy::TargetName(target)});
    return targets;
}

class ForcedTarget {
public:
    explicit ForcedTarget(std::int64_t target) { ForceLaneTargets(target); }
    ~ForcedTarget() { ForceLaneTargets(0); }
};

std::size_t LanesOf(const std::string& target)
{
    static const std::map<std::string, std::size_t> lanes = {
        {"AVX3_DL", 8}, {"AVX3", 8}, {"AVX2", 4}, {"SSE4", 2}, {"SSSE3", 2}, {"EMU128", 2}, {"SCALAR", 1}};
    const auto found = lanes.find(target);
    return found == lanes.end() ? 0 : found->second;
}

// x of every binade of singles in both signs, the subnormals, zeros and
// the values no sum can use; x around 1, where runs are longest; x whose
// one-sum run ends at a double sum too close to a boundary between
// singles (found by a search among random x); and random x.
std::vector<float> SweptXs()
{
    std::vector<float> xs = {0.0f, -0.0f, std::numeric_limits<float>::infinity(), std::nanf(""), 0x1p-149f, 0x1p-140f};
    for (int e = -149; e <= 127; ++e)
        for (const float m : {1.0f, 1.2345678f, 1.5f, 1.9999999f})
            xs.push_back(std::ldexp(m, e));
    for (float x = 1.0f, below = 1.0f; xs.size() % 64 != 0 || below > 0.9999f;) {
        below = std::nextafter(below, 0.0f);
        x = std::nextafter(x, 2.0f);
        xs.insert(xs.end(), {below, x});
    }
    for (const float x : {-0x1.6f4508p+0f, 0x1.d32fap+0f, 0x1.38e4p+0f, -0x1.6e7d9cp+0f, 0x1.25b64p+0f,
                          -0x1.2cfa24p+0f, -0x1.7193p+0f, -0x1.d2e664p+0f, -0x1.d97a4p-1f, -0x1.128facp+0f})
        xs.push_back(x);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> uniform(-2.5f, 2.5f);
    for (int i = 0; i < 20'000; ++i)
        xs.push_back(uniform(random));
    const std::size_t positive = xs.size();
    for (std::size_t i = 0; i < positive; ++i)
        xs.push_back(-xs[i]);
    return xs;
}

struct TakesAll {
    std::size_t AddedRun(long long, std::span<const float> sums) { return sums.size(); }
};

TFirstRun OneSumRun(float x, long long last)
{
    TakesAll all;
    float S = 0;
    const TRun run = AddRunningTerms(x, 1.0, 1, last, S, all);
    return {S, static_cast<int>(run.Added), run.Small};
}

// Some x in each of the searched cases end their one-sum runs early; the
// sweep must hold some of them, or it proves little about where lanes end.
TEST(SumLanes, AddWhatTheOneSumRunAddsOnEveryTarget)
{
    const std::vector<float> xs = SweptXs();
    std::size_t endedByTheCheck = 0;
    for (const float x : xs) {
        const TFirstRun one = OneSumRun(x, 63);
        endedByTheCheck += !one.Small && one.Added < 63 && std::fabs(one.S) < 0x1p100f && one.S != 0;
    }
    EXPECT_GE(endedByTheCheck, 10u);
    for (const TTarget& target : Targets()) {
        ForcedTarget forced(target.bits);
        if (const std::size_t lanes = LanesOf(target.name); lanes != 0) {
            EXPECT_EQ(SumLanes(), lanes) << target.name;
        }
        for (const long long last : {0LL, 1LL, 2LL, 10LL, 63LL, 1000LL}) {
            std::vector<TFirstRun> runs(xs.size());
            AddFirstRuns(xs, last, runs);
            std::size_t differ = 0;
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const TFirstRun one = OneSumRun(xs[i], last);
                const bool same = SameSum(runs[i].S, one.S) && runs[i].Added == one.Added && runs[i].Small == one.Small;
                if (!same && ++differ <= 5)
                    ADD_FAILURE() << target.name << " last " << last << " x " << xs[i] << ": " << runs[i].S << " after "
                                  << runs[i].Added << " against " << one.S << " after " << one.Added;
            }
            EXPECT_EQ(differ, 0u) << target.name << " last " << last;
        }
    }
}

// On every target, each y that `evaluate` gives is EvaluateY's, bit for bit.
template <class Evaluate>
void ExpectEvaluateYsOnEveryTarget(const std::vector<float>& xs, Evaluate evaluate)
{
    for (const TTarget& target : Targets()) {
        ForcedTarget forced(target.bits);
        std::vector<float> ys(xs.size());
        evaluate(xs, ys);
        std::size_t differ = 0;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const float Y = EvaluateY(xs[i]);
            if (!SameSum(ys[i], Y) && ++differ <= 5)
                ADD_FAILURE() << target.name << " x " << xs[i] << ": " << ys[i] << " against " << Y;
        }
        EXPECT_EQ(differ, 0u) << target.name;
    }
}

// Y of every binade and of many x near where Y' (in double) comes close to
// a boundary between singles: the x that SLEEF's atan and log would round
// differently must be taken by the C library's.
TEST(YLanes, GiveEvaluateYsSinglesOnEveryTarget)
{
    std::vector<float> xs = SweptXs();
    std::mt19937 random(11);
    for (const float width : {1e-3f, 1.0f, 1e3f, 1e19f}) {
        std::uniform_real_distribution<float> uniform(-width, width);
        for (int i = 0; i < 50'000; ++i)
            xs.push_back(uniform(random));
    }
    ExpectEvaluateYsOnEveryTarget(xs, EvaluateYs);
}

// Lanes whose Y' is moved a sixteenth of a single's gap, as a library that
// far off would move it, cannot prove one Y in eight or so: each of those
// must be EvaluateY's own, and every other still rounds to it.
TEST(YLanes, AMovedLaneThatCannotProveItsYFallsBack)
{
    constexpr double kSkew = 0x1p-28;
    std::vector<float> xs;
    std::mt19937 random(12);
    for (const float width : {1e-3f, 1.0f, 1e3f}) {
        std::uniform_real_distribution<float> uniform(-width, width);
        for (int i = 0; i < 50'000; ++i)
            xs.push_back(uniform(random));
    }
    // Moved that far, this many would round to another single.
    std::size_t moved = 0;
    for (const float x : xs) {
        const double X = x, Y = std::atan(X) * X - std::log(std::sqrt(X * X + 1));
        moved += static_cast<float>(Y + kSkew * std::fabs(Y)) != static_cast<float>(Y);
    }
    ASSERT_GT(moved, xs.size() / 40);
    ExpectEvaluateYsOnEveryTarget(xs, [](std::span<const float> x, std::span<float> y) { EvaluateYsSkewed(x, y, kSkew); });
}

// Whole tables on every target against the literal loop, bit for bit:
// x stepped one by one, Y, and S term after term.
TEST(SumLanes, GiveTheLiteralTablesOnEveryTarget)
{
    const struct {
        float a, b, h;
        int n;
    } tables[] = {
        {-1, 1, 0.001f, 10},             // the default shape, many blocks
        {-0.0f, 0.01f, 0.001f, 4},       // from -0
        {-2e-23f, 2e-23f, 1e-24f, 6},    // tiny x: sums of zeros of either sign
        {-2.1f, 2.1f, 0.0137f, 63},      // growing terms, one run to the end
        {0.99f, 1.01f, 0.0001f, 200},    // past the first run
        {-4e4f, 4e4f, 3.3f, 3},          // values written in scientific form
        {-5, 5, 0.01f, 100},             // infinite and undefined sums
    };
    for (const TTarget& target : Targets()) {
        ForcedTarget forced(target.bits);
        for (const auto& t : tables) {
            const auto table = FormSeriesTable(t.a, t.b, t.h, t.n, kCommaSettings, {3, nullptr});
            std::size_t row = 0, differ = 0;
            std::vector<TRowValues> literal;
            std::array<TWidestValues, kTableColumns> widest;
            for (std::size_t col = 0; col < kTableColumns; ++col)
                widest[col] = TWidestValues(kTabColumnFormats[col].Precision);
            for (float x = t.a; static_cast<double>(t.b) + t.h > x; x = t.h + x, ++row) {
                ASSERT_LT(row, table->Size()) << target.name;
                const TTableRow got = (*table)[row];
                const float S = LiteralS(x, t.n), Y = EvaluateY(x);
                literal.push_back({Y, S});
                for (std::size_t col = 0; col < kTableColumns; ++col)
                    widest[col].Take(ColumnValues({x, Y, S})[col]);
                const bool same = SameSum(got.X, x) && SameSum(got.Y, Y) && SameSum(got.S, S);
                if (!same && ++differ <= 5)
                    ADD_FAILURE() << target.name << " a " << t.a << " row " << row << " x " << x << ": S " << got.S
                                  << " against " << S;
            }
            EXPECT_EQ(row, table->Size()) << target.name;
            EXPECT_EQ(differ, 0u) << target.name << " a " << t.a;
            const std::string where = target.name + " a " + std::to_string(t.a);
            ExpectSameStatistics(table->Statistics(), Measure(literal), where);
            for (int col = 0; col < TSeriesTable::kColumns; ++col)
                EXPECT_EQ(table->Widest(col).Candidates(), widest[static_cast<std::size_t>(col)].Candidates()) << where;
        }
    }
}

// The double sum's lanes: each running power divided as one term at a time
// divides it, tails of every length included; and a stretch's first term
// not proven, a tie between two doubles among proven ones, found alike by
// every width.
TEST(DoubleSumLanes, DivideAndFindTheUnprovenTermOnEveryTarget)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> powers(70);
    for (double& p : powers)
        p = uniform(random);
    // Terms far below S = 1, each a proven one, but for a tie at 37:
    // 1 + 2^-53 lies halfway between 1 and the next double up.
    std::vector<double> terms(64), sums(65, 1.0);
    for (std::size_t i = 0; i < terms.size(); ++i) {
        terms[i] = i == 37 ? 0x1p-53 : (i % 2 == 0 ? 0x1p-70 : -0x1p-70);
        sums[i + 1] = terms[i] + sums[i];
    }
    for (const TTarget& target : Targets()) {
        ForcedTarget forced(target.bits);
        for (const long long k : {2LL, 4097LL, 2'147'483'583LL})
            for (const std::size_t count : {0u, 1u, 3u, 5u, 8u, 63u, 70u}) {
                std::vector<double> divided(powers.begin(), powers.begin() + count);
                const double largest = DivideIntoTerms(divided, k);
                double expected = 0;
                for (std::size_t j = 0; j < count; ++j) {
                    const double twoK = 2.0 * static_cast<double>(k + static_cast<long long>(j));
                    const double term = powers[j] / (twoK * (twoK - 1));
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(divided[j]), std::bit_cast<std::uint64_t>(term))
                        << target.name << " k " << k << " count " << count << " at " << j;
                    expected = std::max(expected, std::fabs(term));
                }
                EXPECT_EQ(largest, expected) << target.name << " k " << k << " count " << count;
            }
        for (const std::size_t count : {0u, 5u, 37u, 38u, 64u})
            EXPECT_EQ(FirstUnprovenTerm(std::span(terms).first(count), std::span(sums).first(count + 1)),
                      std::min<std::size_t>(count, 37))
                << target.name << " count " << count;
    }
}

}  // namespace
