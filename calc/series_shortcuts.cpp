// SPDX-License-Identifier: GPL-3.0-or-later
// Why the shortcuts are exact.
//
// The magnitude T_k = |x|^(2k) / (2k·(2k - 1)) is log-convex in k, so over
// any stretch of k it is largest at one of the two ends (for |x| <= 1 it
// only shrinks). A term below an eighth of the gap between S and its nearer
// single neighbour cannot move S: the double sum stays closer to S than
// half that gap, and so rounds back to S. Hence:
//  - when the current term and the n-th term are both that small, no term
//    in between can change S, and the sum is final; for |x| <= 1 the
//    current term alone says so, since every later term is smaller still
//    (the formed terms are within some 1e-16 of T_k, far inside the factor
//    of eight, so a formed term may exceed an earlier one only where both
//    are far below the gap);
//  - when only the current one is, the terms stay small up to some k that a
//    binary search finds, and the loop resumes after it;
//  - NaN stays NaN; an infinite S stays that infinity until the first
//    infinite term (pow overflows once, then for every larger k), which
//    either cancels it to NaN or is followed by one that does.
// The rounding of pow and of the division is some 1e-16 relative, far
// inside the factor of eight. Between two terms formed with pow, the sum
// runs on a running power where that is proven to give the same sum
// (series_running_terms.h).

#include "calc/series_shortcuts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series_running_terms.h"
#include "calc/single_gap.h"

namespace {

// Terms below this leave s unchanged: an eighth of the gap between the
// single s and its nearer neighbour.
double StayMargin(float s)
{
    return NearerSingleGap(s) * 0.125;
}

bool IsOdd(long long k) { return (k & 1) != 0; }
bool IsEven(long long k) { return !IsOdd(k); }

// The table's sum tells nobody: every call below is inlined away.
struct Unwatched {
    bool Added(long long, float) { return true; }
    std::size_t AddedRun(long long, std::span<const float> sums) { return sums.size(); }
    void Unchanged(long long, long long, float) {}
    void Final(long long, float) {}
};

// The largest j in [small, large) whose term is below margin, given that
// the term at `small` is and the one at `large` is not.
long long LastTermBelow(float x, long long small, long long large, double margin, TermBudget& budget)
{
    while (large - small > 1) {
        const long long middle = small + (large - small) / 2;
        budget.Spend(1);
        (std::fabs(SeriesTerm(x, middle)) < margin ? small : large) = middle;
    }
    return small;
}

// The sum after the terms k to n, each below the margin of S = ±0 and none
// larger than the one before (|x| <= 1): still a zero, but its sign is the
// literal loop's. A term t below 2^-149 rounds t + S to the zero of t's
// sign, or to S + t's zero when t is itself a zero (+0 unless both are
// -0). Term j has the sign of (-1)^(j+1), a zero included (pow gives +0),
// and once a term is a zero every later one is. So an odd n ends on +0; an
// even n on -0 if its term is not a zero, else on the sum before it: S if
// that is all, else +0 from the positive term n - 1.
float ZeroAfterSmallTerms(float S, float x, long long k, int n, TermBudget& budget)
{
    if (n < k)
        return S;
    if (!IsEven(n))
        return 0.0f;
    budget.Spend(1);
    if (SeriesTerm(x, n) != 0)
        return -0.0f;
    return n == k ? S : 0.0f;
}

// The sum from term k on, when S is already infinite.
float SettleInfinity(float S, float x, long long k, int n, TermBudget& budget)
{
    const auto overflows = [x](long long j) { return std::isinf(SeriesTerm(x, j)); };  // pow overflowed
    budget.Spend(1);
    if (std::fabs(x) <= 1 || !overflows(n))
        return S;  // every remaining term is finite
    long long fine = k - 1, infinite = n;  // first infinite term in (fine, infinite]
    while (infinite - fine > 1) {
        const long long middle = fine + (infinite - fine) / 2;
        budget.Spend(1);
        (overflows(middle) ? infinite : fine) = middle;
    }
    const bool sameSign = IsOdd(infinite) == (S > 0);
    if (sameSign && infinite == n)
        return S;
    // The loop's own ∞ − ∞, at run time: the NaN's sign is the processor's
    // (negative on x86), which a constant would not give.
    const long long cancelling = sameSign ? infinite + 1 : infinite;
    return static_cast<float>(SeriesTerm(x, cancelling) + static_cast<double>(S));
}

}  // namespace

std::size_t TSumWatcher::AddedRun(long long from, std::span<const float> sums)
{
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (!Added(from + static_cast<long long>(i), sums[i]))
            return i + 1;
    }
    return sums.size();
}

void TermBudget::Look()
{
    if (left_ < 0)
        Refuse();
    SetNextLook();
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed))
        throw TStopped{};
    if (tick_ != nullptr)
        (*tick_)();
}

void TermBudget::Refuse() const
{
    throw Exception(TMessage{USER_TEXT("Series", "Слишком долгий расчёт: при n = %1 ряд для этих x требует больше "
                                                       "%2 слагаемых. Уменьшите n или сузьте отрезок [a; b]."),
                             {IntToStr(n_), IntToStr(limit_)}});
}

double SeriesPower(float x, long long k)
{
    return std::pow(static_cast<double>(x), static_cast<double>(2 * k));
}

double SeriesTermOfPower(double power, long long k)
{
    // 2k·(2k - 1) leaves the 32-bit range from k = 23171 on; in 64 bits it
    // is exact for every 32-bit k.
    const long long twoK = 2 * k;
    const auto denominator = static_cast<std::uint64_t>(twoK) * static_cast<std::uint64_t>(twoK - 1);
    return power * (IsOdd(k) ? 1 : -1) / static_cast<double>(denominator);
}

double SeriesTerm(float x, long long k)
{
    return SeriesTermOfPower(SeriesPower(x, k), k);
}

namespace {

// The sum on from term k, S being that of the terms before it. A sum from
// its first term starts with a run from the power x^0 = 1; one whose
// first run has been added elsewhere starts with the loop.
template <class Watch>
float Sum(float x, int n, long long k, float S, bool firstRunAdded, TermBudget& budget, Watch& watch)
{
    // Where the terms only shrink, the last one need not be formed; elsewhere
    // only once a term is small enough to ask whether the rest can be.
    const bool shrinking = std::fabs(x) <= 1;
    double lastTerm = -1;
    const auto last = [&] {
        if (lastTerm < 0) {
            budget.Spend(1);
            lastTerm = std::fabs(SeriesTerm(x, n));
        }
        return lastTerm;
    };
    // Terms from the running power, from the one after `power`'s on; true
    // when they end the sum.
    const auto run = [&](double power) {
        const TRun r = AddRunningTerms(x, power, k, k - 1 + std::min<long long>(n - k + 1, budget.Left()), S, watch);
        budget.Spend(r.Added);
        k += r.Added;
        if (r.Small && shrinking)
            watch.Final(k, S);
        return r.Stopped || (r.Small && shrinking);
    };
    if (!firstRunAdded && run(1.0))
        return S;
    while (k <= n) {
        if (std::isnan(S))
            return S;
        if (std::isinf(S))
            return SettleInfinity(S, x, k, n, budget);
        budget.Spend(1);
        const double power = SeriesPower(x, k);
        const double term = SeriesTermOfPower(power, k);
        const double margin = StayMargin(S);
        if (std::fabs(term) < margin) {
            if (shrinking || last() < margin) {
                if (S == 0 && shrinking)
                    S = ZeroAfterSmallTerms(S, x, k, n, budget);
                watch.Final(k, S);
                return S;
            }
            const long long small = LastTermBelow(x, k, n, margin, budget);
            watch.Unchanged(k, small, S);
            k = small + 1;
            continue;
        }
        S = static_cast<float>(term + S);
        if (!watch.Added(k, S))
            return S;
        ++k;
        if (run(power))
            return S;
    }
    return S;
}

}  // namespace

float SeriesSum(float x, int n, TermBudget& budget)
{
    Unwatched nobody;
    return Sum(x, n, 1, 0.0f, false, budget, nobody);
}

float SeriesSum(float x, int n, TermBudget& budget, TSumWatcher& watcher)
{
    return Sum(x, n, 1, 0.0f, false, budget, watcher);
}

float SeriesSumAfterFirstRun(float x, int n, long long k, float S, TermBudget& budget)
{
    Unwatched nobody;
    return Sum(x, n, k, S, true, budget, nobody);
}
