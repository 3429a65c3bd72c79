// SPDX-License-Identifier: GPL-3.0-or-later
//
// Why a lane's Y is EvaluateY's.
//
// EvaluateY forms, in double, t = atan(x)·x, q = x² + 1 (pow(x, 2) is x·x,
// exact for a single x), s = √q, L = log(s) and Y' = t - L, and rounds Y'
// once to single. A lane forms q and s with the same correctly rounded
// operations, so they are the same; atan and log come from SLEEF's vector
// functions instead of the C library's. Both are taken to be within one
// ulp of the true value (SLEEF's documented bound for its u10 functions,
// glibc's for atan and log), so each pair differs by at most 2 ulp, 4u of
// the value with u = 2^-53. Then the products t differ by at most
// 4u·|t| + 2u·|t|, the logarithms by 4u·|L|, and the rounded differences
// Y' by at most 7u·|t| + 4u·|L| + 2u·|Y'|, below B = 32u·(|t| + |L|) with
// room for the roundings of B itself.
// The reals that round to the single f = single(Y') lie between the
// midpoints from f to its neighbours; where the lane's Y' lies farther
// than B from both, the library's lies strictly inside, and rounds to the
// same f. The distance is checked as the sums check theirs
// (series_running_terms.h): half the gap to the nearer neighbour less
// |Y' - f|, which is exact. Elsewhere, and where f is not far inside the
// normal singles (zero, tiny and huge Y, infinities and NaN), the row's Y
// is formed by EvaluateY itself. Targets without SLEEF's functions take
// EvaluateY for every x.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "calc/y_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "calc/lanes-inl.h"

#include <sleef.h>
#ifndef Y_LANES_SLEEF_FAMILIES
#define Y_LANES_SLEEF_FAMILIES
// The families sleef.h declared, as it was included: within a target's
// region below, the compiler defines the macros it tested for that target.
#ifdef __SSE2__
#define Y_LANES_SLEEF_HAS_SSE2 1
#endif
#ifdef __AVX__
#define Y_LANES_SLEEF_HAS_AVX 1
#endif
#ifdef __AVX512F__
#define Y_LANES_SLEEF_HAS_AVX512F 1
#endif
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "calc/series.h"
#include "calc/y_lanes.h"

HWY_BEFORE_NAMESPACE();
namespace y_lanes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;
using calc_lanes::HWY_NAMESPACE::HalfGaps;

// SLEEF's functions for each target's vectors. sleef.h declares each
// family only where the whole file is built for its instructions (SSE2 for
// those of 128 bits, AVX for AVX2's, AVX-512 F for its own), and these lanes
// are built for them function by function: a family sleef.h has left out
// is declared here as it declares it, within the target that calls it.
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
#ifndef Y_LANES_SLEEF_HAS_AVX512F
extern "C" __m512d Sleef_atand8_u10avx512f(__m512d);
extern "C" __m512d Sleef_logd8_u10avx512f(__m512d);
#endif
#define Y_LANES_SLEEF(f) V{Sleef_##f##d8_u10avx512f(x.raw)}
#elif HWY_TARGET == HWY_AVX2
#ifndef Y_LANES_SLEEF_HAS_AVX
extern "C" __m256d Sleef_atand4_u10avx2(__m256d);
extern "C" __m256d Sleef_logd4_u10avx2(__m256d);
#endif
#define Y_LANES_SLEEF(f) V{Sleef_##f##d4_u10avx2(x.raw)}
#elif HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3
#ifndef Y_LANES_SLEEF_HAS_SSE2
extern "C" __m128d Sleef_atand2_u10sse4(__m128d);
extern "C" __m128d Sleef_logd2_u10sse4(__m128d);
extern "C" __m128d Sleef_atand2_u10sse2(__m128d);
extern "C" __m128d Sleef_logd2_u10sse2(__m128d);
#endif
#if HWY_TARGET == HWY_SSE4
#define Y_LANES_SLEEF(f) V{Sleef_##f##d2_u10sse4(x.raw)}
#else
#define Y_LANES_SLEEF(f) V{Sleef_##f##d2_u10sse2(x.raw)}
#endif
#elif HWY_TARGET == HWY_NEON && HWY_ARCH_ARM_A64
#define Y_LANES_SLEEF(f) V{Sleef_##f##d2_u10advsimd(x.raw)}
#endif

#ifdef Y_LANES_SLEEF
V Atan(V x) { return Y_LANES_SLEEF(atan); }
V Log(V x) { return Y_LANES_SLEEF(log); }
#undef Y_LANES_SLEEF

constexpr double kBound = 32 * 0x1p-53;

// Lanes(d) of them, `count` real; where a lane cannot prove its Y, EvaluateY
// of the real x. Skewed, each lane's Y' is moved by skew·|Y'|, as a library
// that far off would move it, and the bound widened by as much: the tests'
// way to make lanes fail their proof.
template <bool kSkewed>
void EvaluateLanes(D d, const float* xs, std::size_t count, float* ys, double skew)
{
    const hn::Rebind<float, D> df;
    const V x = hn::PromoteTo(d, hn::LoadU(df, xs));
    const V t = hn::Mul(Atan(x), x);
    const V L = Log(hn::Sqrt(hn::Add(hn::Mul(x, x), hn::Set(d, 1.0))));
    V Y = hn::Sub(t, L);
    V bound = hn::Mul(hn::Set(d, kBound), hn::Add(hn::Abs(t), hn::Abs(L)));
    if constexpr (kSkewed) {
        Y = hn::Add(Y, hn::Mul(hn::Set(d, skew), hn::Abs(Y)));
        bound = hn::Add(bound, hn::Mul(hn::Set(d, 2 * std::fabs(skew)), hn::Abs(Y)));
    }
    const auto single = hn::DemoteTo(df, Y);
    const V rounded = hn::PromoteTo(d, single);
    const V room = hn::Sub(HalfGaps(d, rounded), hn::Abs(hn::Sub(Y, rounded)));
    const auto proven = hn::Gt(room, bound);
    HWY_ALIGN float singles[HWY_MAX_BYTES / sizeof(double)];
    HWY_ALIGN double proofs[HWY_MAX_BYTES / sizeof(double)];
    hn::StoreU(single, df, singles);
    hn::StoreU(hn::IfThenElseZero(proven, hn::Set(d, 1.0)), d, proofs);
    for (std::size_t i = 0; i < count; ++i)
        ys[i] = proofs[i] != 0 ? singles[i] : EvaluateY(xs[i]);
}

template <bool kSkewed>
void EvaluateAll(const float* xs, std::size_t count, float* ys, double skew)
{
    const D d;
    calc_lanes::HWY_NAMESPACE::InGroups<HWY_MAX_BYTES / sizeof(double)>(
        hn::Lanes(d), xs, count, [&](const float* from, std::size_t real, std::size_t at) {
            EvaluateLanes<kSkewed>(d, from, real, ys + at, skew);
        });
}

void EvaluateYs(const float* xs, std::size_t count, float* ys, double skew)
{
    if (skew != 0)
        EvaluateAll<true>(xs, count, ys, skew);
    else
        EvaluateAll<false>(xs, count, ys, 0);
}
#else
void EvaluateYs(const float* xs, std::size_t count, float* ys, double)
{
    for (std::size_t i = 0; i < count; ++i)
        ys[i] = EvaluateY(xs[i]);
}
#endif

}  // namespace HWY_NAMESPACE
}  // namespace y_lanes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace y_lanes {  // dispatched from within, as series_lanes.cpp says
HWY_EXPORT(EvaluateYs);

void Dispatch(std::span<const float> xs, std::span<float> ys, double skew)
{
    HWY_DYNAMIC_DISPATCH(EvaluateYs)(xs.data(), std::min(xs.size(), ys.size()), ys.data(), skew);
}
}  // namespace y_lanes

void EvaluateYs(std::span<const float> xs, std::span<float> ys)
{
    y_lanes::Dispatch(xs, ys, 0);
}

void EvaluateYsSkewed(std::span<const float> xs, std::span<float> ys, double skew)
{
    y_lanes::Dispatch(xs, ys, skew);
}
#endif
