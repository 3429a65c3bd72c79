// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "toolkit/GridCells.h"

// Shows a grid's cells to a table view: row 0 is the fixed header row, the
// rows below it are the view's rows, each text written when a view asks. Changes are told to the
// views once, after the handler that made them has finished, so that a
// table of a million rows is laid out once and nothing repaints between rows.
class GridModel : public QAbstractTableModel {
public:
    GridModel(GridCells& cells, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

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
    // as fast as inserted ones).
    void Reset();

    // Runs after every Refresh and Reset, once the views know the new contents.
    void SetOnRefreshed(std::function<void()> onRefreshed) { onRefreshed_ = std::move(onRefreshed); }

private:
    void RefreshRows();
    void RefreshColumns();

    GridCells& cells_;
    int fixedCols_ = 0;
    int shownRows_ = 0;  // what the views were told last: they ask for no others
    int shownCols_ = 0;
    bool pending_ = false;
    std::function<void()> onRefreshed_;
};
