/*
 * Checks that CellStore gives back the text written to each (column, row) cell and an empty text
 * for cells unwritten, dropped or outside. The fixed cases write, rewrite, shrink and widen small
 * stores; two of them also bound ArenaBytes, since stale text could pile up without any cell
 * reading wrong. The last case puts a store and a std::map through the same random operations and
 * compares them at intervals, so each change to one has to be mirrored in the other.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // Rewrites 15 rows (0, 7, ... 98) 50 times. Pass 49 comes last and is odd, so the long text is
    // what stays.
    for (int pass = 0; pass < 50; ++pass)
        for (int row = 0; row < 100; row += 7)
            store.SetCell(1, row, pass % 2 ? longText : "short");
    for (int row = 0; row < 100; ++row) {
        EXPECT_EQ(store.Cell(0, row), "r" + std::to_string(row));
        EXPECT_EQ(store.Cell(1, row), row % 7 == 0 ? longText : "");
    }
    // The bound is 14835 bytes, while the 25 long passes alone write 25 * 15 * 300 = 112500.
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
    // Row 1 keeps "1", "101", "201" and "301", 10 characters; the ten rows written held 101, so
    // the dropped text must be gone from the count.
    EXPECT_LT(store.ArenaBytes(), 40u);
}

TEST(CellStore, ChangingColumnsKeepsTheCommonCells)
{
    CellStore store(3, 2);
    store.SetCell(0, 1, "a");
    store.SetCell(2, 1, "c");
    store.SetColCount(2);
    EXPECT_EQ(store.Cell(0, 1), "a");
    // Widening again must not bring back the "c" that narrowing cut off.
    store.SetColCount(3);
    EXPECT_EQ(store.Cell(2, 1), "");
}

// A text of every length a cell may have (a length of one byte or two),
// each byte different from its neighbours, so that a byte out of place shows.
std::string RandomText(std::mt19937& random)
{
    const std::size_t length = random() % 3 == 0 ? 0 : random() % (random() % 4 == 0 ? 200 : 20);
    std::string text(length, ' ');
    const auto first = static_cast<int>(random() % 26);
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('a' + (first + static_cast<int>(i) * 7) % 26);
    return text;
}

// Random writes of cells and whole new rows, row counts and column counts,
// against a plain map.
TEST(CellStore, AgreesWithAPlainMapUnderRandomUse)
{
    // The fixed seed makes a failing step come up again on the next run.
    std::mt19937 random(3);
    CellStore store(4, 6);
    std::map<std::pair<int, int>, std::string> model;  // (row, col) -> text
    int rows = 6, cols = 4;
    for (int step = 0; step < 20000; ++step) {
        const int action = static_cast<int>(random() % 100);
        if (action < 2) {
            rows = static_cast<int>(random() % 12);
            store.SetRowCount(rows);
            // Erased here, so that rows added later are expected to be empty rather than to hold
            // their old texts.
            std::erase_if(model, [&](const auto& cell) { return cell.first.first >= rows; });
        } else if (action < 3) {
            cols = 1 + static_cast<int>(random() % 5);
            store.SetColCount(cols);
            std::erase_if(model, [&](const auto& cell) { return cell.first.second >= cols; });
        } else if (action < 20) {
            // A table growing by a row written whole, perhaps only its first cells.
            store.SetRowCount(++rows);
            // From 1 to `cols` texts; the cells after them get no entry in the model and must read
            // as empty.
            std::vector<std::string> texts(1 + random() % static_cast<unsigned>(cols));
            for (std::string& text : texts)
                text = RandomText(random);
            const std::vector<std::string_view> views(texts.begin(), texts.end());
            store.SetRow(rows - 1, views);
            for (std::size_t col = 0; col < texts.size(); ++col)
                model[{rows - 1, static_cast<int>(col)}] = texts[col];
        } else if (rows > 0) {
            // Actions 20 to 59 write to the last row, 60 to 99 to any row, so both fresh and older
            // rows are rewritten.
            const int row = action < 60 ? rows - 1 : static_cast<int>(random() % static_cast<unsigned>(rows));
            const int col = static_cast<int>(random() % static_cast<unsigned>(cols));
            const std::string text = RandomText(random);
            store.SetCell(col, row, text);
            model[{row, col}] = text;
        }
        if (step % 97 == 0) {
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col) {
                    // find, unlike [], adds no entry for a cell that was never written.
                    const auto found = model.find({row, col});
                    ASSERT_EQ(store.Cell(col, row), found == model.end() ? "" : found->second)
                        << "step " << step << " cell " << col << "," << row;
                }
        }
    }
}

}  // namespace
