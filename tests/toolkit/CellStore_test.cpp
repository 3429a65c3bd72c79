#include <gtest/gtest.h>

#include <string>

#include "toolkit/CellStore.h"

namespace {

TEST(CellStore, KeepsWhatIsWrittenAndNothingElse)
{
    CellStore store(4, 3);
    store.SetCell(1, 2, "0,438825");
    store.SetCell(3, 2, "");
    store.SetCell(0, 0, "      x");
    EXPECT_EQ(store.Cell(1, 2), "0,438825");
    EXPECT_EQ(store.Cell(0, 0), "      x");
    EXPECT_EQ(store.Cell(0, 2), "");
    EXPECT_EQ(store.Cell(4, 2), "");   // outside
    EXPECT_EQ(store.Cell(0, 3), "");
    store.SetCell(9, 9, "lost");       // outside: ignored
    EXPECT_EQ(store.RowCount(), 3);
}

TEST(CellStore, RewritesCellsOfOlderRowsAndLongTexts)
{
    CellStore store(2, 100);
    for (int row = 0; row < 100; ++row)
        store.SetCell(0, row, "r" + std::to_string(row));
    const std::string longText(300, 'z');  // a length of two bytes
    for (int pass = 0; pass < 50; ++pass)
        for (int row = 0; row < 100; row += 7)
            store.SetCell(1, row, pass % 2 ? longText : "short");
    for (int row = 0; row < 100; ++row) {
        EXPECT_EQ(store.Cell(0, row), "r" + std::to_string(row));
        EXPECT_EQ(store.Cell(1, row), row % 7 == 0 ? longText : "");
    }
    EXPECT_LT(store.ArenaBytes(), 3u * (100 * 4 + 15 * 303));  // garbage was compacted
}

TEST(CellStore, DroppedRowsComeBackEmpty)
{
    CellStore store(4, 11);
    for (int row = 1; row < 11; ++row)
        for (int col = 0; col < 4; ++col)
            store.SetCell(col, row, std::to_string(col * 100 + row));
    store.SetRowCount(2);
    EXPECT_EQ(store.Cell(3, 1), "301");
    store.SetRowCount(5);
    EXPECT_EQ(store.Cell(0, 3), "");
    EXPECT_EQ(store.Cell(2, 1), "201");
    EXPECT_LT(store.ArenaBytes(), 40u);
}

TEST(CellStore, ChangingColumnsKeepsTheCommonCells)
{
    CellStore store(3, 2);
    store.SetCell(0, 1, "a");
    store.SetCell(2, 1, "c");
    store.SetColCount(2);
    EXPECT_EQ(store.Cell(0, 1), "a");
    store.SetColCount(3);
    EXPECT_EQ(store.Cell(2, 1), "");
}

}  // namespace
