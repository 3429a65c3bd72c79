// SPDX-License-Identifier: GPL-3.0-or-later
// TabulateRows with its texts against the literal loop of the algorithm.
// BM_Literal_NMax runs the literal loop at n = 2^31 - 1 once, one thread a
// row (about a minute on a machine with ten cores): LAB3_RUN_MINUTES=1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "calc/series.h"
#include "tests/support/LiteralSeries.h"

namespace {

using Texts = std::vector<std::array<std::string, 4>>;

Texts Tabulate(float a, float b, float h, int n)
{
    Texts texts;
    TabulateRows(a, b, h, n, [&](const TTableRow& row) { texts.push_back(TabRowTexts(row, kCommaSettings)); }, kCommaSettings);
    return texts;
}

// The algorithm as written, every term of every row, handing each row to
// its consumer as TabulateRows does.
void LiteralTabulateRows(float a, float b, float h, int n, const TRowConsumer& consume)
{
    const double limit = static_cast<double>(b) + h;
    for (float x = a; limit > x; x = static_cast<float>(h + x))
        consume({x, EvaluateY(x), LiteralS(x, n)});
}

Texts LiteralTabulate(float a, float b, float h, int n)
{
    Texts texts;
    LiteralTabulateRows(a, b, h, n, [&](const TTableRow& row) { texts.push_back(TabRowTexts(row, kCommaSettings)); });
    return texts;
}

void Compare(benchmark::State& state, const Texts& fast, const Texts& literal)
{
    if (fast != literal)
        state.SkipWithError("the texts differ from the literal loop");
}

void BM_Tabulate(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Tabulate(0.1f, 1.0f, 0.1f, n));
    Compare(state, Tabulate(0.1f, 1.0f, 0.1f, n), LiteralTabulate(0.1f, 1.0f, 0.1f, n));
}
BENCHMARK(BM_Tabulate)->Arg(10)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_Literal(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LiteralTabulate(0.1f, 1.0f, 0.1f, n));
}
BENCHMARK(BM_Literal)->Arg(10)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_Tabulate_NMax_ToPointNine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Tabulate(0.1f, 0.9f, 0.1f, INT_MAX));
}
BENCHMARK(BM_Tabulate_NMax_ToPointNine)->Unit(benchmark::kMillisecond);

// The tenth x lies just above 1: the terms shrink, then grow again, and
// some 10^8 of them change S before it overflows.
void BM_Tabulate_NMax_Defaults(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Tabulate(0.1f, 1.0f, 0.1f, INT_MAX));
}
// The median of five, with their range.
BENCHMARK(BM_Tabulate_NMax_Defaults)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

void BM_Literal_NMax_ToPointNine(benchmark::State& state)
{
    if (std::getenv("LAB3_RUN_MINUTES") == nullptr) {
        state.SkipWithError("takes minutes of CPU: set LAB3_RUN_MINUTES=1 to run it");
        return;
    }
    Texts literal;
    for (auto _ : state) {
        std::vector<float> xs;
        for (float x = 0.1f; static_cast<double>(0.9f) + 0.1f > x; x = static_cast<float>(0.1f + x))
            xs.push_back(x);
        std::vector<float> sums(xs.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < xs.size(); ++i)
            threads.emplace_back([&, i] { sums[i] = LiteralS(xs[i], INT_MAX); });
        for (auto& t : threads)
            t.join();
        literal.clear();
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const float Y = EvaluateY(xs[i]);
            literal.push_back(TabRowTexts({xs[i], Y, sums[i]}, kCommaSettings));
        }
    }
    Compare(state, Tabulate(0.1f, 0.9f, 0.1f, INT_MAX), literal);
}
BENCHMARK(BM_Literal_NMax_ToPointNine)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
