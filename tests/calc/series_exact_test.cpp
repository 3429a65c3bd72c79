// SPDX-License-Identifier: GPL-3.0-or-later
// The exact reference against exact rational arithmetic (GMP's mpq): the
// partial sums of small n, and Y where its series converges so fast that a
// few dozen terms pin it down.
#include <gtest/gtest.h>
#include <gmp.h>

#include <climits>
#include <cmath>
#include <vector>

#include "calc/series.h"
#include "calc/series_exact.h"
#include "tests/support/LiteralSeries.h"

namespace {

class Rational {
public:
    Rational() { mpq_init(q_); }
    explicit Rational(double d) : Rational() { mpq_set_d(q_, d); }
    ~Rational() { mpq_clear(q_); }
    Rational(const Rational& other) : Rational() { mpq_set(q_, other.q_); }
    Rational& operator=(const Rational&) = delete;
    mpq_ptr operator*() { return q_; }
    mpq_srcptr operator*() const { return q_; }

private:
    mpq_t q_;
};

// Σ (−1)^(k+1)·x^(2k) / (2k·(2k − 1)), k = 1..n, exactly; and the size of
// term n + 1, which bounds the rest where |x| ≤ 1.
Rational RationalSum(float x, int n, Rational* next = nullptr)
{
    Rational sum, power(1.0), x2(x), term;
    mpq_mul(*x2, *x2, *x2);
    for (int k = 1; k <= n + 1; ++k) {
        mpq_mul(*power, *power, *x2);
        Rational d(static_cast<double>(2 * k) * (2 * k - 1));
        mpq_div(*term, *power, *d);
        if (k == n + 1) {
            if (next != nullptr)
                mpq_set(**next, *term);
            break;
        }
        (k % 2 == 1 ? mpq_add : mpq_sub)(*sum, *sum, *term);
    }
    return sum;
}

// Whether d is a double nearest to every rational within `within` of q.
bool NearestToAll(double d, const Rational& q, const Rational& within)
{
    Rational low, high;
    mpq_sub(*low, *q, *within);
    mpq_add(*high, *q, *within);
    for (const Rational* end : {&low, &high}) {
        Rational here(d), distance, other;
        mpq_sub(*distance, **end, *here);
        mpq_abs(*distance, *distance);
        for (const double neighbour : {std::nextafter(d, -INFINITY), std::nextafter(d, INFINITY)}) {
            Rational n(neighbour);
            mpq_sub(*other, **end, *n);
            mpq_abs(*other, *other);
            if (mpq_cmp(*other, *distance) < 0)
                return false;
        }
    }
    return true;
}

std::vector<float> Xs()
{
    std::vector<float> xs;
    for (int binade = -40; binade <= 2; binade += 3)
        for (float m : {1.0f, 1.37f, 1.9999999f})
            xs.push_back(std::ldexp(m, binade)), xs.push_back(-std::ldexp(m, binade));
    for (float x : {0.1f, 0.5f, 1.0f, -1.0f, 1.5f, std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f)})
        xs.push_back(x);
    return xs;
}

TEST(ExactSum, IsTheNearestDoubleToTheRationalSum)
{
    const Rational none;
    for (const float x : Xs())
        for (const int n : {1, 2, 3, 10, 25}) {
            const TExactValue s = ExactSum(x, n);
            ASSERT_TRUE(s.Certain()) << "x = " << x << ", n = " << n;
            EXPECT_TRUE(NearestToAll(s.Value, RationalSum(x, n), none)) << "x = " << x << ", n = " << n;
        }
}

// Where |x| ≤ 1/2, 60 terms bound the rest of the series below 2^-180·|Y|:
// the rational sum pins Y down.
TEST(ExactY, IsTheNearestDoubleToTheSeriesLimit)
{
    for (const float x : Xs()) {
        if (std::fabs(x) > 0.5f)
            continue;
        Rational rest;
        const Rational limit = RationalSum(x, 60, &rest);
        const TExactValue y = ExactY(x);
        ASSERT_TRUE(y.Certain()) << x;
        EXPECT_TRUE(NearestToAll(y.Value, limit, rest)) << x;
    }
    EXPECT_EQ(ExactY(0.0f).Value, 0.0);
}

// The split of a row's gap: rounding against the rational sum, truncation
// against the series' limit; the single loop's sum as the table forms it.
TEST(SplitGap, SplitsTheGapIntoTruncationAndRounding)
{
    for (const float x : {0.1f, 0.25f, -0.5f, 0.001f, 0.3f})
        for (const int n : {1, 2, 5, 10}) {
            const float single = LiteralS(x, n);
            const TGapSplit split = SplitGap(x, n, single);
            ASSERT_TRUE(split.Truncation.Certain() && split.Rounding.Certain()) << x << ", " << n;
            Rational rest, rounding(static_cast<double>(single)), truncation;
            const Rational sum = RationalSum(x, n);
            mpq_sub(*rounding, *rounding, *sum);
            mpq_abs(*rounding, *rounding);
            EXPECT_TRUE(NearestToAll(split.Rounding.Value, rounding, Rational())) << x << ", " << n;
            const Rational limit = RationalSum(x, 60, &rest);
            mpq_sub(*truncation, *limit, *sum);
            mpq_abs(*truncation, *truncation);
            EXPECT_TRUE(NearestToAll(split.Truncation.Value, truncation, rest)) << x << ", " << n;
        }
}

// Where the sum cannot be formed to its end, it says so with a bound: at
// x = 1 past 2^20 terms the rest is within the next term, some 2^-42.
TEST(ExactSum, ThatIsTooLongIsToldWithinItsBound)
{
    const TExactValue s = ExactSum(1.0f, INT_MAX);
    EXPECT_FALSE(s.Certain());
    EXPECT_LT(s.Error, 1e-12);
    EXPECT_NEAR(s.Value, ExactY(1.0f).Value, 1e-12);
    const TExactValue far = ExactSum(1.5f, INT_MAX);
    EXPECT_TRUE(std::isinf(far.Error));
    EXPECT_TRUE(ExactSum(0.5f, INT_MAX).Certain());  // the rest falls below the rounding at once
    EXPECT_EQ(ExactSum(0.5f, INT_MAX).Value, ExactY(0.5f).Value);
}

}  // namespace

namespace {

// The default table's last x, 1 + 2^-23, from ten additions of the single
// 0,1 rounded each: a + 9·h of the exact singles is 1,00000001490116…
TEST(DriftFromSteps, IsExactFromTheSingles)
{
    float x = 0.1f;
    for (int i = 0; i < 9; ++i)
        x = static_cast<float>(static_cast<double>(x) + 0.1f);
    ASSERT_EQ(x, 1.0f + 0x1p-23f);
    const TExactValue drift = DriftFromSteps(x, 0.1f, 0.1f, 9);
    EXPECT_TRUE(drift.Certain());
    EXPECT_EQ(drift.Value, 1.0430812835693359375e-7);
    EXPECT_EQ(NearestSingleOfSteps(0.1f, 0.1f, 9), 1.0f);  // had no step rounded
    EXPECT_EQ(DriftFromSteps(0.5f, 0.5f, 0.1f, 0).Value, 0.0);
    EXPECT_EQ(DriftFromSteps(-3e38f, -3e38f, 1e-38f, 2).Value, -2.0 * static_cast<double>(1e-38f));  // 2^277 apart
}

}  // namespace

#include "calc/table_split.h"

namespace {

// A table's split is each row's, whatever the number of workers.
TEST(SplitTableGaps, IsEachRowsSplitOnAnyNumberOfWorkers)
{
    const auto table = FormSeriesTable(-2, 2, 0.01f, 10, TFormatSettings{","}, TWorkers{1, nullptr});
    for (const unsigned workers : {1u, 3u}) {
        const auto split = SplitTableGaps(*table, TWorkers{workers, nullptr});
        ASSERT_EQ(split->Truncation.size(), table->Size());
        for (std::size_t i = 0; i < table->Size(); i += 7) {
            const TGapSplit row = SplitGap((*table)[i].X, 10, (*table)[i].S);
            ASSERT_EQ(split->Truncation[i].Value, row.Truncation.Value) << i;
            ASSERT_EQ(split->Rounding[i].Value, row.Rounding.Value) << i;
            ASSERT_TRUE(split->Truncation[i].Certain() && split->Rounding[i].Certain()) << i;
        }
    }
    EXPECT_EQ(SplitTableGaps(*table, TWorkers{2, nullptr}, [] { return true; }), nullptr);
}

}  // namespace

namespace {

// At each k asked for, the exact partial sum: the rational one's nearest double.
TEST(ExactPartialSums, AreTheRationalSumsAtEachK)
{
    const std::vector<long long> ks = {1, 2, 3, 7, 8, 20};
    for (const float x : {0.1f, -0.5f, 1.0f, 1.5f, 1e-10f}) {
        const std::vector<TExactValue> sums = ExactPartialSums(x, ks);
        ASSERT_EQ(sums.size(), ks.size());
        for (std::size_t i = 0; i < ks.size(); ++i) {
            ASSERT_TRUE(sums[i].Certain()) << x << ", k = " << ks[i] << ": " << sums[i].Value << " ± " << sums[i].Error;
            EXPECT_TRUE(NearestToAll(sums[i].Value, RationalSum(x, static_cast<int>(ks[i])), Rational()))
                << x << ", k = " << ks[i];
        }
    }
}

}  // namespace
