// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of vector lanes share, for every target they are built
// for: included once a target by each of them.

#if defined(CALC_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef CALC_LANES_INL_H_
#undef CALC_LANES_INL_H_
#else
#define CALC_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>

HWY_BEFORE_NAMESPACE();
namespace calc_lanes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Half the gap from each single f, given as a double, to its nearer
// neighbour, or zero where f lies outside [2^-120, 2^120), as HalfGap.
// The exponent field of the double is 2^p for |f| in [2^p, 2^(p+1)); the
// nearer neighbour is 2^(p - 23) away, or half that at a power of two, and
// half the gap is 2^p times 2^-24 or 2^-25, exact. Zero, infinities and
// NaN (exponent fields 0 or all ones) lie outside, as there.
template <class D>
hn::Vec<D> HalfGaps(D d, hn::Vec<D> singles)
{
    const hn::RebindToUnsigned<D> du;
    const auto bits = hn::BitCast(du, singles);
    const auto power = hn::BitCast(d, hn::And(bits, hn::Set(du, 0x7FF0000000000000ULL)));
    const auto atPowerOfTwo = hn::RebindMask(d, hn::Eq(hn::And(bits, hn::Set(du, 0x000FFFFFFFFFFFFFULL)), hn::Zero(du)));
    const auto half = hn::Mul(power, hn::IfThenElse(atPowerOfTwo, hn::Set(d, 0x1p-25), hn::Set(d, 0x1p-24)));
    const auto inside = hn::And(hn::Ge(power, hn::Set(d, 0x1p-120)), hn::Le(power, hn::Set(d, 0x1p119)));
    return hn::IfThenElseZero(inside, half);
}

// Hands `count` singles to f(from, real, at) `group` at a time, the last
// few copied with zeros after them: every call may load `group` of them
// (at most kMost), `real` of which are xs[at], xs[at + 1], ...
template <std::size_t kMost, class F>
void InGroups(std::size_t group, const float* xs, std::size_t count, F&& f)
{
    std::size_t at = 0;
    for (; at + group <= count; at += group)
        f(xs + at, group, at);
    if (at < count) {
        HWY_ALIGN float rest[kMost] = {};
        std::copy(xs + at, xs + count, rest);
        f(rest, count - at, at);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace calc_lanes
HWY_AFTER_NAMESPACE();

#endif
