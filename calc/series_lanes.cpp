// SPDX-License-Identifier: GPL-3.0-or-later
//
// Why a lane adds what AddRunningTerms adds.
//
// Each lane forms the first run of one sum with the same IEEE operations,
// in the same order, on the same operands as AddRunningTerms from the power
// 1 at k = 1: the running power times -x², the term by a halving at k = 1
// and by the double 2k·(2k - 1) after it, the margin's comparison, the
// double sum rounded once to single, its half gap and the check. Every one
// of them is correctly rounded in each lane, as in the one-sum loop, on
// every target Highway dispatches to (SSE, AVX2 and AVX-512 lanes of
// double, or its scalar emulation): a product, a quotient, a sum and a
// difference round to nearest, even on ties, a conversion to single
// rounds the same way, and an absolute value or a comparison is exact.
// No product and sum are fused into one rounding: no fused multiply-add is
// asked for, and the library is built with -ffp-contract=off.
// The half gap is read from the bits, as HalfGap does (lanes-inl.h).
// A lane ends where the one-sum loop breaks
// off, and keeps what it had added; so S, the count and the margin's end
// are the loop's. The lanes only share k, which every sum of a table
// starts at 1 and steps by one.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "calc/series_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "calc/lanes-inl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "calc/series_lanes.h"
#include "calc/series_running_terms.h"
#include "calc/series_shortcuts.h"

HWY_BEFORE_NAMESPACE();
namespace series_lanes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

using calc_lanes::HWY_NAMESPACE::HalfGaps;

// The sums of kGroup vectors go on side by side: each term waits on the
// one before it, and the others fill the wait.
constexpr std::size_t kGroup = 4;

// The first runs of kGroup·Lanes(d) sums, `count` of them real.
void AddGroup(D d, const float* xs, std::size_t count, long long last, TFirstRun* runs)
{
    const hn::Rebind<float, D> df;
    const std::size_t lanes = hn::Lanes(d);
    const V one = hn::Set(d, 1.0), quarter = hn::Set(d, 0.25), bound = hn::Set(d, running_terms::kBound);
    V negativeX2[kGroup], signed_[kGroup], S[kGroup], halfGap[kGroup], added[kGroup];
    hn::Mask<D> active[kGroup], small[kGroup];
    // Unrolled, each vector is set apart: rolled, GCC zeroes the arrays
    // with `rep stos`, which cost a third of a one-term sum.
#pragma GCC unroll 4
    for (std::size_t g = 0; g < kGroup; ++g) {
        const V x = hn::PromoteTo(d, hn::LoadU(df, xs + g * lanes));
        negativeX2[g] = hn::Neg(hn::Mul(x, x));
        signed_[g] = hn::Set(d, -1.0);  // the power 1, with the sign of a term 0
        S[g] = halfGap[g] = added[g] = hn::Zero(d);
        active[g] = hn::FirstN(d, count > g * lanes ? count - g * lanes : 0);
        small[g] = hn::FirstN(d, 0);
    }
    const auto anyActive = [&] {
        bool any = false;
        for (std::size_t g = 0; g < kGroup; ++g)
            any = any || !hn::AllFalse(d, active[g]);
        return any;
    };
    last = std::min(last, running_terms::kRunLength);
    double twoK = 2.0;
    for (long long k = 1; k <= last && anyActive(); ++k, twoK += 2) {
        const V divisor = hn::Set(d, twoK * (twoK - 1));
        for (std::size_t g = 0; g < kGroup; ++g) {
            signed_[g] = hn::Mul(signed_[g], negativeX2[g]);
            const V term = k == 1 ? hn::Mul(signed_[g], hn::Set(d, 0.5)) : hn::Div(signed_[g], divisor);
            const V size = hn::Abs(term);
            const V margin = hn::Mul(quarter, halfGap[g]);
            small[g] = hn::Or(small[g], hn::And(active[g], hn::Lt(size, margin)));
            const V sum = hn::Add(term, S[g]);
            const V single = hn::PromoteTo(d, hn::DemoteTo(df, sum));
            const V nextHalfGap = HalfGaps(d, single);
            const V room = hn::Sub(nextHalfGap, hn::Abs(hn::Sub(sum, single)));
            const auto proven = hn::Gt(room, hn::Mul(bound, hn::Add(size, hn::Abs(sum))));
            active[g] = hn::And(active[g], hn::And(hn::Ge(size, margin), proven));
            S[g] = hn::IfThenElse(active[g], single, S[g]);
            halfGap[g] = hn::IfThenElse(active[g], nextHalfGap, halfGap[g]);
            added[g] = hn::IfThenElse(active[g], hn::Add(added[g], one), added[g]);
        }
    }
    constexpr std::size_t kMost = kGroup * HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN float sums[kMost];
    HWY_ALIGN double counts[kMost], smalls[kMost];
    for (std::size_t g = 0; g < kGroup; ++g) {
        hn::StoreU(hn::DemoteTo(df, S[g]), df, sums + g * lanes);
        hn::StoreU(added[g], d, counts + g * lanes);
        hn::StoreU(hn::IfThenElseZero(small[g], one), d, smalls + g * lanes);
    }
    for (std::size_t i = 0; i < count; ++i)
        runs[i] = {sums[i], static_cast<int>(counts[i]), smalls[i] != 0};
}

void AddFirstRuns(const float* xs, std::size_t count, long long last, TFirstRun* runs)
{
    const D d;
    calc_lanes::HWY_NAMESPACE::InGroups<kGroup * HWY_MAX_BYTES / sizeof(double)>(
        kGroup * hn::Lanes(d), xs, count,
        [&](const float* from, std::size_t real, std::size_t at) { AddGroup(d, from, real, last, runs + at); });
}

std::size_t SumLanes()
{
    return hn::Lanes(D());
}

}  // namespace HWY_NAMESPACE
}  // namespace series_lanes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
// Dispatched from within the lanes' namespace: a build for one target
// alone calls that target's function by its name there.
namespace series_lanes {
HWY_EXPORT(AddFirstRuns);
HWY_EXPORT(SumLanes);

void Dispatch(std::span<const float> xs, long long last, std::span<TFirstRun> runs)
{
    HWY_DYNAMIC_DISPATCH(AddFirstRuns)(xs.data(), std::min(xs.size(), runs.size()), last, runs.data());
}

std::size_t DispatchLanes()
{
    return HWY_DYNAMIC_DISPATCH(SumLanes)();
}
}  // namespace series_lanes

void AddFirstRuns(std::span<const float> xs, long long last, std::span<TFirstRun> runs)
{
    series_lanes::Dispatch(xs, last, runs);
}

std::size_t SumLanes()
{
    return series_lanes::DispatchLanes();
}

void SeriesSums(std::span<const float> xs, int n, std::span<float> sums, TermBudget& budget)
{
    constexpr std::size_t kAtOnce = 512;  // rows' runs on the stack
    TFirstRun runs[kAtOnce];
    for (std::size_t first = 0; first < xs.size(); first += kAtOnce) {
        const std::span<const float> some = xs.subspan(first, std::min(kAtOnce, xs.size() - first));
        AddFirstRuns(some, n, runs);
        for (std::size_t i = 0; i < some.size(); ++i) {
            const TFirstRun& run = runs[i];
            budget.Spend(run.Added);
            const long long next = run.Added + 1;
            const bool ended = next > n || (run.Small && std::fabs(some[i]) <= 1);
            sums[first + i] = ended ? run.S : SeriesSumAfterFirstRun(some[i], n, next, run.S, budget);
        }
    }
}
#endif
