// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GridCells.h"

#include <algorithm>

namespace {

// Holds a grid's texts in one of two states. While rows_ is null, written_ has every row; while it
// is set, written_ is cut down to the header and everything below is read from rows_. ShowRows
// enters the second state. WriteOutRows leaves it by turning the shown rows into strings, which a
// change of either count and a cell set below the header require before they touch written_.
// Widths are compared in code points, so UTF-8 continuation bytes are not counted.
std::size_t CodePoints(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

GridCells::GridCells(int colCount, int rowCount) : colCount_(std::max(colCount, 0))
{
    // Clamps to at least one row, so the header at written_[0] exists from here on; WriteOutRows
    // copies it unchecked.
    SetRowCount(rowCount);
}

int GridCells::RowCount() const
{
    return rows_ != nullptr ? 1 + rows_->Count() : static_cast<int>(written_.size());
}

void GridCells::SetColCount(int count)
{
    count = std::max(count, 0);
    if (count == colCount_)
        return;
    // Done before colCount_ changes, so the texts are formed with the old column count and trimmed
    // below if the grid narrows. Shorter rows need no padding, as Cell reads the gap as empty.
    WriteOutRows(RowCount());
    colCount_ = count;
    for (std::vector<std::string>& row : written_)
        if (static_cast<int>(row.size()) > colCount_)
            row.resize(static_cast<std::size_t>(colCount_));
}

void GridCells::SetRowCount(int count)
{
    count = std::max(count, 1);
    WriteOutRows(count);
    written_.resize(static_cast<std::size_t>(count));
}

std::string GridCells::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount())
        return {};
    if (row > 0 && rows_ != nullptr)
        return rows_->Text(col, row - 1);
    const std::vector<std::string>& texts = written_[static_cast<std::size_t>(row)];
    return col < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(col)] : std::string();
}

void GridCells::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount())
        return;
    if (row > 0)
        WriteOutRows(RowCount());
    std::vector<std::string>& texts = written_[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(texts.size())) {
        // Cell already reads past the row's end as empty, so there is nothing to store.
        if (text.empty())
            return;
        texts.resize(static_cast<std::size_t>(col) + 1);
    }
    texts[static_cast<std::size_t>(col)] = text;
}

void GridCells::ShowRows(std::shared_ptr<const TGridRows> rows)
{
    if (rows == nullptr)
        return WriteOutRows(RowCount());
    written_.resize(1);
    rows_ = std::move(rows);
}

// The shown rows become written texts, as many as are kept.
void GridCells::WriteOutRows(int keep)
{
    if (rows_ == nullptr)
        return;
    // keep counts the header: keep 3 with 5 shown rows writes out 2.
    const int rows = std::min(keep - 1, rows_->Count());
    std::vector<std::vector<std::string>> written(written_.begin(), written_.begin() + 1);
    written.reserve(static_cast<std::size_t>(std::max(rows, 0)) + 1);
    for (int row = 0; row < rows; ++row) {
        written.emplace_back();
        for (int col = 0; col < colCount_; ++col)
            written.back().push_back(rows_->Text(col, row));
    }
    // Replaced last, so an exception from Text leaves both members as they were.
    written_ = std::move(written);
    rows_ = nullptr;
}

std::vector<std::string> GridCells::WidestTexts(int col) const
{
    if (rows_ != nullptr)
        return rows_->WidestTexts(col);
    std::string widest;
    std::size_t points = 0;
    for (std::size_t row = 1; row < written_.size(); ++row) {
        const std::string text = Cell(col, static_cast<int>(row));
        if (const std::size_t p = CodePoints(text); p > points)
            widest = text, points = p;
    }
    return {widest};
}

int GridCells::RowsWithText() const
{
    if (rows_ != nullptr)
        return rows_->Count();
    int rows = static_cast<int>(written_.size()) - 1;
    const auto empty = [&](int row) {
        return std::all_of(written_[static_cast<std::size_t>(row)].begin(), written_[static_cast<std::size_t>(row)].end(),
                           [](const std::string& text) { return text.empty(); });
    };
    // An unwritten row is an empty vector, for which all_of is true, so it is skipped too.
    while (rows > 0 && empty(rows))
        --rows;
    return rows;
}
