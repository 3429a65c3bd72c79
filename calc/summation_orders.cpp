// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/summation_orders.h"

#include <bit>
#include <cstdint>

#include "calc/series_shortcuts.h"

namespace {

constexpr long long kTickEvery = 1 << 20;

// The ticks of one way: the terms the ways before it summed, and its own.
struct TTicks {
    const TSummedTick* Tick;
    long long Before;

    void operator()(long long done) const
    {
        if (Tick != nullptr && done % kTickEvery == 0)
            (*Tick)(Before + done);
    }
};

float Backward(float x, long long n, const TTicks& tick)
{
    float S = 0;
    for (long long k = n; k >= 1; --k) {
        S = static_cast<float>(SeriesTerm(x, k) + S);
        tick(n - k + 1);
    }
    return S;
}

void Kahan(float x, long long n, TOtherSums& out, const TTicks& tick)
{
    float S = 0, c = 0;
    for (long long k = 1; k <= n; ++k) {
        const auto y = static_cast<float>(SeriesTerm(x, k) - c);
        const float t = S + y;
        c = (t - S) - y;
        if (std::bit_cast<std::uint32_t>(t) != std::bit_cast<std::uint32_t>(S))
            out.KahanLastChange = k;
        S = t;
        tick(k);
    }
    out.Kahan = S;
}

// Terms lo..hi in halves; the recursion is as deep as log2(n).
float Pairwise(float x, long long lo, long long hi, const TTicks& tick)
{
    if (lo == hi) {
        tick(lo);  // the leaves come in order
        return static_cast<float>(SeriesTerm(x, lo));
    }
    const long long mid = lo + (hi - lo) / 2;
    return Pairwise(x, lo, mid, tick) + Pairwise(x, mid + 1, hi, tick);
}

}  // namespace

TOtherSums SumOtherWays(float x, int n, const TSummedTick* tick)
{
    TOtherSums out;
    if (n <= 0)
        return out;
    out.Backward = Backward(x, n, {tick, 0});
    Kahan(x, n, out, {tick, n});
    out.Pairwise = Pairwise(x, 1, n, {tick, 2LL * n});
    return out;
}
