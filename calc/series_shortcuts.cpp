// Why the shortcuts are exact.
//
// The magnitude T_k = |x|^(2k) / (2k·(2k - 1)) is log-convex in k, so over
// any stretch of k it is largest at one of the two ends (for |x| <= 1 it
// only shrinks). A term below an eighth of the gap between S and its nearer
// single neighbour cannot move S: the double sum stays closer to S than
// half that gap, and so rounds back to S. Hence:
//  - when the current term and the n-th term are both that small, no term
//    in between can change S, and the sum is final;
//  - when only the current one is, the terms stay small up to some k that a
//    binary search finds, and the loop resumes after it;
//  - NaN stays NaN; an infinite S stays that infinity until the first
//    infinite term (pow overflows once, then for every larger k), which
//    either cancels it to NaN or is followed by one that does.
// The rounding of pow and of the division is some 1e-16 relative, far
// inside the factor of eight.

#include "calc/series_shortcuts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"

namespace {

// Below this n the literal loop is cheaper than any check.
constexpr int kShortcutFrom = 32;

// Terms below this leave s unchanged: an eighth of the nearer gap.
double StayMargin(float s)
{
    const float a = std::fabs(s);
    const double up = static_cast<double>(std::nextafter(a, std::numeric_limits<float>::infinity())) - a;
    const double down = a > 0 ? a - static_cast<double>(std::nextafter(a, 0.0f)) : up;
    return std::fmin(up, down) / 8;
}

bool IsOdd(long long k) { return (k & 1) != 0; }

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

// The sum from term k on, when S is already infinite.
float SettleInfinity(float S, float x, long long k, int n, TermBudget& budget)
{
    const auto overflows = [x](long long j) { return std::isinf(std::pow(static_cast<double>(x), 2.0 * static_cast<double>(j))); };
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
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

void TermBudget::Spend(long long terms)
{
    left_ -= terms;
    if (left_ < 0)
        throw Exception("Слишком долгий расчёт: при n = " + IntToStr(n_) +
                        " ряд для этих x требует больше " + IntToStr(kMaxSeriesTerms) +
                        " слагаемых. Уменьшите n или сузьте отрезок [a; b].");
}

double SeriesTerm(float x, long long k)
{
    const int sign = IsOdd(k) ? 1 : -1;
    // 2k·(2k - 1) leaves the 32-bit range from k = 23171 on; in 64 bits it
    // is exact for every 32-bit k.
    const auto twoK = static_cast<std::uint64_t>(2 * k);
    const std::uint64_t denominator = twoK * (twoK - 1);
    return std::pow(static_cast<double>(x), static_cast<double>(twoK)) * sign /
           static_cast<double>(denominator);
}

float SeriesSum(float x, int n, TermBudget& budget)
{
    float S = 0;
    if (n < kShortcutFrom) {
        budget.Spend(n > 0 ? n : 0);
        for (long long k = 1; k <= n; ++k)
            S = static_cast<float>(SeriesTerm(x, k) + S);
        return S;
    }
    budget.Spend(1);
    const double lastTerm = std::fabs(SeriesTerm(x, n));
    for (long long k = 1; k <= n;) {
        if (std::isnan(S))
            return S;
        if (std::isinf(S))
            return SettleInfinity(S, x, k, n, budget);
        budget.Spend(1);
        const double term = SeriesTerm(x, k);
        const double margin = StayMargin(S);
        if (std::fabs(term) < margin) {
            if (lastTerm < margin)
                return S;
            k = LastTermBelow(x, k, n, margin, budget) + 1;
            continue;
        }
        S = static_cast<float>(term + S);
        ++k;
    }
    return S;
}
