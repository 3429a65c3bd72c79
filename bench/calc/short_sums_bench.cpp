// SPDX-License-Identifier: GPL-3.0-or-later
// Short sums, as the default n = 10 gives: S(x) as the table forms it
// (several sums at once in vector lanes, SeriesSums) against the literal
// loop, term after term with pow, on one thread, over
// the 994 150 x of a = -1, b = 1, h = 0,000002 and over x from 1 to 1,5
// (where the terms grow). Medians over seven runs of the ratio of two
// times measured one after the other, with their range.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/Measure.h"
#include "calc/series.h"
#include "calc/series_lanes.h"
#include "calc/series_shortcuts.h"
#include "calc/x_steps.h"
#include "tests/support/LiteralSeries.h"

namespace {

constexpr int kRuns = 7;

std::vector<float> Xs(float a, float b, float h)
{
    std::vector<float> xs;
    StepX(a, b, h, kCommaSettings).ForEach(0, static_cast<std::size_t>(CountRows(a, b, h, kCommaSettings)),
                                           [&](std::size_t, float x) { xs.push_back(x); });
    return xs;
}

double Literal(const std::vector<float>& xs, int n, double& total)
{
    return Seconds([&] {
        for (const float x : xs)
            total += LiteralS(x, n);
    });
}

double AsTheTableForms(const std::vector<float>& xs, int n, std::vector<float>& sums)
{
    return Seconds([&] {
        TermBudget budget(TermBudget::kNoLimit, n);
        SeriesSums(xs, n, sums, budget);
    });
}

}  // namespace

int main()
{
    const std::vector<float> table = Xs(-1, 1, 0.000002f), growing = Xs(1, 1.5f, 0.000001f);
    std::printf("%-22s %4s  %s\n", "x", "n", "S as the table forms it, against the literal loop");
    for (const auto& [name, xs] : {std::pair{"-1 to 1", &table}, std::pair{"1 to 1,5", &growing}})
        for (const int n : {1, 2, 5, 10, 20, 31, 100}) {
            std::vector<double> ratios;
            double literal = 0;
            std::vector<float> sums(xs->size());
            for (int run = 0; run < kRuns; ++run) {
                const double a = AsTheTableForms(*xs, n, sums);
                const double b = Literal(*xs, n, literal);
                ratios.push_back(a / b);
            }
            for (std::size_t i = 0; i < xs->size(); ++i)
                if (!SameSum(sums[i], LiteralS((*xs)[i], n)))
                    std::abort();  // not the literal sums
            const Spread s = SpreadOf(ratios);
            std::printf("%-22s %4d  %.2f times  (%.2f to %.2f)\n", name, n, s.median, s.low, s.high);
        }
    return 0;
}
