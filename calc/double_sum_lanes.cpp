// SPDX-License-Identifier: GPL-3.0-or-later
//
// The sum kept in double, in vector lanes: its running terms' divisions,
// each the one product and quotient of the one-term loop, correctly rounded
// in every lane (no fused multiply-add is asked for); and the proof of each
// term. With
// S = sums[i], t = terms[i] and D = sums[i + 1], a term is proven where
// |t| >= 2^-960 and D's rounding error e lies farther than 77u·|t| inside
// half the smaller gap around D:
//  - that half gap is D's binade 2^p times 2^-53, or 2^-54 where D is 2^p
//    itself; exact, or less where it falls below the normal doubles, which
//    only makes the test stricter;
//  - where |t| <= |S|, e = t - (D - S) exactly (Dekker's fast two-sum; no
//    fused multiply-add, the library is built with -ffp-contract=off);
//    elsewhere |D| < 2|t|, so half the gap is below 2u·|t|, and the term
//    fails whatever e is taken to be;
//  - an infinite or NaN D or term never passes: their comparisons are
//    false.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "calc/double_sum_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>

#include "calc/double_sum_lanes.h"
#include "calc/series_running_terms.h"

HWY_BEFORE_NAMESPACE();
namespace double_sum_lanes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

// Whether each lane's term is proven, the sum before it and after it given.
hn::Mask<D> Proven(D d, V term, V before, V after)
{
    const hn::RebindToUnsigned<D> du;
    const auto bits = hn::BitCast(du, after);
    const V binade = hn::BitCast(d, hn::And(bits, hn::Set(du, 0x7FF0000000000000ULL)));
    const auto atPowerOfTwo =
        hn::RebindMask(d, hn::Eq(hn::And(bits, hn::Set(du, 0x000FFFFFFFFFFFFFULL)), hn::Zero(du)));
    const V halfGap = hn::Mul(binade, hn::IfThenElse(atPowerOfTwo, hn::Set(d, 0x1p-54), hn::Set(d, 0x1p-53)));
    const V size = hn::Abs(term);
    const V e = hn::Sub(term, hn::Sub(after, before));
    const auto room = hn::Gt(hn::Sub(halfGap, hn::Abs(e)), hn::Mul(hn::Set(d, running_terms::kBound), size));
    return hn::And(room, hn::Ge(size, hn::Set(d, 0x1p-960)));
}

double Divide(double* powers, std::size_t count, long long k)
{
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    const V steps = hn::Mul(hn::Iota(d, 0), hn::Set(d, 2.0)), one = hn::Set(d, 1.0);
    V largest = hn::Zero(d);
    const auto divide = [&](double* at, long long first) {
        const V twoK = hn::Add(hn::Set(d, 2.0 * static_cast<double>(first)), steps);  // exact
        const V term = hn::Div(hn::LoadU(d, at), hn::Mul(twoK, hn::Sub(twoK, one)));
        hn::StoreU(term, d, at);
        largest = hn::Max(largest, hn::Abs(term));
    };
    std::size_t at = 0;
    for (; at + lanes <= count; at += lanes)
        divide(powers + at, k + static_cast<long long>(at));
    if (at < count) {  // the last few, copied so that no load or store goes past them
        constexpr std::size_t kMost = HWY_MAX_BYTES / sizeof(double);
        HWY_ALIGN double last[kMost] = {};  // zeros past them: terms of zero
        std::copy(powers + at, powers + count, last);
        divide(last, k + static_cast<long long>(at));
        std::copy(last, last + (count - at), powers + at);
    }
    return hn::GetLane(hn::MaxOfLanes(d, largest));
}

std::size_t FirstUnproven(const double* terms, const double* sums, std::size_t count)
{
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t at = 0;
    for (; at + lanes <= count; at += lanes) {
        const auto proven = Proven(d, hn::LoadU(d, terms + at), hn::LoadU(d, sums + at), hn::LoadU(d, sums + at + 1));
        if (!hn::AllTrue(d, proven))
            return at + static_cast<std::size_t>(hn::FindFirstTrue(d, hn::Not(proven)));
    }
    if (at == count)
        return count;
    // The last few, copied so that no load reads past them.
    constexpr std::size_t kMost = HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN double lastTerms[kMost] = {}, lastSums[kMost + 1] = {};
    std::copy(terms + at, terms + count, lastTerms);
    std::copy(sums + at, sums + count + 1, lastSums);
    const auto proven = Proven(d, hn::Load(d, lastTerms), hn::LoadU(d, lastSums), hn::LoadU(d, lastSums + 1));
    const auto unproven = hn::And(hn::Not(proven), hn::FirstN(d, count - at));
    return hn::AllFalse(d, unproven) ? count : at + static_cast<std::size_t>(hn::FindFirstTrue(d, unproven));
}

}  // namespace HWY_NAMESPACE
}  // namespace double_sum_lanes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace double_sum_lanes {  // dispatched from within, as series_lanes.cpp says
HWY_EXPORT(Divide);
HWY_EXPORT(FirstUnproven);

double DispatchDivide(std::span<double> powers, long long k)
{
    return HWY_DYNAMIC_DISPATCH(Divide)(powers.data(), powers.size(), k);
}

std::size_t Dispatch(std::span<const double> terms, std::span<const double> sums)
{
    return HWY_DYNAMIC_DISPATCH(FirstUnproven)(terms.data(), sums.data(), terms.size());
}
}  // namespace double_sum_lanes

double DivideIntoTerms(std::span<double> powers, long long k)
{
    return double_sum_lanes::DispatchDivide(powers, k);
}

std::size_t FirstUnprovenTerm(std::span<const double> terms, std::span<const double> sums)
{
    return double_sum_lanes::Dispatch(terms, sums);
}
#endif
