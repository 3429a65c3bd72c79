// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GridModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "toolkit/TApplication.h"
#include "toolkit/Utf8Text.h"

namespace {

// Counts the bytes that begin a character in UTF-8: continuation bytes have the form 10xxxxxx and
// are skipped. «Да» is four bytes but counts as 2, so Cyrillic texts are not taken for twice as
// wide as Latin ones.
std::size_t CodePoints(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

GridModel::GridModel(int colCount, int rowCount, QObject* parent) : QAbstractTableModel(parent)
{
    SetColCount(colCount);
    SetRowCount(rowCount);
    // No view can be attached yet, so the shown sizes are set directly, with no insert signals.
    shownRows_ = rowCount_ - 1;
    shownCols_ = colCount_;
}

void GridModel::SetColCount(int count)
{
    colCount_ = std::max(count, 0);
    header_.resize(static_cast<std::size_t>(colCount_));
    // The map is ordered by row first, so the cells of dropped columns are scattered through it
    // and each has to be looked at.
    std::erase_if(written_, [&](const auto& cell) { return cell.first.second >= colCount_; });
}

void GridModel::SetRowCount(int count)
{
    rowCount_ = std::max(count, 1);
    // Only ever lowered here: with 10 rows kept, a count of 4 leaves 3, and growing back to 11
    // gives empty rows, not the old texts.
    rowsKept_ = std::min(rowsKept_, rowCount_ - 1);
    // Keys sort by row, then column, so everything from (rowCount_, 0) on lies in dropped rows.
    written_.erase(written_.lower_bound({rowCount_, 0}), written_.end());
}

std::string GridModel::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    if (row == 0)
        return header_[static_cast<std::size_t>(col)];
    // A written cell wins even when its text is empty, which is how a kept row's cell can be
    // blanked.
    if (const auto written = written_.find({row, col}); written != written_.end())
        return written->second;
    // rows_ counts from the first row below the header, hence row - 1. Rows past rowsKept_ exist
    // but are blank, and rows_ may be null there.
    return row <= rowsKept_ ? rows_->Text(col, row - 1) : std::string();
}

std::string GridModel::FullCell(int col, int row) const
{
    // Only a kept row's cell that nothing was written over has a fuller form; the header, written
    // cells and positions outside the grid go through Cell.
    if (row > 0 && row <= rowsKept_ && col >= 0 && col < colCount_ && !written_.contains({row, col}))
        return rows_->FullText(col, row - 1);
    return Cell(col, row);
}

void GridModel::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    if (row == 0)
        header_[static_cast<std::size_t>(col)] = text;
    else
        written_[{row, col}] = text;
}

std::string GridModel::HeaderText(int col) const
{
    const std::string text = Cell(col, 0);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Changes the contents only; the views keep their old sizes until Refresh or Reset. With null rows
// just the header row remains, and rowsKept_ of 0 keeps rows_ from being read.
void GridModel::ShowRows(std::shared_ptr<const TGridRows> rows)
{
    written_.clear();
    rows_ = std::move(rows);
    rowsKept_ = rows_ != nullptr ? rows_->Count() : 0;
    rowCount_ = 1 + rowsKept_;
}

std::vector<std::string> GridModel::WidestTexts(int col) const
{
    std::vector<std::string> texts;
    if (rowsKept_ > 0)
        texts = rows_->WidestTexts(col);
    std::string widest;
    // Covers every written row, as the map is not ordered by column. The header is not in it and
    // so is not measured.
    for (const auto& [cell, text] : written_)
        if (cell.second == col && CodePoints(text) > CodePoints(widest))
            widest = text;
    texts.push_back(widest);
    return texts;
}

int GridModel::RowsWithText() const
{
    // Walks from the last written cell upwards. With 5 rows kept, an empty text in row 9 is passed
    // over and "x" in row 7 gives 7; once a cell lies within the kept rows, the answer is 5.
    for (auto cell = written_.rbegin(); cell != written_.rend(); ++cell)
        if (cell->first.first <= rowsKept_ || !cell->second.empty())
            return std::max(cell->first.first, rowsKept_);
    return rowsKept_;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownCols_;
}

// Qt asks while it paints: a failure shows once the loop runs again.
QVariant GridModel::data(const QModelIndex& index, int role) const
{
    QVariant value;
    if (!index.isValid())
        return value;
    Application->DispatchQuietly([&] {
        // Until Refresh, the view may ask for rows the grid has dropped: empty.
        if (role == Qt::DisplayRole)
            value = FromUtf8(Cell(index.column(), index.row() + 1));
        else if (role == Qt::BackgroundRole && index.column() < fixedCols_)
            value = QGuiApplication::palette().button();
    });
    return value;
}

// The header texts keep their leading spaces on screen; a screen reader
// reads them trimmed.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool text = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    if (orientation != Qt::Horizontal || !text || section < 0 || section >= shownCols_)
        return QAbstractTableModel::headerData(section, orientation, role);
    QVariant value;
    Application->DispatchQuietly([&] {
        const QString header = FromUtf8(Cell(section, 0));
        value = role == Qt::DisplayRole ? header : header.trimmed();
    });
    return value;
}

void GridModel::SetFixedCols(int count)
{
    fixedCols_ = std::max(count, 0);
    Changed();
}

void GridModel::Changed()
{
    // Many changes in one handler queue a single refresh. If Refresh or Reset runs first, it
    // clears the flag and the queued RefreshNow finds nothing to do.
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, [this] { Application->Dispatch([this] { RefreshNow(); }); },
                              Qt::QueuedConnection);
}

void GridModel::Refresh()
{
    // Cleared before any signal goes out, so that a change made by a listener queues a refresh of
    // its own.
    pending_ = false;
    RefreshColumns();
    RefreshRows();
    // Sent after the sizes are brought up to date, since index() gives a valid index only within
    // rowCount and columnCount.
    if (shownRows_ > 0 && shownCols_ > 0)
        emit dataChanged(index(0, 0), index(shownRows_ - 1, shownCols_ - 1));
    if (shownCols_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
    if (onRefreshed_)
        onRefreshed_();
}

void GridModel::Reset(const std::function<void()>& whileReset)
{
    pending_ = false;
    beginResetModel();
    // The shown sizes change between beginResetModel and endResetModel, as Qt requires of a model.
    shownRows_ = rowCount_ - 1;
    shownCols_ = colCount_;
    if (whileReset)
        whileReset();
    endResetModel();
    if (onRefreshed_)
        onRefreshed_();
}

void GridModel::RefreshRows()
{
    const int rows = rowCount_ - 1;
    if (rows > shownRows_) {
        // Qt takes the first and last new row, both inclusive: growing from 3 to 5 rows inserts 3
        // to 4. The shown count must change between the begin and end calls, because views ask
        // rowCount again at the end.
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
}

void GridModel::RefreshColumns()
{
    const int cols = colCount_;
    if (cols > shownCols_) {
        beginInsertColumns({}, shownCols_, cols - 1);
        shownCols_ = cols;
        endInsertColumns();
    } else if (cols < shownCols_) {
        beginRemoveColumns({}, cols, shownCols_ - 1);
        shownCols_ = cols;
        endRemoveColumns();
    }
}
