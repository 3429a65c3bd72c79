#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/series.h"

namespace {

struct Seen {
    std::vector<std::array<std::string, 4>> texts;
    std::vector<int> rows;
    std::string refusal;
};

Seen OneThread(float a, float b, float h, int n)
{
    Seen seen;
    try {
        TabulateRows(a, b, h, n, [&](const TTabRow& row) {
            seen.rows.push_back(row.Row);
            seen.texts.push_back(TabRowTexts(row, kCommaSettings));
        }, kCommaSettings);
    } catch (const Exception& error) {
        seen.refusal = error.Message;
    }
    return seen;
}

// Several workers whatever the machine has: on one core they take turns.
constexpr unsigned kWorkers[] = {2, 5, 16};

Seen AllCores(float a, float b, float h, int n, unsigned workers = 5)
{
    Seen seen;
    try {
        TabulateRowTexts(a, b, h, n, [&](const TTabRow& row, const TRowTexts& texts) {
            seen.rows.push_back(row.Row);
            seen.texts.push_back({std::string(texts[0]), std::string(texts[1]), std::string(texts[2]),
                                  std::string(texts[3])});
            EXPECT_EQ(seen.texts.back(), TabRowTexts(row, kCommaSettings));
        }, TFormatSettings{","}, workers);
    } catch (const Exception& error) {
        seen.refusal = error.Message;
    }
    return seen;
}

void ExpectSame(float a, float b, float h, int n)
{
    const Seen one = OneThread(a, b, h, n);
    for (unsigned workers : kWorkers) {
        const Seen all = AllCores(a, b, h, n, workers);
        EXPECT_EQ(all.refusal, one.refusal) << "a " << a << " b " << b << " h " << h << " n " << n << " on " << workers;
        EXPECT_EQ(all.rows, one.rows);
        EXPECT_TRUE(all.texts == one.texts) << "a " << a << " b " << b << " h " << h << " n " << n << " on " << workers;
    }
}

TEST(TabulateRowTexts, GivesTheOneThreadRowsAndTexts)
{
    ExpectSame(0.1f, 1.0f, 0.1f, 10);  // few rows: on the calling thread
    ExpectSame(-1, 1, 0.0001f, 10);    // many blocks
    ExpectSame(-3, 3, 0.001f, 60);
    std::mt19937 random(13);
    std::uniform_real_distribution<float> start(-2, 2), length(0, 4);
    for (int table = 0; table < 6; ++table) {
        const float a = start(random);
        ExpectSame(a, a + length(random), 0.0007f, static_cast<int>(random() % 200));
    }
}

// The budget is the table's: refused at the same row, with the same message.
TEST(TabulateRowTexts, IsRefusedWhereTheOneThreadLoopIs)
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
        const Seen refused = AllCores(c.a, c.b, c.h, c.n);
        EXPECT_EQ(refused.refusal.rfind("Слишком долгий расчёт", 0), 0u) << c.a;
        EXPECT_GT(refused.rows.size(), 2000u) << c.a;
    }
}

TEST(TabulateRowTexts, RefusesBadStepsBeforeAnyRow)
{
    const Seen seen = AllCores(0, 2, 1e-6f, 10);
    EXPECT_EQ(seen.refusal, "Слишком много строк: больше 1000000. Увеличьте шаг h или сузьте отрезок [a; b].");
    EXPECT_TRUE(seen.rows.empty());
}

// A consumer that fails ends the workers with it.
TEST(TabulateRowTexts, AConsumerThatThrowsStopsEverything)
{
    int rows = 0;
    EXPECT_THROW(TabulateRowTexts(-1, 1, 0.0001f, 10,
                                  [&](const TTabRow&, const TRowTexts&) {
                                      if (++rows == 3000)
                                          throw Exception("stop");
                                  }, TFormatSettings{","}, 5),
                 Exception);
    EXPECT_EQ(rows, 3000);
}

}  // namespace
