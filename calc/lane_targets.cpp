// SPDX-License-Identifier: GPL-3.0-or-later
//
// Highway's choice of target at run time, without its shared library.
//
// The lanes are Highway's, built for every target by its headers, and
// HWY_DYNAMIC_DISPATCH picks one when first called, from what
// hwy::SupportedTargets says the processor runs. That function and the
// chosen target's home, hwy::GetChosenTarget, are all that libhwy.so adds
// to them, and Debian's libhwy 1.0.3 also calibrates a timer as it is
// loaded: some 4 ms at every start of the program. So the two are given
// here. The processor's features are read by the compiler's runtime
// (which also asks the operating system whether it keeps the wide
// registers), in the groups each Highway target is built for (its target
// strings): SSSE3; SSE4 with SSE4.1, SSE4.2, PCLMUL and AES; AVX2 with AVX,
// BMI, BMI2, FMA and F16C besides; AVX3 with AVX-512 F, VL, DQ and BW;
// AVX3_DL with VNNI, VPCLMULQDQ, VBMI, VBMI2, VAES, VPOPCNTDQ and BITALG
// besides. Elsewhere the lanes run on the target the build assumes.

#include "calc/lane_targets.h"

#include <hwy/targets.h>

#include <atomic>

#if HWY_ARCH_X86
#include <cpuid.h>
#endif

namespace {

std::atomic<std::int64_t> forced{0};

#if HWY_ARCH_X86
// The two features of Highway's groups that the compilers' runtime does not
// name, from cpuid; both need the wide registers that AVX2 already asks
// the operating system for.
bool HasF16C()
{
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_F16C) != 0;
}

bool HasVAES()
{
    unsigned a, b, c, d;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (c & bit_VAES) != 0;
}
#endif

std::int64_t Detected()
{
    std::int64_t targets = HWY_SCALAR | HWY_EMU128;
#if HWY_ARCH_X86
    __builtin_cpu_init();
// The builtin takes a literal only.
#define LANE_TARGETS_HAS(feature) (__builtin_cpu_supports(feature) != 0)
    const bool ssse3 = LANE_TARGETS_HAS("sse2") && LANE_TARGETS_HAS("ssse3");
    const bool sse4 = ssse3 && LANE_TARGETS_HAS("sse4.1") && LANE_TARGETS_HAS("sse4.2") && LANE_TARGETS_HAS("pclmul") &&
                      LANE_TARGETS_HAS("aes");
    const bool avx2 = sse4 && LANE_TARGETS_HAS("avx") && LANE_TARGETS_HAS("avx2") && LANE_TARGETS_HAS("bmi") &&
                      LANE_TARGETS_HAS("bmi2") && LANE_TARGETS_HAS("fma") && HasF16C();
    const bool avx3 = avx2 && LANE_TARGETS_HAS("avx512f") && LANE_TARGETS_HAS("avx512vl") &&
                      LANE_TARGETS_HAS("avx512dq") && LANE_TARGETS_HAS("avx512bw");
    const bool avx3dl = avx3 && LANE_TARGETS_HAS("avx512vnni") && LANE_TARGETS_HAS("vpclmulqdq") &&
                        LANE_TARGETS_HAS("avx512vbmi") && LANE_TARGETS_HAS("avx512vbmi2") &&
                        LANE_TARGETS_HAS("avx512vpopcntdq") && LANE_TARGETS_HAS("avx512bitalg") && HasVAES();
#undef LANE_TARGETS_HAS
    targets |= (ssse3 ? HWY_SSSE3 : 0) | (sse4 ? HWY_SSE4 : 0) | (avx2 ? HWY_AVX2 : 0) | (avx3 ? HWY_AVX3 : 0) |
               (avx3dl ? HWY_AVX3_DL : 0);
#else
    targets |= HWY_STATIC_TARGET;
#endif
    return targets;
}

}  // namespace

std::int64_t LaneTargetsOfThisProcessor()
{
    static const std::int64_t targets = Detected();
    return targets;
}

void ForceLaneTargets(std::int64_t targets)
{
    forced = targets;
    hwy::GetChosenTarget().DeInit();  // chosen again at the next call
}

namespace hwy {

int64_t SupportedTargets()
{
    const std::int64_t given = forced.load();
    return given != 0 ? given : LaneTargetsOfThisProcessor();
}

ChosenTarget& GetChosenTarget()
{
    static ChosenTarget chosen;
    return chosen;
}

}  // namespace hwy
