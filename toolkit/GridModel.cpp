// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GridModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "toolkit/TApplication.h"
#include "toolkit/Utf8Text.h"

GridModel::GridModel(GridCells& cells, QObject* parent)
    : QAbstractTableModel(parent), cells_(cells),
      shownRows_(std::max(cells.RowCount() - 1, 0)), shownCols_(cells.ColCount())
{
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
            value = FromUtf8(cells_.Cell(index.column(), index.row() + 1));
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
        const QString header = FromUtf8(cells_.Cell(section, 0));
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
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, [this] { Application->Dispatch([this] { RefreshNow(); }); },
                              Qt::QueuedConnection);
}

void GridModel::Refresh()
{
    pending_ = false;
    RefreshColumns();
    RefreshRows();
    if (shownRows_ > 0 && shownCols_ > 0)
        emit dataChanged(index(0, 0), index(shownRows_ - 1, shownCols_ - 1));
    if (shownCols_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
    if (onRefreshed_)
        onRefreshed_();
}

void GridModel::Reset()
{
    pending_ = false;
    beginResetModel();
    shownRows_ = std::max(cells_.RowCount() - 1, 0);
    shownCols_ = cells_.ColCount();
    endResetModel();
    if (onRefreshed_)
        onRefreshed_();
}

void GridModel::RefreshRows()
{
    const int rows = std::max(cells_.RowCount() - 1, 0);
    if (rows > shownRows_) {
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
    const int cols = cells_.ColCount();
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
