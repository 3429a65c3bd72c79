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
// (libgcc, which also asks the operating system whether it keeps the wide
// registers), in the groups each Highway target is built for: SSSE3; SSE4
// with SSE4.2 and its companions (x86-64-v2) and PCLMUL and AES; AVX2 with
// BMI2, FMA and F16C besides (x86-64-v3); AVX3 with AVX-512 F, VL, DQ and
// BW (x86-64-v4); AVX3_DL with VNNI, VBMI, VBMI2, VPOPCNTDQ, BITALG, GFNI,
// VAES and VPCLMULQDQ besides. Elsewhere the lanes run on the target the
// build assumes.

#include "calc/lane_targets.h"

#include <hwy/targets.h>

#include <atomic>

namespace {

std::atomic<std::int64_t> forced{0};

std::int64_t Detected()
{
    std::int64_t targets = HWY_SCALAR | HWY_EMU128;
#if HWY_ARCH_X86
    __builtin_cpu_init();
    const bool v2 = __builtin_cpu_supports("x86-64-v2") && __builtin_cpu_supports("pclmul") &&
                    __builtin_cpu_supports("aes");
    if (__builtin_cpu_supports("ssse3"))
        targets |= HWY_SSSE3;
    if (v2)
        targets |= HWY_SSE4;
    if (v2 && __builtin_cpu_supports("x86-64-v3"))
        targets |= HWY_AVX2;
    const bool v4 = v2 && __builtin_cpu_supports("x86-64-v4");
    if (v4)
        targets |= HWY_AVX3;
    if (v4 && __builtin_cpu_supports("avx512vnni") && __builtin_cpu_supports("vpclmulqdq") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("vaes") && __builtin_cpu_supports("avx512vpopcntdq") &&
        __builtin_cpu_supports("avx512bitalg") && __builtin_cpu_supports("gfni"))
        targets |= HWY_AVX3_DL;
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
