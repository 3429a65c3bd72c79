// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "calc/FormatSettings.h"
#include "calc/row_storage.h"
#include "calc/table_row.h"
#include "calc/table_statistics.h"
#include "calc/widest_values.h"
#include "calc/x_steps.h"
#include "calc/workers.h"

// The Task 3 table as numbers, formed once and then only read: by the grid,
// which writes a cell's text when it is shown, by copying and saving, and by
// the plots. A row is its three singles, its x kept as the runs of equal
// steps that the loop takes; its number is its place plus one, and |Y - S|
// is Gap(Y, S).
class TSeriesTable {
public:
    static constexpr int kColumns = static_cast<int>(kTableColumns);
    // What a row takes in memory (its x is kept as runs, some bytes a run).
    static constexpr std::size_t kBytesPerRow = sizeof(TRowValues);

    float A = 0, B = 0, H = 0;
    int N = 0;

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    TTableRow operator[](std::size_t i) const { return {xs_.At(i), values_[i].Y, values_[i].S}; }
    float X(std::size_t i) const { return xs_.At(i); }
    float S(std::size_t i) const { return values_[i].S; }
    // The rows from first up to last, in order: f(row, TTableRow).
    template <class F>
    void ForEachRow(std::size_t first, std::size_t last, F&& f) const
    {
        xs_.ForEach(first, last, [&](std::size_t i, float x) { f(i, TTableRow{x, values_[i].Y, values_[i].S}); });
    }
    // The first row whose x is not below x, or Size().
    std::size_t LowerBound(double x) const;

    const TTableStatistics& Statistics() const { return statistics_; }
    // The values whose texts include the column's widest.
    const TWidestValues& Widest(int col) const { return widest_[static_cast<std::size_t>(col)]; }

    // The text of a cell, as the table writes it (columns from 0, rows from
    // 0); empty beyond its columns.
    std::string Text(int col, std::size_t row, const TFormatSettings& fs) const;
    // The same value with every digit it needs: the shortest text that reads
    // back to the same single (to the same double, for |Y - S|).
    std::string FullText(int col, std::size_t row, const TFormatSettings& fs) const;

private:
    friend class TSeriesTableForming;

    TXSteps xs_;
    TRowBlock<TRowValues> values_;
    std::size_t size_ = 0;
    TTableStatistics statistics_;
    std::array<TWidestValues, kColumns> widest_;
};

// How far the forming of a table has come, as its waiting is told.
struct TFormingProgress {
    std::size_t Rows = 0;      // in the table
    std::size_t RowsDone = 0;  // formed
    long long TermsDone = 0;   // of the series, about: told a million or so at a time
};
using TWaiting = std::function<void(const TFormingProgress&)>;
// Told the table's row count before any work: may refuse it by throwing.
using TAdmit = std::function<void(std::size_t rows)>;

// The table of TabulateRows, the same rows refused the same way, formed on
// the workers in blocks of rows; a short table on the calling thread alone.
// Where the system starts fewer threads, the ones it starts do the work.
// `waiting` is called on the calling thread now and then, also during a
// long row (every million terms or so); what it throws stops the work
// within some milliseconds and is thrown on.
std::shared_ptr<const TSeriesTable> FormSeriesTable(float a, float b, float h, int n, const TFormatSettings& fs,
                                                    const TWorkers& workers, const TWaiting& waiting = {},
                                                    const TAdmit& admit = {});
