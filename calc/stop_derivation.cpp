// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stop_derivation.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr mpfr_prec_t kFirstBits = 96;
constexpr mpfr_prec_t kMostBits = 1 << 12;
constexpr long long kLastK = (1LL << 31) - 1;  // a power's exponent in an unsigned long of 32 bits

// x^(2k)/(2k(2k − 1)) rounded toward `rounding` at each of its three
// operations, so that the result bounds the term from that side (x² is exact).
void BoundTerm(float x, long long k, mpfr_rnd_t rounding, mpfr_ptr out)
{
    mpfr_set_flt(out, x, MPFR_RNDN);
    mpfr_sqr(out, out, MPFR_RNDN);
    mpfr_pow_ui(out, out, static_cast<unsigned long>(k), rounding);
    const double twoK = 2 * static_cast<double>(k);  // whole numbers below 2^64, exact as doubles below 2^53
    mpfr_div_d(out, out, twoK, rounding);
    mpfr_div_d(out, out, twoK - 1, rounding);
}

// |a_k| < 2^power, decided on bounds of the term that tighten until they
// fall on one side; a term equal to 2^power is not below it.
bool TermBelow(float x, long long k, int power)
{
    for (mpfr_prec_t bits = kFirstBits;; bits *= 2) {
        mpfr_t low, high;
        mpfr_inits2(bits, low, high, static_cast<mpfr_ptr>(nullptr));
        BoundTerm(x, k, MPFR_RNDD, low);
        BoundTerm(x, k, MPFR_RNDU, high);
        const bool below = mpfr_cmp_si_2exp(high, 1, power) < 0;
        const bool notBelow = mpfr_cmp_si_2exp(low, 1, power) >= 0;
        mpfr_clears(low, high, static_cast<mpfr_ptr>(nullptr));
        if (below || notBelow || bits >= kMostBits)
            return below;
    }
}

}  // namespace

double TermSize(float x, long long k)
{
    mpfr_t term;
    mpfr_init2(term, 64);
    BoundTerm(x, k, MPFR_RNDN, term);  // three roundings at 64 bits: the double is the term's, but at a tie
    const double size = mpfr_get_d(term, MPFR_RNDN);
    mpfr_clear(term);
    return size;
}

TStopDerivation DeriveStop(float x, double S, TPrecision precision, long long shrinkingUpTo)
{
    // The significand's bits, and the exponent of the smallest normal (numeric_limits counts from ½).
    const bool single = precision == TPrecision::Single;
    const int bits = single ? std::numeric_limits<float>::digits : std::numeric_limits<double>::digits;
    const int minExponent =
        (single ? std::numeric_limits<float>::min_exponent : std::numeric_limits<double>::min_exponent) - 1;
    TStopDerivation out;
    if (!std::isfinite(S))
        return out;
    int exponent = 0;
    const double significand = std::frexp(std::fabs(S), &exponent);  // in [½, 1)
    out.Binade = exponent - 1;
    const int scale = S == 0 ? minExponent : std::max(out.Binade, minExponent);
    out.GapPower = scale - (bits - 1);
    if (significand == 0.5 && out.Binade > minExponent)
        --out.GapPower;  // a power of two: the neighbour below is nearer
    // The terms shrink up to `end`: the first below is found by doubling,
    // then halving. (For |x| ≤ 1 it is below 2^28: S is at least some x²/3.)
    const long long end = std::min(std::fabs(x) <= 1 ? kLastK : shrinkingUpTo, kLastK);
    const int halfGap = out.GapPower - 1;
    long long low = 1, high = 1;
    while (!TermBelow(x, high, halfGap)) {
        if (high >= end)
            return out;
        low = high + 1;
        high = std::min(2 * high, end);
    }
    while (low < high) {
        const long long middle = low + (high - low) / 2;
        if (TermBelow(x, middle, halfGap))
            high = middle;
        else
            low = middle + 1;
    }
    out.FirstBelowK = high;
    out.Term = TermSize(x, high);
    out.TermBefore = high > 1 ? TermSize(x, high - 1) : 0;
    return out;
}
