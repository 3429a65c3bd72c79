// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <memory>
#include <string>

#include "tests/support/WindowTest.h"
#include "toolkit/GridRows.h"
#include "toolkit/TStringGrid.h"

namespace {

using GridTest = WindowTest;

TEST_F(GridTest, CellsReadAndTakeTexts)
{
    TStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.Cells(2, 1) = "0,437643";
    EXPECT_EQ(std::string(grid.Cells(2, 1)), "0,437643");
    grid.Cells(0, 0) = " | Y(x)-S(x) |";
    RunLoopOnce();
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString().toStdString(), " | Y(x)-S(x) |");
    EXPECT_EQ(grid.model()->rowCount(), 2);  // row 0 is the header
    grid.SetRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);  // the header row stays
}

TEST_F(GridTest, AMillionRowsAreToldToTheViewOnceAndScrollToTheEnd)
{
    TStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(2);
    grid.resize(289, 289);
    grid.show();
    int inserts = 0;
    QObject::connect(grid.model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    for (int row = 1; row <= 1'000'000; ++row) {
        if (row > 1)
            grid.SetRowCount(grid.RowCount() + 1);
        grid.Cells(0, row) = std::to_string(row);
    }
    EXPECT_EQ(inserts, 0);  // nothing while the handler runs
    RunLoopOnce();
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(grid.model()->rowCount(), 1'000'000);
    grid.scrollToBottom();
    RunLoopOnce();
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.model()->index(999'999, 0).data().toString().toStdString(), "1000000");
    grid.SetRowCount(2);
    RunLoopOnce();
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.Cell(0, 1), "1");
}

// Rows formed elsewhere: the products (row + 1)·(column + 1), the last
// row's the widest.
class Products : public TGridRows {
public:
    explicit Products(int count) : count_(count) {}
    int Count() const override { return count_; }
    std::string Text(int col, int row) const override
    {
        ++asked;
        return std::to_string(static_cast<long long>(row + 1) * (col + 1));
    }
    std::vector<std::string> WidestTexts(int col) const override { return {Text(col, count_ - 1)}; }

    mutable int asked = 0;

private:
    int count_;
};

// Shown whole and at once, read only where the view shows them; a cell
// written below the header is read in place of theirs, and the others stay
// unread.
TEST_F(GridTest, ShowsRowsFormedElsewhereWhole)
{
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.Cells(0, 0) = "n";
    grid.Cells(1, 2) = "written";
    grid.resize(289, 289);
    grid.show();
    auto rows = std::make_shared<Products>(1'000'000);
    grid.ShowRows(rows);
    EXPECT_EQ(grid.model()->rowCount(), 1'000'000);  // the view knows at once
    EXPECT_EQ(grid.RowCount(), 1'000'001);
    EXPECT_EQ(grid.Cell(0, 0), "n");
    EXPECT_EQ(grid.Cell(1, 2), "4");
    RunLoopOnce();
    EXPECT_LT(rows->asked, 1000);  // what is on screen, and the widest texts
    EXPECT_GT(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(QStringLiteral("2000000")));

    const int askedBefore = rows->asked;
    grid.Cells(0, 5) = "mine";
    RunLoopOnce();
    EXPECT_EQ(grid.Cell(0, 5), "mine");
    EXPECT_EQ(grid.Cell(1, 5), "10");
    EXPECT_EQ(grid.RowCount(), 1'000'001);
    EXPECT_LT(rows->asked - askedBefore, 1000);

    grid.SetRowCount(4);
    grid.Cells(0, 3) = "mine";
    EXPECT_EQ(grid.Cell(1, 3), "6");
    EXPECT_EQ(grid.Cell(0, 3), "mine");
    grid.ShowRows(std::make_shared<Products>(0));
    RunLoopOnce();
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

// Qt's record of the rows formed ahead: ShowRows of as many takes it over,
// and the view lays the rows out from it as from its own; the header then
// follows the grid's rows. Of another count, it is given up; for as many
// rows as the header has held, or a few more, none is formed.
TEST_F(GridTest, TakesOverTheRecordOfRowsPreparedAhead)
{
    TStringGrid grid;
    grid.SetColCount(2);
    grid.resize(289, 289);
    grid.show();
    RunLoopOnce();
    const QPointer<QHeaderView> own = grid.verticalHeader();
    grid.PrepareRows(1'000'000);
    const QPointer<QHeaderView> prepared = grid.findChildren<QHeaderView*>().back();
    ASSERT_NE(prepared, own);
    EXPECT_EQ(prepared->count(), 1'000'000);
    EXPECT_FALSE(prepared->isVisible());

    grid.ShowRows(std::make_shared<Products>(1'000'000));
    EXPECT_EQ(grid.verticalHeader(), prepared.data());
    EXPECT_TRUE(own.isNull());
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
    EXPECT_EQ(grid.verticalHeader()->model(), grid.model());
    grid.scrollToBottom();  // at once: the view knows how far
    RunLoopOnce();
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 999'999);
    EXPECT_EQ(grid.rowHeight(999'999), grid.rowHeight(0));

    grid.ShowRows(std::make_shared<Products>(5));
    EXPECT_EQ(grid.verticalHeader()->count(), 5);
    grid.PrepareRows(1'000'000);  // rows it has held: its record keeps their room
    EXPECT_EQ(grid.findChildren<QHeaderView*>().back(), grid.verticalHeader());

    grid.PrepareRows(2'000'000);
    const QPointer<QHeaderView> unused = grid.findChildren<QHeaderView*>().back();
    ASSERT_NE(unused, grid.verticalHeader());
    grid.ShowRows(std::make_shared<Products>(1'500'000));
    EXPECT_TRUE(unused.isNull());
    EXPECT_EQ(grid.verticalHeader(), prepared.data());
    EXPECT_EQ(grid.verticalHeader()->count(), 1'500'000);

    grid.PrepareRows(1'500'010);  // ten rows more are formed at once
    EXPECT_EQ(grid.findChildren<QHeaderView*>().back(), grid.verticalHeader());
}

}  // namespace
