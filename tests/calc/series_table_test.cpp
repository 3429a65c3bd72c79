// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_shortcuts.h"
#include "calc/series_table.h"
#include "tests/support/LiteralSeries.h"
#include "tests/support/SameStatistics.h"

namespace {

struct Seen {
    std::vector<std::array<std::string, 4>> texts;
    std::vector<TRowValues> rows;
    std::string refusal;
};

Seen OneThread(float a, float b, float h, int n)
{
    Seen seen;
    try {
        TabulateRows(a, b, h, n, [&](const TTableRow& row) {
            seen.rows.push_back({row.Y, row.S});
            seen.texts.push_back(TabRowTexts(row, kCommaSettings));
        }, kCommaSettings);
    } catch (const Exception& error) {
        seen.refusal = error.Message();
        seen.texts.clear();
        seen.rows.clear();
    }
    return seen;
}

// Several workers whatever the machine has: on one core they take turns.
constexpr unsigned kWorkers[] = {1, 2, 5, 16};

std::shared_ptr<const TSeriesTable> Formed(float a, float b, float h, int n, unsigned workers, std::string& refusal)
{
    try {
        return FormSeriesTable(a, b, h, n, kCommaSettings, {workers, nullptr});
    } catch (const Exception& error) {
        refusal = error.Message();
        return nullptr;
    }
}

std::size_t CodePoints(const std::string& text)
{
    std::size_t points = 0;
    for (const char c : text)
        points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return points;
}

// The rows' texts, their statistics and the widest text of each column,
// as the one-thread loop gives them.
void ExpectSame(float a, float b, float h, int n)
{
    const Seen one = OneThread(a, b, h, n);
    for (unsigned workers : kWorkers) {
        std::string refusal;
        const auto table = Formed(a, b, h, n, workers, refusal);
        const std::string where = "a " + std::to_string(a) + " b " + std::to_string(b) + " h " + std::to_string(h) +
                                  " n " + std::to_string(n) + " on " + std::to_string(workers);
        EXPECT_EQ(refusal, one.refusal) << where;
        if (table == nullptr)
            continue;
        ASSERT_EQ(table->Size(), one.texts.size()) << where;
        EXPECT_EQ(table->A, a);
        EXPECT_EQ(table->N, n);
        bool same = true;
        std::array<std::size_t, 4> widest{};
        for (std::size_t row = 0; row < table->Size(); ++row)
            for (int col = 0; col < 4; ++col) {
                const std::string& text = one.texts[row][static_cast<std::size_t>(col)];
                same = same && table->Text(col, row, kCommaSettings) == text;
                widest[static_cast<std::size_t>(col)] = std::max(widest[static_cast<std::size_t>(col)], CodePoints(text));
            }
        EXPECT_TRUE(same) << where;
        for (int col = 0; col < 4; ++col) {
            std::size_t candidates = 0;
            const TColumnFormat format = kTabColumnFormats[static_cast<std::size_t>(col)];
            for (const double v : table->Widest(col).Candidates())
                candidates = std::max(candidates, CodePoints(FloatToStrF(v, format.Precision, format.Digits, kCommaSettings)));
            EXPECT_EQ(candidates, widest[static_cast<std::size_t>(col)]) << where << " column " << col;
        }
        ExpectSameStatistics(table->Statistics(), Measure(one.rows), where);
    }
}

TEST(FormSeriesTable, GivesTheOneThreadRowsTextsAndMeasures)
{
    ExpectSame(0.1f, 1.0f, 0.1f, 10);  // few rows: on the calling thread
    ExpectSame(-1, 1, 0.0001f, 10);    // many blocks
    ExpectSame(-3, 3, 0.001f, 60);     // infinite and undefined sums, wide texts
    ExpectSame(2, 1, 0.1f, 10);        // no rows
    ExpectSame(-0.0f, 0.3f, 0.001f, 4);  // the zeros of x = -0 and of tiny x at the ends of a range
    ExpectSame(-1e-20f, 1e-20f, 1e-23f, 2);
    ExpectSame(-3e4f, 3e4f, 7.7f, 2);    // Y and S written in scientific form
    std::mt19937 random(13);
    std::uniform_real_distribution<float> start(-2, 2), length(0, 4);
    for (int table = 0; table < 6; ++table) {
        const float a = start(random);
        ExpectSame(a, a + length(random), 0.0007f, static_cast<int>(random() % 200));
    }
}

// Rows just above 1, where the terms shrink and then grow again before n,
// and rows up to 1 with the largest n: every term they need, on any
// number of threads.
TEST(FormSeriesTable, SumsEveryTermTheRowsNeed)
{
    const float ulp = 0x1p-23f;
    ExpectSame(1.0f, 1.0f + 300 * ulp, ulp, 100'000);
    ExpectSame(1.0f - 600 * ulp, 1.0f, ulp, INT_MAX);
}

// Smaller cases of the longest work, against the literal loop (every
// term with pow): rows on both sides of 1 with a long sum, and one row just
// above 1 whose terms shrink and then grow again before its n.
TEST(FormSeriesTable, FormsWhatTheLiteralLoopForms)
{
    const struct {
        float a, b, h;
        int n;
    } cases[] = {{0.999f, 1.001f, 0.00001f, 20'000}, {1.00000012f, 1.00000012f, 0.5f, 10'000'000}};
    for (const auto& c : cases) {
        const auto table = FormSeriesTable(c.a, c.b, c.h, c.n, kCommaSettings, {5, nullptr});
        std::size_t row = 0;
        bool same = true;
        for (float x = c.a; static_cast<double>(c.b) + c.h > x; x = c.h + x, ++row) {
            const float Y = EvaluateY(x), S = LiteralS(x, c.n);
            const auto texts = TabRowTexts({x, Y, S}, kCommaSettings);
            for (int col = 0; col < 4; ++col)
                same = same && row < table->Size() && table->Text(col, row, kCommaSettings) == texts[static_cast<std::size_t>(col)];
        }
        EXPECT_EQ(row, table->Size()) << c.a;
        EXPECT_TRUE(same) << c.a;
    }
}

TEST(FormSeriesTable, RefusesStepsThatNeverEndBeforeAnyWork)
{
    std::string refusal;
    EXPECT_EQ(Formed(16777216, 2e7f, 1, 10, 5, refusal), nullptr);
    EXPECT_EQ(refusal.rfind("Шаг h слишком мал", 0), 0u) << refusal;
    bool admitted = false;
    EXPECT_THROW(FormSeriesTable(0, 1, 0.0000001f, 10, kCommaSettings, {5, nullptr}, {},
                                 [&](std::size_t rows) {
                                     admitted = true;
                                     EXPECT_EQ(rows, 9'456'692u);
                                     throw Exception(TMessage::Verbatim("too large"));
                                 }),
                 Exception);
    EXPECT_TRUE(admitted);
}

// What the caller's waiting throws ends the workers and comes out, also
// from within one long row (x just above 1: some 10^8 terms that each
// change S), where the waiting is told every million terms or so. The
// first table's long sums (near ±1) come in small blocks, between which
// the waiting is told: far more often than the thirty times asked for,
// however fast the machine.
TEST(FormSeriesTable, AWaitingThatThrowsStopsEverything)
{
    for (const unsigned workers : kWorkers) {
        int calls = 0;
        EXPECT_THROW(FormSeriesTable(-1, 1, 0.000001f, 100'000, kCommaSettings, {workers, nullptr},
                                     [&](const TFormingProgress&) {
                                         if (++calls == 30)
                                             throw Exception(TMessage::Verbatim("stop"));
                                     }),
                     Exception);
        EXPECT_EQ(calls, 30);
        long long told = 0;
        std::size_t rows = 0;
        EXPECT_THROW(FormSeriesTable(1.00000012f, 1.00000012f, 0.5f, 400'000'000, kCommaSettings, {workers, nullptr},
                                     [&](const TFormingProgress& progress) {
                                         rows = progress.Rows;
                                         told = progress.TermsDone;
                                         if (told > 0)
                                             throw Exception(TMessage::Verbatim("stop"));  // within the row
                                     }),
                     Exception);
        EXPECT_EQ(rows, 1u);
        EXPECT_GE(told, TermBudget::kLookEvery);
    }
}

// Each started thread runs the caller's start first.
std::atomic<int> started;
void CountStart() { ++started; }

TEST(FormSeriesTable, StartsEachOtherThreadAsAsked)
{
    FormSeriesTable(-1, 1, 0.00001f, 10, kCommaSettings, {4, CountStart});  // blocks enough for them
    EXPECT_EQ(started, 3);
    // The next table's helpers are the same threads, kept: none starts again.
    FormSeriesTable(-1, 1, 0.00001f, 10, kCommaSettings, {4, CountStart});
    EXPECT_EQ(started, 3);
}

}  // namespace
