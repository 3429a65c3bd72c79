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
// The half gap is read from the bits, as HalfGap does: the exponent field
// of the single's double is 2^p for |f| in [2^p, 2^(p+1)); the nearer
// neighbour is 2^(p - 23) away, or half that at a power of two, and half
// the gap is 2^p times 2^-24 or 2^-25, exact. Outside [2^-120, 2^120),
// zero, infinities and NaN included (their exponent fields are 0 or all
// ones), it is zero, as there. A lane ends where the one-sum loop breaks
// off, and keeps what it had added; so S, the count and the margin's end
// are the loop's. The lanes only share k, which every sum of a table
// starts at 1 and steps by one.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "calc/series_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>
#include <span>

#include "calc/series_lanes.h"
#include "calc/series_running_terms.h"

HWY_BEFORE_NAMESPACE();
namespace series_lanes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

// HalfGap of the singles `sums`, given as doubles.
V HalfGaps(D d, V sums)
{
    const hn::RebindToUnsigned<D> du;
    const auto bits = hn::BitCast(du, sums);
    const V power = hn::BitCast(d, hn::And(bits, hn::Set(du, 0x7FF0000000000000ULL)));
    const auto atPowerOfTwo = hn::RebindMask(d, hn::Eq(hn::And(bits, hn::Set(du, 0x000FFFFFFFFFFFFFULL)), hn::Zero(du)));
    const V half = hn::Mul(power, hn::IfThenElse(atPowerOfTwo, hn::Set(d, 0x1p-25), hn::Set(d, 0x1p-24)));
    const auto inside = hn::And(hn::Ge(power, hn::Set(d, 0x1p-120)), hn::Le(power, hn::Set(d, 0x1p119)));
    return hn::IfThenElseZero(inside, half);
}

// The first runs of Lanes(d) sums, `count` of them real.
void AddLanes(D d, const float* xs, std::size_t count, long long last, TFirstRun* runs)
{
    const hn::Rebind<float, D> df;
    const V x = hn::PromoteTo(d, hn::LoadU(df, xs));
    const V negativeX2 = hn::Neg(hn::Mul(x, x));
    const V one = hn::Set(d, 1.0), quarter = hn::Set(d, 0.25), bound = hn::Set(d, running_terms::kBound);
    V signed_ = hn::Set(d, -1.0);  // the power 1, with the sign of a term 0
    V S = hn::Zero(d), halfGap = hn::Zero(d), added = hn::Zero(d);
    auto active = hn::FirstN(d, count);
    auto small = hn::FirstN(d, 0);
    last = std::min(last, running_terms::kRunLength);
    double twoK = 2.0;
    for (long long k = 1; k <= last && !hn::AllFalse(d, active); ++k, twoK += 2) {
        signed_ = hn::Mul(signed_, negativeX2);
        const V term = k == 1 ? hn::Mul(signed_, hn::Set(d, 0.5)) : hn::Div(signed_, hn::Set(d, twoK * (twoK - 1)));
        const V size = hn::Abs(term);
        const V margin = hn::Mul(quarter, halfGap);
        small = hn::Or(small, hn::And(active, hn::Lt(size, margin)));
        const V sum = hn::Add(term, S);
        const V single = hn::PromoteTo(d, hn::DemoteTo(df, sum));
        const V nextHalfGap = HalfGaps(d, single);
        const V room = hn::Sub(nextHalfGap, hn::Abs(hn::Sub(sum, single)));
        const auto proven = hn::Gt(room, hn::Mul(bound, hn::Add(size, hn::Abs(sum))));
        active = hn::And(active, hn::And(hn::Ge(size, margin), proven));
        S = hn::IfThenElse(active, single, S);
        halfGap = hn::IfThenElse(active, nextHalfGap, halfGap);
        added = hn::IfThenElse(active, hn::Add(added, one), added);
    }
    HWY_ALIGN float sums[HWY_MAX_BYTES / sizeof(double)];
    HWY_ALIGN double counts[HWY_MAX_BYTES / sizeof(double)], smalls[HWY_MAX_BYTES / sizeof(double)];
    hn::StoreU(hn::DemoteTo(df, S), df, sums);
    hn::StoreU(added, d, counts);
    hn::StoreU(hn::IfThenElseZero(small, one), d, smalls);
    for (std::size_t i = 0; i < count; ++i)
        runs[i] = {sums[i], static_cast<int>(counts[i]), smalls[i] != 0};
}

void AddFirstRuns(const float* xs, std::size_t count, long long last, TFirstRun* runs)
{
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        AddLanes(d, xs + i, lanes, last, runs + i);
    if (i < count) {  // the last few, with zeros after them
        HWY_ALIGN float rest[HWY_MAX_BYTES / sizeof(double)] = {};
        std::copy(xs + i, xs + count, rest);
        AddLanes(d, rest, count - i, last, runs + i);
    }
}

std::size_t SumLanes()
{
    return hn::Lanes(D());
}

}  // namespace HWY_NAMESPACE
}  // namespace series_lanes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace series_lanes {
HWY_EXPORT(AddFirstRuns);
HWY_EXPORT(SumLanes);
}  // namespace series_lanes

void AddFirstRuns(std::span<const float> xs, long long last, std::span<TFirstRun> runs)
{
    HWY_DYNAMIC_DISPATCH(series_lanes::AddFirstRuns)(xs.data(), std::min(xs.size(), runs.size()), last, runs.data());
}

std::size_t SumLanes()
{
    return HWY_DYNAMIC_DISPATCH(series_lanes::SumLanes)();
}
#endif
