// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Terms from a running power between two pow anchors, and why the sum they
// give is the literal one.
//
// The literal loop forms the k-th term as t' = sign·pow(x, 2k) / d', with
// d' the double of the 64-bit 2k·(2k - 1), and adds it:
// S' = single(double(t' + S)). After the loop has formed term j with pow,
// the run carries the power on instead, P_k = P_(k-1)·(-x²), and divides it
// by d = double(2k)·double(2k - 1), for at most m <= kRunLength terms. Let
// u = 2^-53 and X = |x|^(2k) exactly.
//  - x² of a single is exact in double (24-bit by 24-bit mantissas), and
//    the sign is exact; 2k and 2k - 1 are exact doubles.
//  - The proof assumes pow within one ulp (glibc's is correctly rounded in
//    practice), |pow - X| <= 2u·X, and no fused multiply-add (the calc
//    library is built with -ffp-contract=off); each product of normal
//    doubles adds a relative error of at most u. So |P| = X(1 + δ) with
//    |δ| <= (1 + 2u)(1 + u)^m - 1 <= (m + 3)u, and pow(x, 2k) = X(1 + δ')
//    with |δ'| <= 2u.
//  - d and d' are each within u of 2k·(2k - 1); each division adds at most
//    u. Hence |t - t'| <= (m + 10)u·|t| for m <= 63, second-order terms
//    included.
//  - The double sums D = double(t + S) and D' = double(t' + S) then differ
//    by at most (m + 11)u·|t| + 3u·|D| <= B = 77u·(|t| + |D|).
//  - The reals that round to the single f = single(D) form an interval
//    bounded by the midpoints between f and its neighbours (ties go to
//    even on the bounds). If D lies farther than B from both, D' lies
//    strictly inside and rounds to the same f: S' = f. Otherwise the run
//    ends and the loop forms that term with pow, as the literal loop does.
//  - The check itself rounds: D - f is exact (the two are within a factor
//    of two), and the other roundings change its sides by some u·2^-24·|D|,
//    far inside the bound's slack of 74u·|D|.
// Before the first term, the power is x^0 = 1, exact: a sum may run from
// its first term on, S = 0 being exact too.
// The run starts only from a power in (2^-1000, 2^1000), and no product
// outside the normal doubles is used: an overflow makes the sum infinite,
// which fails the check; an underflow makes a term below 2^-1022, far below
// the margin of any sum far inside the normal singles; and the one product
// made while S = 0, from the power 1 before the first term, is x², exact
// and at least 2^-298. The sums are used only while f lies far inside the
// normal singles, so that every rounding above is relative. The run also ends at a term below the
// margin of the skipping shortcuts, which the loop then takes; where the
// terms only shrink (|x| <= 1) that term ends the sum: it is within
// (m + 10)u of the literal one, far inside the margin's factor of eight.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "calc/single_gap.h"

namespace running_terms {

// One pow every 64 terms costs a quarter of a nanosecond a term.
inline constexpr long long kRunLength = 63;
inline constexpr double kBound = 77 * 0x1p-53;

// Half the gap from the single f, far inside the normal singles, to its
// nearer neighbour: its distance to the nearer rounding boundary. Zero
// where f is not far inside, which no proof can pass.
inline double HalfGap(float f)
{
    const auto exponent = (std::bit_cast<std::uint32_t>(f) & 0x7FFFFFFF) >> 23;
    if (exponent - 7 >= 240)  // |f| outside [2^-120, 2^120)
        return 0;
    return NearerSingleGap(f) * 0.5;
}

}  // namespace running_terms

// How a run ended.
struct TRun {
    long long Added = 0;
    bool Stopped = false;  // the watcher ended the sum
    bool Small = false;    // at a term below the shortcuts' margin
};

// After the literal loop has formed term k - 1 as sign·power / d' and added
// it (or with power 1 before the first term), adds the terms k, k + 1, ...
// from the running power while each is proven to give the literal sum and
// none is below the shortcuts' margin, at most kRunLength of them and none
// past `last`. The watcher is told the run at its end.
template <class Watch>
TRun AddRunningTerms(float x, double power, long long k, long long last, float& S, Watch& watch)
{
    using namespace running_terms;
    const double x2 = static_cast<double>(x) * x;
    double halfGap = HalfGap(S);
    if (!(power > 0x1p-1000 && power < 0x1p1000) || (halfGap == 0 && S != 0))
        return {};
    double signed_ = (k & 1) != 0 ? -power : power;  // the sign of term k - 1
    double twoK = 2.0 * static_cast<double>(k);
    last = std::min(last, k + kRunLength - 1);
    const long long from = k;
    float current = S;
    float sums[kRunLength];
    std::size_t added = 0;
    bool small = false;
    for (; k <= last; ++k, twoK += 2) {
        signed_ *= -x2;
        // The first term divides by 2: a halving, the same as the division.
        const double term = k == 1 ? signed_ * 0.5 : signed_ / (twoK * (twoK - 1));
        if (!(std::fabs(term) >= 0.25 * halfGap)) {  // below the margin, or NaN
            small = std::fabs(term) < 0.25 * halfGap;
            break;
        }
        const double D = term + current;
        const auto sum = static_cast<float>(D);
        const double nextHalfGap = HalfGap(sum);
        if (!(nextHalfGap - std::fabs(D - sum) > kBound * (std::fabs(term) + std::fabs(D))))
            break;
        sums[added++] = current = sum;
        halfGap = nextHalfGap;
    }
    if (added == 0)
        return {0, false, small};
    const std::size_t taken = watch.AddedRun(from, std::span<const float>(sums, added));
    if (taken > 0)
        S = sums[taken - 1];
    return {static_cast<long long>(taken), taken < added, small && taken == added};
}
