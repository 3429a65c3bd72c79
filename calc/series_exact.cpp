// SPDX-License-Identifier: GPL-3.0-or-later
// Each value is formed as an interval: a midpoint at p bits and a bound on
// its distance from the real value, rounded up. MPFR rounds every
// operation correctly, so one operation at p bits errs by at most
// u = 2^-p of its result:
//  - Y: atan(x)·x errs by at most 3u·|t| (two roundings, and the first
//    carried through the product), ½·log1p(x²) by u·|L| (x² is exact: 24
//    by 24 bits), the difference by u·|Y|.
//  - The sum of few terms: x² is exact; the power x^(2k), formed by k
//    products, errs by at most (k + 1)u relative, the term after two
//    divisions by (k + 3)u, and each addition by u·|S_k|. For |x| ≤ 1 the
//    terms alternate and shrink, so that the sum of all terms past k lies
//    within the next one, which is at most x²·|t_k|.
//  - The sum of many terms, |x| ≤ 1: S(n) = Y − R(n), R(n) the tail
//    Σ_{k>n} (−1)^(k+1)·a_k. Its terms c_j = a_(n+1+j) are moments of a
//    positive measure on [0, 1]: 1/(2m(2m − 1)) = ∫₀¹ t^(2m−2)(1 − t) dt, so
//    c_j = ∫₀¹ (x²t²)^j · x^(2n+2)·t^(2n)·(1 − t) dt, and x²t² ≤ 1. For such
//    an alternating sum the acceleration of Cohen, Rodriguez Villegas and
//    Zagier (Experimental Mathematics 9, 2000, Algorithm 1 and
//    Proposition 1) with m terms errs by at most 2c₀/(3 + √8)^m; m is
//    chosen so that this is at most c₀·u. Its rounding is bounded as it
//    runs, each weight's error carried into the next.
// The nearest double is certain when both ends of the interval round to
// the same double (rounding to nearest never decreases); else p doubles.
#include "calc/series_exact.h"

#include <mpfr.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

// MPFR keeps caches for each thread (constants, atan's tables) that it
// frees only when asked: a thread that formed exact values frees its own
// as it ends, however it ends. Touched by every entry below.
struct TThreadCaches {
    ~TThreadCaches() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};
thread_local TThreadCaches threadCaches;

void FreedAtThreadEnd()
{
    (void)&threadCaches;  // odr-used: made, and so destroyed, in this thread
}

constexpr mpfr_prec_t kFirstBits = 128;
constexpr mpfr_prec_t kMostBits = 1 << 13;
constexpr mpfr_prec_t kBoundBits = 64;  // the error bounds: a few digits are plenty
constexpr long long kTermsOneByOne = 4096;  // past them, the tail's few dozen terms are quicker
constexpr double kNotFormed = std::numeric_limits<double>::infinity();  // an error bound: no value at all

// An MPFR number that frees itself.
class Real {
public:
    explicit Real(mpfr_prec_t bits) { mpfr_init2(v_, bits); }
    ~Real() { mpfr_clear(v_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr operator*() { return v_; }
    mpfr_srcptr operator*() const { return v_; }

private:
    mpfr_t v_;
};

// A real value lies within Error of Mid.
struct Interval {
    explicit Interval(mpfr_prec_t bits) : Mid(bits), Error(kBoundBits) { mpfr_set_zero(*Error, 1); }
    Real Mid;
    Real Error;
    bool Capped = false;  // formed only in part: more precision does not help
};

// error += u·factor·|value|, rounded up.
void AddRounding(Real& error, mpfr_srcptr value, double factor, mpfr_prec_t bits)
{
    Real part(kBoundBits);
    mpfr_abs(*part, value, MPFR_RNDU);
    mpfr_mul_d(*part, *part, factor, MPFR_RNDU);
    mpfr_mul_2si(*part, *part, -static_cast<long>(bits), MPFR_RNDU);
    mpfr_add(*error, *error, *part, MPFR_RNDU);
}

void AddError(Interval& out, mpfr_srcptr value, double factor, mpfr_prec_t bits)
{
    AddRounding(out.Error, value, factor, bits);
}

// The nearest double where both ends of the interval round to it; else the
// midpoint's double, within the interval's bound grown by that rounding.
// Both ends rounding to a zero, of either sign, tell the double 0: its
// sign is unknown, and 0 is what it is told as. No precision settles NaN
// better: it is told at once.
TExactValue Settle(const Interval& in)
{
    const double mid = mpfr_get_d(*in.Mid, MPFR_RNDN);
    if (mpfr_zero_p(*in.Error) || mpfr_nan_p(*in.Mid))  // NaN: a distance from a sum that is not a number
        return {mid, 0};
    const mpfr_prec_t bits = mpfr_get_prec(*in.Mid) + kBoundBits;
    Real low(bits), high(bits);
    mpfr_sub(*low, *in.Mid, *in.Error, MPFR_RNDD);
    mpfr_add(*high, *in.Mid, *in.Error, MPFR_RNDU);
    const double lowD = mpfr_get_d(*low, MPFR_RNDN);
    const double highD = mpfr_get_d(*high, MPFR_RNDN);
    if (lowD == highD)
        return {lowD == 0 ? 0.0 : lowD, 0};
    Real error(kBoundBits);
    mpfr_sub_d(*error, *in.Mid, mid, MPFR_RNDU);
    mpfr_abs(*error, *error, MPFR_RNDU);
    mpfr_add(*error, *error, *in.Error, MPFR_RNDU);
    const double bound = mpfr_get_d(*error, MPFR_RNDU);
    return {mid, bound > 0 ? bound : std::numeric_limits<double>::denorm_min()};
}

void FormY(float x, Interval& y, mpfr_prec_t bits)
{
    Real X(bits), t(bits), L(bits);
    mpfr_set_flt(*X, x, MPFR_RNDN);
    mpfr_atan(*t, *X, MPFR_RNDN);
    mpfr_mul(*t, *t, *X, MPFR_RNDN);
    mpfr_sqr(*L, *X, MPFR_RNDN);  // exact
    mpfr_log1p(*L, *L, MPFR_RNDN);
    mpfr_div_2ui(*L, *L, 1, MPFR_RNDN);
    mpfr_sub(*y.Mid, *t, *L, MPFR_RNDN);
    AddError(y, *t, 3, bits);
    AddError(y, *L, 1, bits);
    AddError(y, *y.Mid, 1, bits);
}

// The sum term by term, each term from the power of the one before, with
// its error.
class TRunningSum {
public:
    TRunningSum(float x, mpfr_prec_t bits) : x2_(bits), power_(bits), term_(bits), sum_(bits), bits_(bits)
    {
        mpfr_set_flt(*x2_, x, MPFR_RNDN);
        mpfr_sqr(*x2_, *x2_, MPFR_RNDN);  // exact
        mpfr_set_ui(*power_, 1, MPFR_RNDN);
        mpfr_set_zero(*sum_.Mid, 1);
    }

    // S(k), for k no less than the last asked for.
    const Interval& To(long long k)
    {
        while (k_ < k)
            Add(++k_);
        return sum_;
    }
    mpfr_srcptr X2() const { return *x2_; }
    mpfr_srcptr LastTerm() const { return *term_; }  // |a_k| of the last k added

private:
    void Add(long long k)
    {
        mpfr_mul(*power_, *power_, *x2_, MPFR_RNDN);
        mpfr_div_ui(*term_, *power_, static_cast<unsigned long>(2 * k), MPFR_RNDN);
        mpfr_div_ui(*term_, *term_, static_cast<unsigned long>(2 * k - 1), MPFR_RNDN);
        (k % 2 == 1 ? mpfr_add : mpfr_sub)(*sum_.Mid, *sum_.Mid, *term_, MPFR_RNDN);
        AddError(sum_, *term_, static_cast<double>(k + 3), bits_);
        AddError(sum_, *sum_.Mid, 1, bits_);
    }

    Real x2_, power_, term_;
    Interval sum_;
    mpfr_prec_t bits_;
    long long k_ = 0;
};

// out = in.
void Copy(const Interval& in, Interval& out)
{
    mpfr_set(*out.Mid, *in.Mid, MPFR_RNDN);
    mpfr_set(*out.Error, *in.Error, MPFR_RNDU);
    out.Capped = in.Capped;
}

// The tail R(n) = Σ_{k>n} (−1)^(k+1)·x^(2k)/(2k(2k − 1)) for |x| ≤ 1, by
// the acceleration above: d = cosh(m·arcosh 3), b₀ = −1, c = −d, and for
// j = 0..m − 1: c = b_j − c, s += c·c_j, b_(j+1) = b_j·(j + m)(j − m)/((j + ½)(j + 1));
// the alternating sum is s/d. Every bound below is rounded up.
void FormTail(float x, long long n, Interval& tail, mpfr_prec_t bits)
{
    const auto m = static_cast<unsigned long>(bits / 2.5) + 2;  // log2(3 + √8) > 2.54
    Real x2(bits), c0(bits), cj(bits), d(bits), b(bits), c(bits), s(bits), product(bits);
    Real cError(kBoundBits), sError(kBoundBits), part(kBoundBits);
    mpfr_set_flt(*x2, x, MPFR_RNDN);
    mpfr_sqr(*x2, *x2, MPFR_RNDN);  // exact
    // c₀ = x^(2n+2)/((2n + 2)(2n + 1)): three roundings.
    // (The factors are whole numbers below 2^33, exact as doubles where a
    // long has 32 bits.)
    const auto twoM1 = 2 * static_cast<double>(n + 1);
    mpfr_pow_ui(*c0, *x2, static_cast<unsigned long>(n + 1), MPFR_RNDN);
    mpfr_div_d(*c0, *c0, twoM1, MPFR_RNDN);
    mpfr_div_d(*c0, *c0, twoM1 - 1, MPFR_RNDN);
    // d from 3 + √8 (three roundings) to its m-th power and (d + 1/d)/2:
    // within (m + 6)u of itself, an error every weight c carries.
    mpfr_sqrt_ui(*d, 8, MPFR_RNDN);
    mpfr_add_ui(*d, *d, 3, MPFR_RNDN);
    mpfr_pow_ui(*d, *d, m, MPFR_RNDN);
    mpfr_ui_div(*product, 1, *d, MPFR_RNDN);
    mpfr_add(*d, *d, *product, MPFR_RNDN);
    mpfr_div_2ui(*d, *d, 1, MPFR_RNDN);
    mpfr_set_zero(*cError, 1);
    AddRounding(cError, *d, 3.0 * m + 8, bits);
    mpfr_set_si(*b, -1, MPFR_RNDN);
    mpfr_neg(*c, *d, MPFR_RNDN);
    mpfr_set_zero(*s, 1);
    mpfr_set_zero(*sError, 1);
    mpfr_set(*cj, *c0, MPFR_RNDN);
    for (unsigned long j = 0; j < m; ++j) {
        if (j > 0) {  // c_j = c_(j−1)·x²·(2m' − 2)(2m' − 3)/(2m'(2m' − 1)), m' = n + 1 + j: within (5j + 3)u
            const double twoMj = 2 * static_cast<double>(n + 1 + static_cast<long long>(j));
            mpfr_mul(*cj, *cj, *x2, MPFR_RNDN);
            mpfr_mul_d(*cj, *cj, twoMj - 2, MPFR_RNDN);
            mpfr_mul_d(*cj, *cj, twoMj - 3, MPFR_RNDN);
            mpfr_div_d(*cj, *cj, twoMj, MPFR_RNDN);
            mpfr_div_d(*cj, *cj, twoMj - 1, MPFR_RNDN);
        }
        // c = b_j − c: b_j within 4j·u of itself.
        mpfr_sub(*c, *b, *c, MPFR_RNDN);
        AddRounding(cError, *b, 4.0 * j + 1, bits);
        AddRounding(cError, *c, 1, bits);
        // s += c·c_j: c's error times c_j, c_j's and the product's roundings, the sum's.
        mpfr_mul(*product, *c, *cj, MPFR_RNDN);
        mpfr_add(*s, *s, *product, MPFR_RNDN);
        mpfr_mul(*part, *cError, *cj, MPFR_RNDU);
        mpfr_add(*sError, *sError, *part, MPFR_RNDU);
        AddRounding(sError, *product, 5.0 * j + 5, bits);
        AddRounding(sError, *s, 1, bits);
        // b_(j+1) = −b_j·(m + j)(m − j)·2/((2j + 1)(j + 1)): four roundings.
        mpfr_mul_ui(*b, *b, m + j, MPFR_RNDN);
        mpfr_mul_ui(*b, *b, 2 * (m - j), MPFR_RNDN);
        mpfr_div_ui(*b, *b, 2 * j + 1, MPFR_RNDN);
        mpfr_div_ui(*b, *b, j + 1, MPFR_RNDN);
        mpfr_neg(*b, *b, MPFR_RNDN);
    }
    // R(n) = (−1)^n·s/d: s's error over d, d's own (m + 6)u of s/d, the
    // division's u, and the acceleration's c₀·u.
    mpfr_div(*tail.Mid, *s, *d, MPFR_RNDN);
    if (n % 2 == 1)
        mpfr_neg(*tail.Mid, *tail.Mid, MPFR_RNDN);
    mpfr_abs(*part, *d, MPFR_RNDD);
    mpfr_div(*tail.Error, *sError, *part, MPFR_RNDU);
    AddError(tail, *tail.Mid, static_cast<double>(m + 8), bits);
    AddError(tail, *c0, 2, bits);
}

// S(n) term by term: at most `termsAtMost` of them.
void FormTerms(float x, long long n, long long termsAtMost, Interval& sum, mpfr_prec_t bits)
{
    mpfr_set_zero(*sum.Mid, 1);
    if (n <= 0)
        return;
    TRunningSum running(x, bits);
    Real tail(kBoundBits);
    const bool shrinking = std::fabs(x) <= 1;
    const long long last = std::min(n, termsAtMost);
    for (long long k = 1; k <= last; ++k) {
        const Interval& formed = running.To(k);
        if (!shrinking || k == n)
            continue;
        // All the terms past k lie within x²·|t_k|: once that is no more
        // than the rounding so far, they are told by it.
        mpfr_abs(*tail, running.LastTerm(), MPFR_RNDU);
        mpfr_mul(*tail, *tail, running.X2(), MPFR_RNDU);
        mpfr_mul_d(*tail, *tail, 1 + 1e-15, MPFR_RNDU);  // the term's own rounding
        if (mpfr_cmp(*tail, *formed.Error) <= 0 || k == last) {
            Copy(formed, sum);
            sum.Capped = k == last && mpfr_cmp(*tail, *sum.Error) > 0;
            mpfr_add(*sum.Error, *sum.Error, *tail, MPFR_RNDU);
            return;
        }
    }
    Copy(running.To(last), sum);
    if (last < n) {  // |x| > 1: the terms left out grow without bound
        mpfr_set_inf(*sum.Error, 1);
        sum.Capped = true;
    }
}

// out = a − b as an interval.
void Subtract(const Interval& a, const Interval& b, Interval& out)
{
    mpfr_sub(*out.Mid, *a.Mid, *b.Mid, MPFR_RNDN);
    mpfr_add(*out.Error, *a.Error, *b.Error, MPFR_RNDU);
    AddError(out, *out.Mid, 1, mpfr_get_prec(*out.Mid));
    out.Capped = a.Capped || b.Capped;
}

// Y, S(n) and the truncation Y − S(n) that stopping at n terms costs:
// past kTermsOneByOne terms, where |x| ≤ 1, S(n) is Y less its tail.
void FormSumAndTruncation(float x, long long n, long long termsAtMost, Interval& y, Interval& sum, Interval& truncation,
                          mpfr_prec_t bits)
{
    FormY(x, y, bits);
    if (std::fabs(x) <= 1 && n > kTermsOneByOne) {
        FormTail(x, n, truncation, bits);
        Subtract(y, truncation, sum);
    } else {
        FormTerms(x, n, termsAtMost, sum, bits);
        Subtract(y, sum, truncation);
    }
}

}  // namespace

namespace {

// What `form(bits)` gives at the first precision whose values are settled
// (it says so), or at the last that more bits could help.
template <class Form>
auto AtRisingPrecision(Form form)
{
    FreedAtThreadEnd();
    for (mpfr_prec_t bits = kFirstBits;; bits *= 2) {
        auto [values, settled] = form(bits);
        if (settled || bits >= kMostBits)
            return values;
    }
}

bool AllCertain(std::initializer_list<const TExactValue*> values)
{
    for (const TExactValue* value : values)
        if (!value->Certain())
            return false;
    return true;
}

}  // namespace

TExactValue ExactY(float x)
{
    return AtRisingPrecision([x](mpfr_prec_t bits) {
        Interval y(bits);
        FormY(x, y, bits);
        const TExactValue value = Settle(y);
        return std::pair{value, value.Certain()};
    });
}

TExactValue ExactSum(float x, long long n, long long termsAtMost)
{
    return AtRisingPrecision([=](mpfr_prec_t bits) {
        Interval y(bits), sum(bits), truncation(bits);
        FormSumAndTruncation(x, n, termsAtMost, y, sum, truncation, bits);
        const TExactValue value = Settle(sum);
        return std::pair{value, value.Certain() || sum.Capped};
    });
}

// The k formed one by one share one running sum; each k past them, where
// |x| ≤ 1, is Y less its own tail (ExactSum), settled on its own.
std::vector<TExactValue> ExactPartialSums(float x, const std::vector<long long>& ks)
{
    const auto byTail = [x](long long k) { return std::fabs(x) <= 1 && k > kTermsOneByOne; };
    std::vector<TExactValue> sums = AtRisingPrecision([&](mpfr_prec_t bits) {
        std::vector<TExactValue> formed;
        bool settled = true;
        TRunningSum running(x, bits);
        for (std::size_t i = 0; i < ks.size() && !byTail(ks[i]); ++i) {
            formed.push_back(Settle(running.To(ks[i])));
            settled = settled && formed.back().Certain();
        }
        return std::pair{formed, settled};
    });
    for (std::size_t i = sums.size(); i < ks.size(); ++i)
        sums.push_back(ExactSum(x, ks[i]));
    return sums;
}

TGapSplit SplitGap(float x, int n, float singleY, float singleS, long long termsAtMost)
{
    return AtRisingPrecision([=](mpfr_prec_t bits) {
        Interval y(bits), sum(bits), truncation(bits), single(bits), yRounding(bits), rounding(bits);
        FormSumAndTruncation(x, n, termsAtMost, y, sum, truncation, bits);
        mpfr_set_flt(*single.Mid, singleY, MPFR_RNDN);
        Subtract(single, y, yRounding);
        mpfr_set_flt(*single.Mid, singleS, MPFR_RNDN);
        Subtract(sum, single, rounding);
        const TGapSplit split{Settle(y), Settle(sum), Settle(yRounding), Settle(truncation), Settle(rounding)};
        return std::pair{split, AllCertain({&split.YRounding, &split.Truncation, &split.Rounding}) || sum.Capped};
    });
}

std::vector<TDistances> DistancesFromExact(float x, int n, const std::vector<double>& sums)
{
    return AtRisingPrecision([&](mpfr_prec_t bits) {
        Interval y(bits), sum(bits), truncation(bits), other(bits), fromSum(bits), fromY(bits);
        FormSumAndTruncation(x, n, kExactTermsAtMost, y, sum, truncation, bits);
        std::vector<TDistances> distances;
        bool settled = true;
        for (const double s : sums) {
            mpfr_set_d(*other.Mid, s, MPFR_RNDN);
            Subtract(sum, other, fromSum);
            Subtract(y, other, fromY);
            distances.push_back({Settle(fromSum), Settle(fromY)});
            settled = settled && AllCertain({&distances.back().FromSum, &distances.back().FromY});
        }
        return std::pair{distances, settled || sum.Capped};
    });
}

namespace {

// The rounding S_single − S(k) and the truncation Y − S(k), as distances.
TPartialSplit SplitAt(const Interval& y, const Interval& sum, float single, mpfr_prec_t bits)
{
    Interval singleSum(bits), rounding(bits), truncation(bits);
    mpfr_set_flt(*singleSum.Mid, single, MPFR_RNDN);
    Subtract(singleSum, sum, rounding);
    Subtract(y, sum, truncation);
    return {Size(Settle(rounding)), Size(Settle(truncation))};
}

bool Settled(const TPartialSplit& split)
{
    return AllCertain({&split.Rounding, &split.Truncation});
}

}  // namespace

// The k formed one by one share one running sum; each k past them is Y
// less its own tail, settled on its own.
std::vector<TPartialSplit> SplitPartialSums(float x, const std::vector<long long>& ks, const std::vector<float>& sums)
{
    const auto byTail = [x](long long k) { return std::fabs(x) <= 1 && k > kTermsOneByOne; };
    std::vector<TPartialSplit> splits = AtRisingPrecision([&](mpfr_prec_t bits) {
        std::vector<TPartialSplit> formed;
        bool settled = true;
        Interval y(bits);
        FormY(x, y, bits);
        TRunningSum running(x, bits);
        for (std::size_t i = 0; i < ks.size() && !byTail(ks[i]); ++i) {
            if (ks[i] > kExactTermsAtMost) {
                formed.push_back({{0, kNotFormed}, {0, kNotFormed}});
                continue;
            }
            formed.push_back(SplitAt(y, running.To(ks[i]), sums[i], bits));
            settled = settled && Settled(formed.back());
        }
        return std::pair{formed, settled};
    });
    for (std::size_t i = splits.size(); i < ks.size(); ++i)
        splits.push_back(AtRisingPrecision([&](mpfr_prec_t bits) {
            Interval y(bits), tail(bits), sum(bits);
            FormY(x, y, bits);
            FormTail(x, ks[i], tail, bits);
            Subtract(y, tail, sum);
            const TPartialSplit split = SplitAt(y, sum, sums[i], bits);
            return std::pair{split, Settled(split)};
        }));
    return splits;
}

namespace {

// Exact: the singles span at most 2^277, the product 24 + 63 bits.
constexpr mpfr_prec_t kStepBits = 400;

// x − (a + steps·h), exactly.
void FormDrift(float x, float a, float h, long long steps, Real& drift)
{
    Real part(kStepBits);
    mpfr_set_flt(*part, h, MPFR_RNDN);
    mpfr_mul_si(*part, *part, steps, MPFR_RNDN);
    mpfr_set_flt(*drift, x, MPFR_RNDN);
    mpfr_sub(*drift, *drift, *part, MPFR_RNDN);
    mpfr_set_flt(*part, a, MPFR_RNDN);
    mpfr_sub(*drift, *drift, *part, MPFR_RNDN);
}

}  // namespace

TExactValue DriftFromSteps(float x, float a, float h, long long steps)
{
    FreedAtThreadEnd();
    Real drift(kStepBits);
    FormDrift(x, a, h, steps, drift);
    return {mpfr_get_d(*drift, MPFR_RNDN), 0};
}

float NearestSingleOfSteps(float a, float h, long long steps)
{
    FreedAtThreadEnd();
    Real sum(kStepBits);
    FormDrift(0, a, h, steps, sum);  // −(a + steps·h)
    mpfr_neg(*sum, *sum, MPFR_RNDN);
    return mpfr_get_flt(*sum, MPFR_RNDN);
}
