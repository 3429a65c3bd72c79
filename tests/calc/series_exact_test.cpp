// SPDX-License-Identifier: GPL-3.0-or-later
// The exact reference against exact rational arithmetic (GMP's mpq): the
// partial sums of small n, and Y where its series converges so fast that a
// few dozen terms pin it down.
#include <gtest/gtest.h>
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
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

// The split of a row's gap: each signed part against exact rationals
// (Y's rounding and the truncation against the series' limit, the rounding
// against the rational sum), the loop's singles as the table forms them.
TEST(SplitGap, SplitsTheGapIntoThreeSignedParts)
{
    for (const float x : {0.1f, 0.25f, -0.5f, 0.001f, 0.3f})
        for (const int n : {1, 2, 5, 10}) {
            const float singleY = EvaluateY(x), singleS = LiteralS(x, n);
            const TGapSplit split = SplitGap(x, n, singleY, singleS);
            ASSERT_TRUE(split.YRounding.Certain() && split.Truncation.Certain() && split.Rounding.Certain())
                << x << ", " << n;
            Rational rest, yRounding(static_cast<double>(singleY)), truncation, rounding;
            const Rational sum = RationalSum(x, n), limit = RationalSum(x, 60, &rest);
            mpq_sub(*yRounding, *yRounding, *limit);
            mpq_sub(*truncation, *limit, *sum);
            mpq_sub(*rounding, *sum, *Rational(static_cast<double>(singleS)));
            EXPECT_TRUE(NearestToAll(split.YRounding.Value, yRounding, rest)) << x << ", " << n;
            EXPECT_TRUE(NearestToAll(split.Truncation.Value, truncation, rest)) << x << ", " << n;
            EXPECT_TRUE(NearestToAll(split.Rounding.Value, rounding, Rational())) << x << ", " << n;
        }
}

// Sums formed other ways, measured from the exact sum and from Y: each
// distance against exact rationals.
TEST(DistancesFromExact, AreTheRationalDistances)
{
    for (const float x : {0.1f, -0.5f, 0.3f})
        for (const int n : {1, 5, 10}) {
            const std::vector<double> sums = {LiteralS(x, n), 0.0, -1.5, std::nextafter(LiteralS(x, n), 1.0f)};
            const std::vector<TDistances> distances = DistancesFromExact(x, n, sums);
            ASSERT_EQ(distances.size(), sums.size());
            Rational rest;
            const Rational sum = RationalSum(x, n), limit = RationalSum(x, 60, &rest);
            for (std::size_t i = 0; i < sums.size(); ++i) {
                ASSERT_TRUE(distances[i].FromSum.Certain() && distances[i].FromY.Certain()) << x << ", " << n;
                Rational fromSum, fromY;
                mpq_sub(*fromSum, *sum, *Rational(sums[i]));
                mpq_sub(*fromY, *limit, *Rational(sums[i]));
                EXPECT_TRUE(NearestToAll(distances[i].FromSum.Value, fromSum, Rational()))
                    << x << ", " << n << ", " << i;
                EXPECT_TRUE(NearestToAll(distances[i].FromY.Value, fromY, rest)) << x << ", " << n << ", " << i;
            }
        }
}

// A single sum that is not a number (∞ − ∞ once the terms overflow, x = 3)
// is told at once: no precision makes its distance more of a number.
TEST(SplitGap, OfASumThatIsNotANumberIsToldAtOnce)
{
    const float S = LiteralS(3, 400);
    ASSERT_TRUE(std::isnan(S));
    const TGapSplit split = SplitGap(3, 400, EvaluateY(3), S);
    EXPECT_TRUE(split.Rounding.Certain());
    EXPECT_TRUE(std::isnan(split.Rounding.Value));
}

// Rows across every binade, and x near 1: the three parts add up to the
// table's gap Y_single − S_single, to within their three roundings.
TEST(SplitGap, PartsAddUpToTheTablesGap)
{
    std::vector<float> xs = Xs();
    for (int k = 0; k <= 512; k += 37)
        xs.push_back(1.0f - static_cast<float>(k) * 0x1p-24f);
    for (const float x : xs)
        for (const int n : {1, 10, 300, 5000}) {
            const float singleY = EvaluateY(x), singleS = LiteralS(x, n);
            if (!std::isfinite(singleS))
                continue;
            const TGapSplit split = SplitGap(x, n, singleY, singleS);
            const double parts[] = {split.YRounding.Value, split.Truncation.Value, split.Rounding.Value};
            Rational total, gap(static_cast<double>(singleY)), slack;
            mpq_sub(*gap, *gap, *Rational(static_cast<double>(singleS)));
            for (const double part : parts) {
                mpq_add(*total, *total, *Rational(part));
                // A double's rounding is within half its ulp: 2^-53 of it, and the
                // smallest subnormal's half.
                mpq_add(*slack, *slack, *Rational(std::fabs(part) * 0x1p-53 + 0x1p-1074));
            }
            mpq_sub(*total, *total, *gap);
            mpq_abs(*total, *total);
            EXPECT_LE(mpq_cmp(*total, *slack), 0) << "x = " << x << ", n = " << n;
        }
}

// The tail of the series at x = 1 in closed form (an independent check of
// the accelerated one): R(n) = Σ_{k>n} (−1)^(k+1)(1/(2k − 1) − 1/(2k)) =
// (−1)^n·(β(n + ½) − β(n + 1))/2, β(s) = Σ_j (−1)^j/(s + j) = (ψ((s + 1)/2) − ψ(s/2))/2,
// ψ the digamma function; Y(1) = π/4 − ln(2)/2.
class ClosedForm {
public:
    explicit ClosedForm(long long n)
    {
        mpfr_inits2(kBits, y_, tail_, a_, b_, static_cast<mpfr_ptr>(nullptr));
        Beta(static_cast<double>(n) + 0.5, a_);
        Beta(static_cast<double>(n) + 1, b_);
        mpfr_sub(tail_, a_, b_, MPFR_RNDN);
        mpfr_div_2ui(tail_, tail_, 1, MPFR_RNDN);
        if (n % 2 == 1)
            mpfr_neg(tail_, tail_, MPFR_RNDN);
        mpfr_const_pi(y_, MPFR_RNDN);
        mpfr_div_2ui(y_, y_, 2, MPFR_RNDN);
        mpfr_const_log2(a_, MPFR_RNDN);
        mpfr_div_2ui(a_, a_, 1, MPFR_RNDN);
        mpfr_sub(y_, y_, a_, MPFR_RNDN);
    }
    ~ClosedForm() { mpfr_clears(y_, tail_, a_, b_, static_cast<mpfr_ptr>(nullptr)); }
    double Tail() const { return mpfr_get_d(tail_, MPFR_RNDN); }
    double Sum()
    {
        mpfr_sub(a_, y_, tail_, MPFR_RNDN);
        return mpfr_get_d(a_, MPFR_RNDN);
    }

private:
    static constexpr mpfr_prec_t kBits = 400;
    void Beta(double s, mpfr_ptr out)
    {
        mpfr_t half;
        mpfr_init2(half, kBits);
        mpfr_set_d(half, (s + 1) / 2, MPFR_RNDN);  // exact: s is a half-integer below 2^32
        mpfr_digamma(out, half, MPFR_RNDN);
        mpfr_set_d(half, s / 2, MPFR_RNDN);
        mpfr_digamma(half, half, MPFR_RNDN);
        mpfr_sub(out, out, half, MPFR_RNDN);
        mpfr_div_2ui(out, out, 1, MPFR_RNDN);
        mpfr_clear(half);
    }
    mpfr_t y_, tail_, a_, b_;
};

// Past the terms formed one by one the sum is Y less its tail: at x = 1,
// up to the largest n, the nearest double of the closed form, and so is
// the truncation; x = 1.5, whose terms grow, is not told.
TEST(ExactSum, PastTheTermsFormedOneByOneIsYLessItsTail)
{
    for (const long long n : {4097LL, 4098LL, 100000LL, (1LL << 20) + 1, 999999999LL, 2147483647LL}) {
        ClosedForm truth(n);
        const TExactValue s = ExactSum(1.0f, n);
        ASSERT_TRUE(s.Certain()) << n;
        EXPECT_EQ(s.Value, truth.Sum()) << n;
        const TGapSplit split =
            SplitGap(1.0f, static_cast<int>(std::min<long long>(n, INT_MAX)), EvaluateY(1), EvaluateS(1, 4096));
        ASSERT_TRUE(split.Truncation.Certain()) << n;
        EXPECT_EQ(split.Truncation.Value, truth.Tail()) << n;
    }
    EXPECT_NEAR(SplitGap(1.0f, INT_MAX, EvaluateY(1), EvaluateS(1, 4096)).Truncation.Value, -2.7105e-20,
                1e-24);  // n odd: S(n) above Y
    EXPECT_TRUE(std::isinf(ExactSum(1.5f, INT_MAX).Error));
    EXPECT_EQ(ExactSum(0.5f, INT_MAX).Value, ExactY(0.5f).Value);
}

// The rounding the single sum has gathered by each k, and the truncation
// there: against exact rationals for few terms, against the closed form
// at x = 1 past the terms formed one by one.
TEST(SplitPartialSums, AreTheDistancesAtEachK)
{
    const std::vector<long long> ks = {1, 2, 3, 10, 25};
    for (const float x : {0.1f, -0.5f, 0.25f}) {
        std::vector<float> singles;
        for (const long long k : ks)
            singles.push_back(LiteralS(x, static_cast<int>(k)));
        const std::vector<TPartialSplit> splits = SplitPartialSums(x, ks, singles);
        ASSERT_EQ(splits.size(), ks.size());
        Rational rest;
        const Rational limit = RationalSum(x, 60, &rest);
        for (std::size_t i = 0; i < ks.size(); ++i) {
            ASSERT_TRUE(splits[i].Rounding.Certain() && splits[i].Truncation.Certain()) << x << ", " << ks[i];
            const Rational sum = RationalSum(x, static_cast<int>(ks[i]));
            Rational rounding(static_cast<double>(singles[i])), truncation;
            mpq_sub(*rounding, *rounding, *sum);
            mpq_abs(*rounding, *rounding);
            mpq_sub(*truncation, *limit, *sum);
            mpq_abs(*truncation, *truncation);
            EXPECT_TRUE(NearestToAll(splits[i].Rounding.Value, rounding, Rational())) << x << ", " << ks[i];
            EXPECT_TRUE(NearestToAll(splits[i].Truncation.Value, truncation, rest)) << x << ", " << ks[i];
        }
    }
    const std::vector<long long> far = {4097, 100000, 2147483647};
    const std::vector<TPartialSplit> atOne = SplitPartialSums(1, far, {0.4388249f, 0.4388249f, 0.4388249f});
    for (std::size_t i = 0; i < far.size(); ++i)
        EXPECT_EQ(atOne[i].Truncation.Value, std::fabs(ClosedForm(far[i]).Tail())) << far[i];
    EXPECT_TRUE(std::isinf(SplitPartialSums(1.5f, {(1 << 20) + 1}, {1e30f})[0].Rounding.Error));
}

// Near 1, where the terms shrink slowest, the tail's sum against the
// terms summed one by one (MPFR at 192 bits, within 2^-160 of the sum):
// at n = 2^20 + 1 and a few n past the terms formed one by one.
TEST(ExactSum, PastTheTermsFormedOneByOneIsTheSumOfTheTerms)
{
    for (const int k : {0, 1, 2, 100, 512})
        for (const long long n : {4097LL, 5000LL, (1LL << 20) + 1}) {
            const float x = 1.0f - static_cast<float>(k) * 0x1p-24f;
            mpfr_t sum, power, term, x2;
            mpfr_inits2(192, sum, power, term, x2, static_cast<mpfr_ptr>(nullptr));
            mpfr_set_flt(x2, x, MPFR_RNDN);
            mpfr_sqr(x2, x2, MPFR_RNDN);
            mpfr_set_ui(power, 1, MPFR_RNDN);
            mpfr_set_zero(sum, 1);
            for (long long j = 1; j <= n; ++j) {
                mpfr_mul(power, power, x2, MPFR_RNDN);
                mpfr_div_d(term, power, static_cast<double>(2 * j) * static_cast<double>(2 * j - 1), MPFR_RNDN);
                (j % 2 == 1 ? mpfr_add : mpfr_sub)(sum, sum, term, MPFR_RNDN);
            }
            const double truth = mpfr_get_d(sum, MPFR_RNDN);
            mpfr_clears(sum, power, term, x2, static_cast<mpfr_ptr>(nullptr));
            const TExactValue s = ExactSum(x, n);
            ASSERT_TRUE(s.Certain()) << k << ", " << n;
            EXPECT_EQ(s.Value, truth) << "x = 1 - " << k << " ulp, n = " << n;
        }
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
            const TGapSplit row = SplitGap((*table)[i].X, 10, (*table)[i].Y, (*table)[i].S);
            ASSERT_EQ(split->Truncation[i].Value, std::fabs(row.Truncation.Value)) << i;
            ASSERT_EQ(split->Rounding[i].Value, std::fabs(row.Rounding.Value)) << i;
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
    // Past the terms formed one by one, at x = 1: the closed form's.
    const std::vector<long long> far = {4095, 4096, 4097, 100'000, 1'000'000, 2'147'483'647};
    const std::vector<TExactValue> atOne = ExactPartialSums(1, far);
    ASSERT_EQ(atOne.size(), far.size());
    for (std::size_t i = 0; i < far.size(); ++i) {
        ASSERT_TRUE(atOne[i].Certain()) << far[i];
        EXPECT_EQ(atOne[i].Value, ClosedForm(far[i]).Sum()) << far[i];
    }
}

}  // namespace
