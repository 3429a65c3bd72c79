// SPDX-License-Identifier: GPL-3.0-or-later
// The longest work the windows take, against the literal loop, each on one
// thread unless said: the longest single row (x = 1,00000012, n = 400 000 000);
// a = 0,999, b = 1,001, h = 0,0000001, n = 100 000 on every usable core; the
// slowest row of the default table at n = 2 147 483 647 (its literal loop
// takes a minute or more: LAB3_RUN_MINUTES=1); and how soon a stop is
// answered, asked for at times spread over the longest row. The sums and
// texts are checked against the literal loop's. Medians over three runs
// (the literal loops take minutes), with their range.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sched.h>
#include <optional>
#include <thread>
#include <vector>

#include "bench/support/Measure.h"
#include "calc/Exception.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "tests/support/LiteralSeries.h"

namespace {

constexpr int kRuns = 3;

// The times and their ratio, each a median with its range.
void Print(const char* what, const std::vector<double>& fast, const std::vector<double>& literal,
           const std::vector<double>& ratios, const char* where, bool same)
{
    const Spread a = SpreadOf(fast), b = SpreadOf(literal), r = SpreadOf(ratios);
    std::printf("%-44s %.2f s (%.2f to %.2f)%s against %.2f s (%.2f to %.2f): %.3f times (%.3f to %.3f)%s\n", what,
                a.median, a.low, a.high, where, b.median, b.low, b.high, r.median, r.low, r.high,
                same ? "" : "  NOT THE LITERAL LOOP'S");
}

void Row(const char* what, float x, int n)
{
    std::vector<double> fast, literal, ratios;
    bool same = true;
    for (int run = 0; run < kRuns; ++run) {
        float S = 0, L = 0;
        fast.push_back(Seconds([&] { S = EvaluateS(x, n); }));
        literal.push_back(Seconds([&] { L = LiteralS(x, n); }));
        ratios.push_back(fast.back() / literal.back());
        same = same && SameSum(S, L);
    }
    Print(what, fast, literal, ratios, "", same);
}

// The literal loop's texts of the table, row by row on one thread.
std::vector<std::array<std::string, 4>> LiteralTexts(float a, float b, float h, int n)
{
    std::vector<std::array<std::string, 4>> texts;
    const double limit = static_cast<double>(b) + h;
    int row = 1;
    for (float x = a; limit > x; x = h + x, ++row) {
        const float Y = EvaluateY(x), S = LiteralS(x, n);
        texts.push_back(TabRowTexts({x, Y, S}, kCommaSettings));
    }
    return texts;
}

void Table(float a, float b, float h, int n)
{
    cpu_set_t usable;  // the cores this process may run on, under taskset too
    CPU_ZERO(&usable);
    const unsigned cores = sched_getaffinity(0, sizeof usable, &usable) == 0
                               ? static_cast<unsigned>(std::max(1, CPU_COUNT(&usable)))
                               : std::max(1u, std::thread::hardware_concurrency());
    std::vector<double> fast, slow, ratios;
    bool same = true;
    for (int run = 0; run < kRuns; ++run) {
        std::shared_ptr<const TSeriesTable> table;
        fast.push_back(Seconds([&] { table = FormSeriesTable(a, b, h, n, kCommaSettings, {cores, nullptr}); }));
        std::vector<std::array<std::string, 4>> literal;
        slow.push_back(Seconds([&] { literal = LiteralTexts(a, b, h, n); }));
        ratios.push_back(fast.back() / slow.back());
        same = same && literal.size() == table->Size();
        for (std::size_t row = 0; same && row < literal.size(); ++row)
            for (int col = 0; col < 4; ++col)
                same = same && table->Text(col, row, kCommaSettings) == literal[row][static_cast<std::size_t>(col)];
    }
    const std::string where = " on " + std::to_string(cores) + " cores";
    Print("a = 0,999, b = 1,001, h = 1E-7, n = 100 000", fast, slow, ratios, where.c_str(), same);
}

struct Asked {};

// A stop asked for `after` into the longest row: how long until the work
// returns; nothing where the row was done before the stop was asked (its sum
// is infinite from k = 549 671 654 on, some 2 s in).
std::optional<double> StopAnsweredIn(std::chrono::milliseconds after)
{
    std::atomic<bool> stop{false};
    std::chrono::steady_clock::time_point asked;
    std::thread asker([&] {
        std::this_thread::sleep_for(after);
        asked = std::chrono::steady_clock::now();
        stop = true;
    });
    try {
        FormSeriesTable(1.00000012f, 1.00000012f, 0.5f, 400'000'000, kCommaSettings, {2, nullptr},
                        [&](const TFormingProgress&) {
                            if (stop)
                                throw Asked{};
                        });
    } catch (const Asked&) {
    }
    const auto answered = std::chrono::steady_clock::now();
    asker.join();
    if (answered < asked)
        return std::nullopt;
    return std::chrono::duration<double>(answered - asked).count();
}

}  // namespace

int main()
{
    Row("x = 1,00000012, n = 400 000 000", 1.00000012f, 400'000'000);
    Table(0.999f, 1.001f, 0.0000001f, 100'000);
    if (std::getenv("LAB3_RUN_MINUTES") != nullptr)
        Row("x = 1,00000012, n = 2 147 483 647", 1.00000012f, INT_MAX);
    else
        std::printf("x = 1,00000012, n = 2 147 483 647: set LAB3_RUN_MINUTES=1 to run its literal loop\n");
    std::vector<double> stops;
    int done = 0;  // stops asked for after the row was done
    for (int ms = 50; ms <= 2000; ms += 195) {
        if (const auto answered = StopAnsweredIn(std::chrono::milliseconds(ms)))
            stops.push_back(*answered);
        else
            ++done;
    }
    if (stops.empty()) {
        std::printf("a stop answered in: the row was done before every stop\n");
        return 0;
    }
    const Spread s = SpreadOf(stops);
    std::printf("%-44s %.3f s median, %.3f to %.3f (%zu stops; %d came after the row was done)\n",
                "a stop answered in", s.median, s.low, s.high, stops.size(), done);
    return 0;
}
