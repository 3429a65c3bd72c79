// SPDX-License-Identifier: GPL-3.0-or-later
// The work that used to be refused, against the literal loop, each on one
// thread unless said: the longest single row (x = 1,00000012, n = 400 000 000);
// a = 0,999, b = 1,001, h = 0,0000001, n = 100 000 on every usable core; the
// slowest row of the default table at n = 2 147 483 647 (its literal loop
// takes a minute or more: LAB3_RUN_MINUTES=1); and how soon a stop is
// answered, asked for at times spread over the longest row. The sums and
// texts are checked against the literal loop's.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/support/Measure.h"
#include "calc/Exception.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "tests/support/LiteralSeries.h"

namespace {

void Row(const char* what, float x, int n)
{
    float fast = 0, literal = 0;
    const double a = Seconds([&] { fast = EvaluateS(x, n); });
    const double b = Seconds([&] { literal = LiteralS(x, n); });
    std::printf("%-44s %.2f s against %.2f s: %.3f times%s\n", what, a, b, a / b,
                SameSum(fast, literal) ? "" : "  THE SUMS DIFFER");
}

// The literal loop's texts of the table, row by row on one thread.
std::vector<std::array<std::string, 4>> LiteralTexts(float a, float b, float h, int n)
{
    std::vector<std::array<std::string, 4>> texts;
    const double limit = static_cast<double>(b) + h;
    int row = 1;
    for (float x = a; limit > x; x = h + x, ++row) {
        const float Y = EvaluateY(x), S = LiteralS(x, n);
        texts.push_back(TabRowTexts({row, x, Y, S, Gap(Y, S)}, kCommaSettings));
    }
    return texts;
}

void Table(float a, float b, float h, int n)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::shared_ptr<const TSeriesTable> table;
    const double fast = Seconds([&] { table = FormSeriesTable(a, b, h, n, kCommaSettings, {cores, nullptr}); });
    std::vector<std::array<std::string, 4>> literal;
    const double slow = Seconds([&] { literal = LiteralTexts(a, b, h, n); });
    bool same = literal.size() == table->Size();
    for (std::size_t row = 0; same && row < literal.size(); ++row)
        for (int col = 0; col < 4; ++col)
            same = same && table->Text(col, row, kCommaSettings) == literal[row][static_cast<std::size_t>(col)];
    std::printf("%-44s %.2f s on %u cores against %.2f s: %.3f times%s\n", "a = 0,999, b = 1,001, h = 1E-7, n = 100 000",
                fast, cores, slow, fast / slow, same ? "" : "  THE TEXTS DIFFER");
}

struct Asked {};

// A stop asked for `after` into the longest row: how long until the work returns.
double StopAnsweredIn(std::chrono::milliseconds after)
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
    for (int ms = 50; ms <= 2000; ms += 195)
        stops.push_back(StopAnsweredIn(std::chrono::milliseconds(ms)));
    const Spread s = SpreadOf(stops);
    std::printf("%-44s %.3f s median, %.3f to %.3f\n", "a stop answered in", s.median, s.low, s.high);
    return 0;
}
