// SPDX-License-Identifier: GPL-3.0-or-later
// Why a sum stops, against the figures it is held to, medians over seven
// runs with their range, in one run of this program:
//  - the explanation of x = 1, n = 2 147 483 647 opening: from the menu
//    item to its table of terms, the derivation and the error budget
//    shown, and to all three precisions (the double sum's 94 906 265
//    terms formed on every usable core), the other ways still summing;
//  - the exact reference of a 10 001-row table (a = -1, b = 1, h = 0,0002,
//    n = 10) on all usable cores, and on one;
//  - one row's exact sum at n = 10^6 (x = 1): Y less its accelerated
//    tail; and its exact partial sums at k = 1, 10, 100 .. 10^6;
//  - the exact split of a 21-row table near x = 1 at n = 10^6 (a = 0,99,
//    b = 1,01, h = 0,001) on all usable cores, and of x = 1's gap at each
//    k its convergence samples to n = 2 147 483 647;
//  - the same terms at x = 1, n = 10^7 summed the other ways (backward,
//    Kahan, pairwise) on one core, with their exact distances.
// The single-precision click itself is click_bench's.

#include <QApplication>
#include <cstdio>
#include <vector>

#include "bench/support/BenchTask3.h"
#include "bench/support/Measure.h"
#include "calc/series_convergence.h"
#include "calc/series_exact.h"
#include "calc/summation_orders.h"
#include "calc/table_split.h"
#include "toolkit/Workers.h"
#include "ui/Unit4.h"

namespace {

constexpr int kRuns = 7;

void Print(const char* what, const Spread& s, const char* unit)
{
    std::printf("%-44s %.3f %s  (%.3f to %.3f)\n", what, s.median, unit, s.low, s.high);
}

void Type(TForm2& form, const char* a, const char* b, const char* h, const char* n)
{
    form.Edit3->SetText(a);
    form.Edit1->SetText(b);
    form.Edit2->SetText(h);
    form.Edit4->SetText(n);
    ClickAndWait(form);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchTask3 window(argc, argv);
    TForm2& form = window.Form();
    Type(form, "1", "1", "1", "2147483647");
    std::vector<double> steps, all;
    for (int run = 0; run < kRuns; ++run) {
        if (TForm4* old = form.ExplainWindow())
            old->Close();
        double shown = 0;
        all.push_back(Seconds([&] {
            const auto start = std::chrono::steady_clock::now();
            form.Explain(1);
            TForm4& explain = *form.ExplainWindow();
            while (explain.StringGrid2->RowCount() < 2)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);  // sleeps until an event comes
            explain.repaint();
            shown = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            while (explain.FormingPrecisions())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);  // sleeps until an event comes
        }));
        steps.push_back(shown);
    }
    Print("x = 1, n = 2147483647: terms, derivation, budget", SpreadOf(steps), "s");
    Print("  and all three precisions", SpreadOf(all), "s");

    Type(form, "-1", "1", "0,0002", "10");
    const TSeriesTable& table = *form.PlottedTable().Table;  // the grid's, while nothing is clicked
    std::vector<double> cores, one;
    for (int run = 0; run < kRuns; ++run) {
        cores.push_back(Seconds([&] { SplitTableGaps(table, TWorkers{UsableCores(), nullptr}); }));
        one.push_back(Seconds([&] { SplitTableGaps(table, TWorkers{1, nullptr}); }));
    }
    std::printf("rows                                         %zu, cores %u\n", table.Size(), UsableCores());
    Print("exact reference of the table, all cores", SpreadOf(cores), "s");
    Print("  on one core", SpreadOf(one), "s");

    std::vector<double> tail, terms;
    const std::vector<long long> partialKs = {1, 10, 100, 1'000, 4'096, 10'000, 100'000, 1'000'000};
    for (int run = 0; run < kRuns; ++run) {
        tail.push_back(1000 * Seconds([] { ExactSum(1.0f, 1'000'000); }));
        terms.push_back(1000 * Seconds([&] { ExactPartialSums(1.0f, partialKs); }));
    }
    Print("exact S(10^6) at x = 1, Y less its tail", SpreadOf(tail), "ms");
    Print("  the partial sums at k = 1, 10 .. 10^6", SpreadOf(terms), "ms");

    Type(form, "0,99", "1,01", "0,001", "1000000");
    const TSeriesTable& nearOne = *form.PlottedTable().Table;
    const TConvergence row = Converge(1.0f, 2147483647);
    std::vector<long long> ks;
    std::vector<float> singles;
    for (const TConvergence::Point& p : row.Points)
        ks.push_back(p.K), singles.push_back(p.S);
    std::vector<double> nearOneSplit, rowSplit;
    for (int run = 0; run < kRuns; ++run) {
        nearOneSplit.push_back(Seconds([&] { SplitTableGaps(nearOne, TWorkers{UsableCores(), nullptr}); }));
        rowSplit.push_back(Seconds([&] { SplitPartialSums(1.0f, ks, singles); }));
    }
    std::printf("rows near x = 1 at n = 10^6                  %zu\n", nearOne.Size());
    Print("  their exact split, all cores", SpreadOf(nearOneSplit), "s");
    std::printf("k sampled in x = 1's convergence             %zu\n", ks.size());
    Print("  the gap split at each", SpreadOf(rowSplit), "s");

    std::vector<double> otherWays;
    for (int run = 0; run < kRuns; ++run)
        otherWays.push_back(Seconds([] {
            const TOtherSums sums = SumOtherWays(1.0f, 10'000'000);
            DistancesFromExact(1.0f, 10'000'000, {sums.Backward, sums.Kahan, sums.Pairwise});
        }));
    Print("x = 1, n = 10^7 summed the other ways", SpreadOf(otherWays), "s");
    return 0;
}
