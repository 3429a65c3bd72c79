// FloatToStrF against snprintf("%.*f") on the same values: the exact
// formatter works on the integer mantissa and must stay well ahead.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "calc/numtext.h"

namespace {

std::vector<double> Values()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> magnitude(-1000.0f, 1000.0f);
    std::vector<double> values(4096);
    for (double& v : values)
        v = magnitude(random);
    return values;
}

void BM_FloatToStrF_8_6(benchmark::State& state)
{
    const auto values = Values();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FloatToStrF(values[i++ % values.size()], 8, 6));
}
BENCHMARK(BM_FloatToStrF_8_6);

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

}  // namespace
