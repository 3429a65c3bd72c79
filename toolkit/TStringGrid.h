// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "calc/FormatSettings.h"
#include "toolkit/GridCsv.h"
#include "toolkit/GridModel.h"
#include "toolkit/RowCountModel.h"
#include "toolkit/TControl.h"

// A grid of text cells with one fixed header row (row 0). Cells are
// addressed as (column, row). The layout sets ColCount, RowCount and
// FixedCols as dynamic properties. The rows below the header are either
// written cell by cell or formed elsewhere and shown whole (ShowRows), each
// text written when it is shown (GridModel.h). Cells can be selected with
// the mouse and the keyboard and copied (Ctrl+C, or the context menu); the
// whole table can be saved as CSV (Ctrl+S). Once its contents
// change, each column is as wide as its widest text; the user may drag it
// wider or narrower, and a double click on its edge fits it again. Its
// accessible description counts the rows.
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
    std::string Cell(int col, int row) const { return model_.Cell(col, row); }
    void SetCell(int col, int row, const std::string& text);

    int RowCount() const { return model_.RowCount(); }
    void SetRowCount(int count);  // at least the header row
    int ColCount() const { return model_.ColCount(); }
    void SetColCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);

    // Shows `rows` below the header in place of what was there, at once.
    // Qt's view keeps a record of every row, at most this many bytes, and
    // does not survive running out of memory for them: room for them is
    // made first, so that a shortage raises std::bad_alloc here, with the
    // old rows still shown.
    static constexpr std::size_t kViewBytesPerRow = 64;
    void ShowRows(std::shared_ptr<const TGridRows> rows);
    // Forms Qt's record of `rows` rows now, while they are formed elsewhere,
    // where that is many more than the grid shows: ShowRows of as many then
    // takes it over instead of forming it on the spot (a million rows: some
    // 11 ms on the window's thread, most of it memory touched the first
    // time). Nothing is prepared where there is no room for it. The record
    // is given up by ShowRows of another count, or by DropPreparedRows.
    void PrepareRows(int rows);
    void DropPreparedRows();

    // The selection as tab-separated lines (GridCopy.h), and on the clipboard.
    std::string SelectionText() const;
    void CopySelection() const;
    // The whole table as CSV in the window's number settings (GridCsv.h),
    // and the same after a file dialog, which offers both kinds.
    void SaveCsv(const std::string& path, TCsvKind kind = TCsvKind::AsShown) const;
    QByteArray Csv(TCsvKind kind = TCsvKind::AsShown) const;  // the same file's bytes
    void AskAndSaveCsv();
    // The name AskAndSaveCsv offers, asked each time it asks.
    void SetCsvFileName(std::function<QString()> name) { csvFileName_ = std::move(name); }

    void Loaded(TForm& form) override;
    // The number settings of the window it was loaded in.
    const TFormatSettings& Format() const;

    // As tall as its header and every row, for a grid of a few rows.
    void FitHeightToRows();

    // The width that shows every text of the column, header included.
    int sizeHintForColumn(int col) const override;

    // A context-menu action for the table, enabled only while it has rows:
    // a window's menu bar may show it too.
    QAction* AddTableAction(const QString& text, const QKeySequence& keys, std::function<void()> handler);
    // The grid's own actions: copy, select all, save as CSV.
    const std::vector<QAction*>& GridActions() const { return gridActions_; }
    // Runs `handler` with the grid row (1 for the first below the header)
    // that is double-clicked, under the message loop's guard.
    void SetOnRowDoubleClick(std::function<void(int row)> handler);
    // Runs `handler` with the grid row (1 for the first below the header)
    // that the current cell moves to, by keys or the mouse, under the
    // message loop's guard.
    void SetOnCurrentRowChange(std::function<void(int row)> handler);
    // The grid row of the current cell, 0 when there is none.
    int CurrentRow() const;
    // Selects a grid row (1 for the first below the header) and scrolls to it.
    void SelectRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddActions();
    void FitColumns();
    void DescribeRows();
    bool TakePreparedRows();

    GridModel model_;
    RowCountModel preparedCount_;
    QHeaderView* prepared_ = nullptr;  // a row header over preparedCount_, not shown
    int rowsHeld_ = 0;                 // the most rows the row header has held
    int fixedCols_ = 0;
    const TForm* form_ = nullptr;  // the window it was loaded in
    std::vector<QAction*> tableActions_;
    std::vector<QAction*> gridActions_;
    std::function<QString()> csvFileName_;
};
