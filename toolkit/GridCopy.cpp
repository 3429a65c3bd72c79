// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GridCopy.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <climits>

#include "calc/lines_in_order.h"
#include "toolkit/GridModel.h"
#include "toolkit/Workers.h"

namespace {

void AppendHeaderLine(const GridModel& cells, int left, int right, std::string& out)
{
    for (int col = left; col <= right; ++col) {
        if (col > left)
            out += '\t';
        out += cells.HeaderText(col);
    }
    out += '\n';
}

// Called from several threads at once: the grid's cells are only read.
void AppendLine(const GridModel& cells, int row, int left, int right, std::string& out)
{
    for (int col = left; col <= right; ++col) {
        if (col > left)
            out += '\t';
        out += cells.Cell(col, row);
    }
    out += '\n';
}

}  // namespace

std::string SelectionText(const GridModel& cells, const QItemSelectionModel& selected)
{
    const QItemSelection selection = selected.selection();
    if (selection.isEmpty())
        return {};
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    // One rectangle (a drag, Shift, Ctrl+A) is copied whole; otherwise
    // cells outside the selection stay empty in its bounding rectangle.
    const bool rectangle = selection.size() == 1;
    // Asked of the selection model, every row of every column is looked at.
    bool wholeColumns = rectangle ? top == 0 && bottom == cells.rowCount() - 1 : true;
    for (int col = left; col <= right && wholeColumns && !rectangle; ++col)
        wholeColumns = selected.isColumnSelected(col, {});
    std::string text;
    if (rectangle) {  // every cell of its rows: formed on every core
        if (wholeColumns)
            AppendHeaderLine(cells, left, right, text);
        FormLinesInOrder(static_cast<std::size_t>(bottom - top + 1), WindowWorkers(),
                         [&](std::size_t i, std::string& out) { AppendLine(cells, top + 1 + static_cast<int>(i), left, right, out); },
                         [&](std::string& piece) { text += piece; });
        return text;
    }
    const auto line = [&](int gridRow) {
        for (int col = left; col <= right; ++col) {
            if (col > left)
                text += '\t';
            if (gridRow == 0)
                text += cells.HeaderText(col);
            else if (selected.isSelected(cells.index(gridRow - 1, col)))
                text += cells.Cell(col, gridRow);
        }
        text += '\n';
    };
    if (wholeColumns)
        line(0);
    for (int row = top; row <= bottom; ++row)
        line(row + 1);  // view row r is grid row r + 1
    return text;
}
