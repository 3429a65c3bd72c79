// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/GridRows.h"

// The cells of a grid, and the model its view reads them through. Row 0 is
// the fixed header row; below it stand the rows formed elsewhere
// (TGridRows), shown whole and only read, each text formed when it is
// asked for (shown, copied or saved). A cell written below the header is
// kept beside them and read in place of theirs, so that writing one never
// turns a million rows into texts. Changes are told to the views once,
// after the handler that made them has finished, so that a table of a
// million rows is laid out once and nothing repaints between rows.
class GridModel : public QAbstractTableModel {
public:
    GridModel(int colCount, int rowCount, QObject* parent);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }  // the header row included
    void SetColCount(int count);
    void SetRowCount(int count);  // at least the header row; dropped rows take their texts with them

    // The text of a cell (columns and rows from 0, row 0 the header); empty outside the grid.
    // May be asked from several threads at once while nothing is written.
    std::string Cell(int col, int row) const;
    // The same with every digit its value needs (TGridRows::FullText).
    std::string FullCell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    // The header without the spaces that align it on screen.
    std::string HeaderText(int col) const;

    // The rows below the header from now on, in place of every row there.
    void ShowRows(std::shared_ptr<const TGridRows> rows);

    // A few texts of the column below the header, among them its widest.
    std::vector<std::string> WidestTexts(int col) const;
    // The rows below the header up to the last one with a text in any cell.
    int RowsWithText() const;

    void SetFixedCols(int count);

    // The cells were changed; the views hear of it once the loop runs again.
    void Changed();
    // Tells the views now (what the loop would do next).
    void Refresh();
    // The refresh Changed asked for, now rather than at the next turn of the loop.
    void RefreshNow()
    {
        if (pending_)
            Refresh();
    }
    // Tells the views now that every row may have changed: what a new table
    // shown in place of the old one is (Qt lays out a million new rows twice
    // as fast as inserted ones). `whileReset` runs once the model has its
    // new rows, before the views hear of them.
    void Reset(const std::function<void()>& whileReset = {});
    // Runs after every Refresh and Reset, once the views know the new contents.
    void SetOnRefreshed(std::function<void()> onRefreshed) { onRefreshed_ = std::move(onRefreshed); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void RefreshRows();
    void RefreshColumns();

    // What the grid holds.
    int colCount_ = 0;
    int rowCount_ = 1;
    std::vector<std::string> header_;
    std::map<std::pair<int, int>, std::string> written_;  // below the header, by (row, col)
    std::shared_ptr<const TGridRows> rows_;
    int rowsKept_ = 0;  // of rows_, those a smaller row count has not dropped

    // What the views were told last: they ask for no other rows and columns.
    int shownRows_ = 0;
    int shownCols_ = 0;
    int fixedCols_ = 0;
    bool pending_ = false;
    std::function<void()> onRefreshed_;
};
