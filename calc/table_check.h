// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/series_table.h"
#include "calc/workers.h"

// A teacher's check of a student's table: a CSV file as the program saves
// it (the texts as shown, or every digit; ';' with decimal commas or ','
// with decimal points; with or without the byte-order mark) against the
// program's own table of the same inputs, row by row.

struct TTableDifference {
    enum class TKind {
        Cell,     // one cell's text differs
        Fields,   // the line has another number of fields (another separator)
        Missing,  // a row of the table is not in the file
        Extra,    // a line of the file is no row of the table
    } Kind = TKind::Cell;
    std::size_t Line = 0;  // the file's line, from 1 (for a missing row, the line before which it belongs)
    std::size_t Row = 0;   // the table's row, from 1; 0 for an extra line
    int Col = -1;          // a cell's column, from 0
    std::string Expected, Found;
};

struct TTableCheck {
    bool FullPrecision = false;  // the file gives every digit
    char Separator = ';';
    std::size_t Lines = 0;  // the file's rows below its header
    std::size_t Rows = 0;   // the table's
    std::vector<std::string> Columns;  // the table's, as its files head them
    std::size_t Differences = 0;
    std::vector<TTableDifference> Listed;  // the first kListed of them, in the file's order

    static constexpr std::size_t kListed = 1000;
};

// `header` is the table's, as its files write it. A file that is no table
// of the program (no header of its columns, a quote left open, a byte
// that is not text) raises Exception naming the line.
TTableCheck CheckTable(std::string_view file, const TSeriesTable& table, const std::vector<std::string>& header,
                       const TWorkers& workers);
