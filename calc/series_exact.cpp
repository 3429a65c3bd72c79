// SPDX-License-Identifier: GPL-3.0-or-later
// Each value is formed as an interval: a midpoint at p bits and a bound on
// its distance from the real value, rounded up. MPFR rounds every
// operation correctly, so one operation at p bits errs by at most
// u = 2^-p of its result:
//  - Y: atan(x)·x errs by at most 3u·|t| (two roundings, and the first
//    carried through the product), ½·log1p(x²) by u·|L| (x² is exact: 24
//    by 24 bits), the difference by u·|Y|.
//  - The sum: x² is exact; the power x^(2k), formed by k products, errs by
//    at most (k + 1)u relative, the term after two divisions by (k + 3)u,
//    and each addition by u·|S_k|. For |x| ≤ 1 the terms alternate and
//    shrink, so that the sum of all terms past k lies within the next
//    one, which is at most x²·|t_k|.
// The nearest double is certain when both ends of the interval round to
// the same double (rounding to nearest never decreases); else p doubles.
#include "calc/series_exact.h"

#include <mpfr.h>

#include <cmath>
#include <limits>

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

// Error += u·factor·|value|, rounded up.
void AddError(Interval& out, mpfr_srcptr value, double factor, mpfr_prec_t bits)
{
    Real part(kBoundBits);
    mpfr_abs(*part, value, MPFR_RNDU);
    mpfr_mul_d(*part, *part, factor, MPFR_RNDU);
    mpfr_mul_2si(*part, *part, -static_cast<long>(bits), MPFR_RNDU);
    mpfr_add(*out.Error, *out.Error, *part, MPFR_RNDU);
}

// The nearest double where both ends of the interval round to it; else the
// midpoint's double, within the interval's bound grown by that rounding. A
// distance (never negative) that rounds to zero is +0.
TExactValue Settle(const Interval& in, bool distance = false)
{
    const double mid = mpfr_get_d(*in.Mid, MPFR_RNDN);
    if (mpfr_zero_p(*in.Error))
        return {distance ? std::fabs(mid) : mid, 0};
    const mpfr_prec_t bits = mpfr_get_prec(*in.Mid) + kBoundBits;
    Real low(bits), high(bits);
    mpfr_sub(*low, *in.Mid, *in.Error, MPFR_RNDD);
    mpfr_add(*high, *in.Mid, *in.Error, MPFR_RNDU);
    double lowD = mpfr_get_d(*low, MPFR_RNDN);
    const double highD = mpfr_get_d(*high, MPFR_RNDN);
    if (distance && lowD <= 0)
        lowD = 0;
    // -0 and +0 compare equal, but only a distance is known to be the latter.
    if (lowD == highD && std::signbit(lowD) == std::signbit(highD))
        return {lowD, 0};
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

// Term k from the power of term k − 1, added to the sum with its error.
void AddTerm(long long k, mpfr_srcptr x2, Real& power, Real& term, Interval& sum, mpfr_prec_t bits)
{
    mpfr_mul(*power, *power, x2, MPFR_RNDN);
    mpfr_div_ui(*term, *power, static_cast<unsigned long>(2 * k), MPFR_RNDN);
    mpfr_div_ui(*term, *term, static_cast<unsigned long>(2 * k - 1), MPFR_RNDN);
    (k % 2 == 1 ? mpfr_add : mpfr_sub)(*sum.Mid, *sum.Mid, *term, MPFR_RNDN);
    AddError(sum, *term, static_cast<double>(k + 3), bits);
    AddError(sum, *sum.Mid, 1, bits);
}

void FormSum(float x, long long n, long long termsAtMost, Interval& sum, mpfr_prec_t bits)
{
    mpfr_set_zero(*sum.Mid, 1);
    if (n <= 0)
        return;
    Real x2(bits), power(bits), term(bits), tail(kBoundBits);
    mpfr_set_flt(*x2, x, MPFR_RNDN);
    mpfr_sqr(*x2, *x2, MPFR_RNDN);  // exact
    mpfr_set_ui(*power, 1, MPFR_RNDN);
    const bool shrinking = std::fabs(x) <= 1;
    const long long last = std::min(n, termsAtMost);
    for (long long k = 1; k <= last; ++k) {
        AddTerm(k, *x2, power, term, sum, bits);
        if (!shrinking || k == n)
            continue;
        // All the terms past k lie within x²·|t_k|: once that is no more
        // than the rounding so far, they are told by it.
        mpfr_abs(*tail, *term, MPFR_RNDU);
        mpfr_mul(*tail, *tail, *x2, MPFR_RNDU);
        mpfr_mul_d(*tail, *tail, 1 + 1e-15, MPFR_RNDU);  // the term's own rounding
        if (mpfr_cmp(*tail, *sum.Error) <= 0 || k == last) {
            sum.Capped = k == last && mpfr_cmp(*tail, *sum.Error) > 0;
            mpfr_add(*sum.Error, *sum.Error, *tail, MPFR_RNDU);
            return;
        }
    }
    if (last < n) {  // |x| > 1: the terms left out grow without bound
        mpfr_set_inf(*sum.Error, 1);
        sum.Capped = true;
    }
}

// |a − b| as an interval.
void FormDistance(const Interval& a, const Interval& b, Interval& out)
{
    mpfr_sub(*out.Mid, *a.Mid, *b.Mid, MPFR_RNDN);
    mpfr_abs(*out.Mid, *out.Mid, MPFR_RNDN);
    mpfr_add(*out.Error, *a.Error, *b.Error, MPFR_RNDU);
    AddError(out, *out.Mid, 1, mpfr_get_prec(*out.Mid));
}

}  // namespace

TExactValue ExactY(float x)
{
    FreedAtThreadEnd();
    for (mpfr_prec_t bits = kFirstBits;; bits *= 2) {
        Interval y(bits);
        FormY(x, y, bits);
        const TExactValue value = Settle(y);
        if (value.Certain() || bits >= kMostBits)
            return value;
    }
}

TExactValue ExactSum(float x, long long n, long long termsAtMost)
{
    FreedAtThreadEnd();
    for (mpfr_prec_t bits = kFirstBits;; bits *= 2) {
        Interval sum(bits);
        FormSum(x, n, termsAtMost, sum, bits);
        const TExactValue value = Settle(sum);
        if (value.Certain() || sum.Capped || bits >= kMostBits)
            return value;
    }
}

std::vector<TExactValue> ExactPartialSums(float x, const std::vector<long long>& ks)
{
    FreedAtThreadEnd();
    for (mpfr_prec_t bits = kFirstBits;; bits *= 2) {
        std::vector<TExactValue> sums;
        bool settled = true;
        Interval sum(bits);
        mpfr_set_zero(*sum.Mid, 1);
        Real x2(bits), power(bits), term(bits);
        mpfr_set_flt(*x2, x, MPFR_RNDN);
        mpfr_sqr(*x2, *x2, MPFR_RNDN);  // exact
        mpfr_set_ui(*power, 1, MPFR_RNDN);
        long long k = 0;
        for (const long long at : ks) {
            while (k < at)
                AddTerm(++k, *x2, power, term, sum, bits);
            sums.push_back(Settle(sum));
            settled = settled && sums.back().Certain();
        }
        if (settled || bits >= kMostBits)
            return sums;
    }
}

TGapSplit SplitGap(float x, int n, float singleS, long long termsAtMost)
{
    FreedAtThreadEnd();
    for (mpfr_prec_t bits = kFirstBits;; bits *= 2) {
        Interval y(bits), sum(bits), single(bits), truncation(bits), rounding(bits);
        FormY(x, y, bits);
        FormSum(x, n, termsAtMost, sum, bits);
        mpfr_set_flt(*single.Mid, singleS, MPFR_RNDN);
        FormDistance(y, sum, truncation);
        FormDistance(single, sum, rounding);
        const TGapSplit split{Settle(y), Settle(sum), Settle(truncation, true), Settle(rounding, true)};
        const bool settled = split.Y.Certain() && split.Truncation.Certain() && split.Rounding.Certain();
        if (settled || sum.Capped || bits >= kMostBits)
            return split;
    }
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
