// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// A row of the Task 3 table: x and its two singles.
struct TTableRow {
    float X;
    float Y;  // Y(x), evaluated in double, rounded to single once
    float S;  // partial sum, rounded to single after every addition
};

// |Y - S| as the table forms it: from the two singles, in double, not rounded.
inline double Gap(float Y, float S)
{
    return std::fabs(static_cast<double>(Y) - S);
}

// The table's columns, as a row's values: x, Y(x), S(x), |Y(x) - S(x)|.
// A column added here is written by its format in kTabColumnFormats (series.h).
inline constexpr std::size_t kTableColumns = 4;
inline std::array<double, kTableColumns> ColumnValues(const TTableRow& row)
{
    return {row.X, row.Y, row.S, Gap(row.Y, row.S)};
}
// Which of them are singles (the others are doubles, not rounded).
inline constexpr std::array<bool, kTableColumns> kSingleColumns = {true, true, true, false};
