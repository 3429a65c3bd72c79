// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/GridRows.h"

// What a grid holds: the texts written to its cells, one by one, and
// perhaps rows formed elsewhere (TGridRows) below the header row (row 0).
// Rows shown that way are swapped in whole and only read; a cell written
// below the header, or a new row count, turns the rows kept into written
// texts first (the windows never do that to a long table).
class GridCells {
public:
    GridCells(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const;
    void SetColCount(int count);
    void SetRowCount(int count);  // at least the header row; dropped rows take their texts with them

    // The text of a cell; empty outside the grid.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // The rows below the header from now on; none keeps the written ones.
    void ShowRows(std::shared_ptr<const TGridRows> rows);

    // A few texts of the column below row 0, among them its widest.
    std::vector<std::string> WidestTexts(int col) const;
    // The rows up to the last one with a text in any cell.
    int RowsWithText() const;

private:
    void WriteOutRows(int keep);

    int colCount_;
    std::vector<std::vector<std::string>> written_;  // row by row, each as long as its last written cell
    std::shared_ptr<const TGridRows> rows_;
};
