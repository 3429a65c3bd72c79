// SPDX-License-Identifier: GPL-3.0-or-later
// FloatToStrF against the fastest exact routine for one fixed format
// (six digits after a one-byte separator, |v| < 100, where the precision of
// eight never cuts first), and against snprintf("%.*f"), on the same values.

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calc/numtext.h"

namespace {

// Singles of every magnitude a table's Y, S and |Y − S| take, below 100.
std::vector<double> Values()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-24, 6);
    std::vector<double> values(4096);
    for (double& v : values)
        v = std::ldexp(mantissa(random), exponent(random));
    return values;
}

// The minimal exact text of |v| < 100 with six digits after ',': the value
// times 10^6 in 128 bits, rounded half away from zero, written in pairs.
std::string Fixed6(double v)
{
    __extension__ using u128 = unsigned __int128;
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;
    std::uint32_t units = 0;
    if (biased != 0 && shift < 128) {
        const u128 half = (u128{mantissa} * 1000000) >> (shift - 1);
        units = static_cast<std::uint32_t>((half >> 1) + (half & 1));
    }
    char buffer[16];
    char* p = buffer + sizeof buffer;
    for (int i = 0; i < 3; ++i) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (units % 100), 2);
        units /= 100;
    }
    *--p = ',';
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if ((bits >> 63) != 0 && std::memcmp(p, "0,000000", 8) != 0)
        *--p = '-';
    return std::string(p, buffer + sizeof buffer);
}

TFormatSettings Comma()
{
    TFormatSettings fs;
    fs.DecimalSeparator = ",";
    return fs;
}

void BM_FloatToStrF_8_6(benchmark::State& state)
{
    const auto values = Values();
    const TFormatSettings fs = Comma();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FloatToStrF(values[i++ % values.size()], 8, 6, fs));
}
BENCHMARK(BM_FloatToStrF_8_6);

void BM_MinimalFixed6(benchmark::State& state)
{
    const auto values = Values();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Fixed6(values[i++ % values.size()]));
}
BENCHMARK(BM_MinimalFixed6);

void BM_Snprintf_6(benchmark::State& state)
{
    const auto values = Values();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.*f", 6, values[i++ % values.size()]);
        benchmark::DoNotOptimize(std::string(buffer));
    }
}
BENCHMARK(BM_Snprintf_6);

// The minimal routine is exact: the benchmark refuses to run if it ever
// differs from FloatToStrF on its values.
[[maybe_unused]] const bool kSameTexts = [] {
    const TFormatSettings fs = Comma();
    for (double v : Values()) {
        if (Fixed6(v) != FloatToStrF(v, 8, 6, fs)) {
            std::fprintf(stderr, "minimal routine differs at %a\n", v);
            std::abort();
        }
    }
    return true;
}();

}  // namespace
