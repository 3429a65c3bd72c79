#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_table.h"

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
        TabulateRows(a, b, h, n, [&](const TTabRow& row) {
            seen.rows.push_back({row.Y, row.S});
            seen.texts.push_back(TabRowTexts(row, kCommaSettings));
        }, kCommaSettings);
    } catch (const Exception& error) {
        seen.refusal = error.Message;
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
        refusal = error.Message;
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
        const TTableStatistics expected = Measure(one.rows), &got = table->Statistics();
        EXPECT_EQ(got.Widest, expected.Widest) << where;
        EXPECT_EQ(got.Gaps.Low, expected.Gaps.Low) << where;
        EXPECT_EQ(got.S.High, expected.S.High) << where;
        EXPECT_EQ(got.ZeroGaps, expected.ZeroGaps) << where;
        EXPECT_EQ(got.InfiniteS + got.UndefinedS, expected.InfiniteS + expected.UndefinedS) << where;
    }
}

TEST(FormSeriesTable, GivesTheOneThreadRowsTextsAndMeasures)
{
    ExpectSame(0.1f, 1.0f, 0.1f, 10);  // few rows: on the calling thread
    ExpectSame(-1, 1, 0.0001f, 10);    // many blocks
    ExpectSame(-3, 3, 0.001f, 60);     // infinite and undefined sums, wide texts
    ExpectSame(2, 1, 0.1f, 10);        // no rows
    std::mt19937 random(13);
    std::uniform_real_distribution<float> start(-2, 2), length(0, 4);
    for (int table = 0; table < 6; ++table) {
        const float a = start(random);
        ExpectSame(a, a + length(random), 0.0007f, static_cast<int>(random() % 200));
    }
}

// The budget is the table's: refused with the one-thread loop's message.
TEST(FormSeriesTable, IsRefusedWhereTheOneThreadLoopIs)
{
    const float ulp = 0x1p-23f;
    struct Case {
        float a, b, h;
        int n;
    };
    // Thousands of rows just above 1, where the terms grow again before n,
    // that spend the budget together; and rows up to 1 that leave it, then
    // one just above 1 that spends it alone.
    for (const Case& c : {Case{1.0f, 1.002f, ulp, 100'000}, Case{1.0f - 2100 * ulp, 1.0f + 2 * ulp, ulp, INT_MAX}}) {
        ExpectSame(c.a, c.b, c.h, c.n);
        std::string refusal;
        EXPECT_EQ(Formed(c.a, c.b, c.h, c.n, 5, refusal), nullptr);
        EXPECT_EQ(refusal.rfind("Слишком долгий расчёт", 0), 0u) << c.a;
    }
}

TEST(FormSeriesTable, RefusesBadStepsBeforeAnyWork)
{
    std::string refusal;
    EXPECT_EQ(Formed(0, 2, 1e-6f, 10, 5, refusal), nullptr);
    EXPECT_EQ(refusal, "Слишком много строк: больше 1000000. Увеличьте шаг h или сузьте отрезок [a; b].");
}

// What the caller's waiting throws ends the workers and comes out.
TEST(FormSeriesTable, AWaitingThatThrowsStopsEverything)
{
    int calls = 0;
    EXPECT_THROW(FormSeriesTable(-1, 1, 0.00001f, 10, kCommaSettings, {5, nullptr}, [&] {
                     if (++calls == 30)
                         throw Exception("stop");
                 }),
                 Exception);
    EXPECT_EQ(calls, 30);
}

// Each started thread runs the caller's start first.
TEST(FormSeriesTable, StartsEachOtherThreadAsAsked)
{
    static std::atomic<int> started;
    started = 0;
    FormSeriesTable(-1, 1, 0.00001f, 10, kCommaSettings, {4, [] { ++started; }});  // blocks enough for them
    EXPECT_EQ(started, 3);
}

}  // namespace
