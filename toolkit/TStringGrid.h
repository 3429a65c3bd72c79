#pragma once

#include <QTableView>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "calc/FormatSettings.h"
#include "toolkit/CellStore.h"
#include "toolkit/GridModel.h"
#include "toolkit/TControl.h"

// A grid of text cells with one fixed header row (row 0). Cells are
// addressed as (column, row). The layout sets ColCount, RowCount and
// FixedCols as dynamic properties. Cells can be selected with the mouse and
// the keyboard and copied (Ctrl+C, or the context menu) as tab-separated
// lines that a spreadsheet takes cell by cell; the whole table can be saved
// as CSV (Ctrl+S). Once its contents change, each column is as wide as its
// widest text; the user may drag it wider or narrower, and a double click
// on its edge fits it again. Its accessible description counts the rows.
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
    // The row's cells from column 0 on, as many as there are texts: what
    // writing them one by one does, at the cost of a copy.
    void SetRow(int row, std::span<const std::string_view> texts);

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
        // The rows are shown at once (see ShowNow); a shortage of memory
        // for them raises here, before the commit, and the old table stands.
        void Commit()
        {
            grid_.ShowNow();
            committed_ = true;
        }

    private:
        TStringGrid& grid_;
        CellStore saved_;
        bool committed_ = false;
    };

    // The selection as tab-separated lines, the header row first when whole
    // columns are selected; what Ctrl+C puts on the clipboard.
    std::string SelectionText() const;
    void CopySelection() const;

    // Writes the whole table, header trimmed, as CSV in UTF-8 with the
    // locale's field separator. The file is replaced only once it is
    // complete: a failure leaves any earlier file as it was and raises
    // Exception naming the file and the reason.
    void SaveCsv(const std::string& path) const;
    void AskAndSaveCsv();  // a file dialog first

    // The width that shows every text of the column, header included.
    int sizeHintForColumn(int col) const override;

    // A context-menu action for the table, enabled only while it has rows.
    void AddTableAction(const QString& text, const QKeySequence& keys, std::function<void()> handler);
    // Runs `handler` with the grid row (1 for the first below the header)
    // that is double-clicked, under the message loop's guard.
    void SetOnRowDoubleClick(std::function<void(int row)> handler);
    // The grid row of the current cell, 0 when there is none.
    int CurrentRow() const;
    // Shows the rows the store holds now rather than at the next turn of the
    // loop. Qt's view keeps a record of every row and does not survive
    // running out of memory for them: room for them is made first, so that
    // a shortage raises std::bad_alloc here, in our code.
    void ShowNow();
    // Selects a grid row (1 for the first below the header) and scrolls to it.
    void SelectRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddActions();
    void FitColumns();
    void DescribeRows();
    std::string_view HeaderText(int col) const;  // without the spaces that align it on screen
    const TFormatSettings& Format() const;

    CellStore store_;
    GridModel model_;
    int fixedCols_ = 0;
    const TForm* form_ = nullptr;  // the window it was loaded in
    int tableRows_ = 0;
    std::vector<QAction*> tableActions_;
};
