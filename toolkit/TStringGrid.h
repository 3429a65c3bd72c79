#pragma once

#include <QTableView>
#include <string>

#include "toolkit/CellStore.h"
#include "toolkit/GridModel.h"
#include "toolkit/TControl.h"

// A grid of text cells with one fixed header row (row 0). Cells are
// addressed as (column, row). The layout sets ColCount, RowCount and
// FixedCols as dynamic properties. Cells can be selected with the mouse and
// the keyboard and copied (Ctrl+C, or the context menu) as tab-separated
// lines that a spreadsheet takes cell by cell.
class TStringGrid : public QTableView, public TControl {
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Cells(col, row) reads as a text and takes a text by assignment.
    class CellRef {
    public:
        CellRef(TStringGrid& grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
        CellRef& operator=(const std::string& text)
        {
            grid_.SetCell(col_, row_, text);
            return *this;
        }
        operator std::string() const { return grid_.Cell(col_, row_); }

    private:
        TStringGrid& grid_;
        int col_, row_;
    };
    CellRef Cells(int col, int row) { return {*this, col, row}; }
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    int RowCount() const { return store_.RowCount(); }
    void SetRowCount(int count);  // at least the header row
    int ColCount() const { return store_.ColCount(); }
    void SetColCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);

    void Loaded(TForm& form) override;

    // Keeps what the grid holds until Commit. Destroyed uncommitted, because
    // an exception went past it, it puts the grid back as it was: a table
    // refused midway leaves no trace.
    class Keep {
    public:
        explicit Keep(TStringGrid& grid) : grid_(grid), saved_(grid.store_) {}
        ~Keep();
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;
        void Commit() { committed_ = true; }

    private:
        TStringGrid& grid_;
        CellStore saved_;
        bool committed_ = false;
    };

    // The selection as tab-separated lines, the header row first when whole
    // columns are selected; what Ctrl+C puts on the clipboard.
    std::string SelectionText() const;
    void CopySelection() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddActions();
    void FitColumnToHeader(int col);

    CellStore store_;
    GridModel model_;
    int fixedCols_ = 0;
};
