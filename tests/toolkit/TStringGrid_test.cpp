#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <string>

#include "tests/support/WindowTest.h"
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

TEST_F(GridTest, KeepPutsTheGridBackUnlessCommitted)
{
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.Cells(1, 2) = "kept";
    try {
        TStringGrid::Keep unlessDone(grid);
        grid.SetRowCount(2);
        grid.Cells(0, 1) = "lost";
        throw Exception("refused");
    } catch (const Exception&) {
    }
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(1, 2), "kept");
    EXPECT_EQ(grid.Cell(0, 1), "");
    {
        TStringGrid::Keep unlessDone(grid);
        grid.SetRowCount(2);
        unlessDone.Commit();
    }
    EXPECT_EQ(grid.RowCount(), 2);
}

}  // namespace
