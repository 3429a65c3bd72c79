// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/series_double.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "calc/series_shortcuts.h"

namespace {

// The distance from the double s to its nearer neighbour (the least
// subnormal from zero, which has no half in double).
double GapInDouble(double s)
{
    const double up = std::nextafter(s, INFINITY) - s, down = s - std::nextafter(s, -INFINITY);
    return std::min(up, down);
}

}  // namespace


TDoubleSum SumInDouble(float x, int n, long long termsAtMost, const std::function<void()>* tick)
{
    TDoubleSum out;
    const bool shrinking = std::fabs(x) <= 1;
    const long long last = std::min<long long>(std::max(n, 0), termsAtMost);
    for (long long k = 1; k <= last; ++k) {
        const double term = SeriesTerm(x, k);
        // Ties go to even: a term of exactly half the gap may move S, a
        // smaller one never; and every later one is smaller still, the
        // real terms falling by a factor (1 + 1/k) at least, far more than
        // pow's and the division's few ulps.
        if (shrinking && 2 * std::fabs(term) < GapInDouble(out.S) && std::isfinite(out.S)) {
            out.Final = true;
            return out;
        }
        const double next = term + out.S;
        if (std::bit_cast<std::uint64_t>(next) != std::bit_cast<std::uint64_t>(out.S))
            out.LastChange = k;
        out.S = next;
        out.Formed = k;
        if (std::isnan(next)) {  // ∞ − ∞, once the terms overflow: NaN from here on
            out.Final = true;
            return out;
        }
        if (tick != nullptr && k % (1 << 20) == 0)
            (*tick)();
    }
    out.Final = out.Formed == std::max(n, 0);
    return out;
}

std::vector<double> DoublePartialSums(float x, const std::vector<long long>& ks)
{
    std::vector<double> sums;
    double S = 0;
    long long k = 0;
    for (const long long at : ks) {
        while (k < at)
            ++k, S = SeriesTerm(x, k) + S;
        sums.push_back(S);
    }
    return sums;
}
