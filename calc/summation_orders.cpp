// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/summation_orders.h"

#include <bit>
#include <cstdint>

#include "calc/series_shortcuts.h"

namespace {

constexpr long long kTickEvery = 1 << 20;

void Tick(long long k, const std::function<void()>* tick)
{
    if (tick != nullptr && k % kTickEvery == 0)
        (*tick)();
}

float Backward(float x, long long n, const std::function<void()>* tick)
{
    float S = 0;
    for (long long k = n; k >= 1; --k) {
        S = static_cast<float>(SeriesTerm(x, k) + S);
        Tick(k, tick);
    }
    return S;
}

void Kahan(float x, long long n, TOtherSums& out, const std::function<void()>* tick)
{
    float S = 0, c = 0;
    for (long long k = 1; k <= n; ++k) {
        const auto y = static_cast<float>(SeriesTerm(x, k) - c);
        const float t = S + y;
        c = (t - S) - y;
        if (std::bit_cast<std::uint32_t>(t) != std::bit_cast<std::uint32_t>(S))
            out.KahanLastChange = k;
        S = t;
        Tick(k, tick);
    }
    out.Kahan = S;
}

// Terms lo..hi in halves; the recursion is as deep as log2(n).
float Pairwise(float x, long long lo, long long hi, const std::function<void()>* tick)
{
    if (lo == hi) {
        Tick(lo, tick);
        return static_cast<float>(SeriesTerm(x, lo));
    }
    const long long mid = lo + (hi - lo) / 2;
    return Pairwise(x, lo, mid, tick) + Pairwise(x, mid + 1, hi, tick);
}

}  // namespace

TOtherSums SumOtherWays(float x, int n, const std::function<void()>* tick)
{
    TOtherSums out;
    if (n <= 0)
        return out;
    out.Backward = Backward(x, n, tick);
    Kahan(x, n, out, tick);
    out.Pairwise = Pairwise(x, 1, n, tick);
    return out;
}
