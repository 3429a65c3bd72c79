// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <limits>
#include <span>

// What a row of the Task 3 table holds besides its x: Y(x) and S(x).
struct TRowValues {
    float Y;
    float S;
};

// The smallest and largest of some values; empty until one is taken.
struct TValueRange {
    double Low = std::numeric_limits<double>::infinity();
    double High = -std::numeric_limits<double>::infinity();

    void Take(double value)
    {
        Low = value < Low ? value : Low;
        High = value > High ? value : High;
    }
    void Take(const TValueRange& other)  // an empty one adds nothing
    {
        if (other.Empty())
            return;
        Take(other.Low);
        Take(other.High);
    }
    bool Empty() const { return !(Low <= High); }
};

// What a picture of a table tells about its values: the ranges of the
// finite ones, and how many rows have each kind of value that no
// linear or logarithmic axis can place.
struct TTableStatistics {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    TValueRange Y, S;  // the finite values
    TValueRange Gaps;  // the finite gaps above zero
    std::size_t ZeroGaps = 0, InfiniteGaps = 0, UndefinedGaps = 0;
    std::size_t InfiniteS = 0, UndefinedS = 0, InfiniteY = 0;
    std::size_t Widest = kNone;  // the row of the largest finite gap, the first of equals
    double WidestGap = -1;       // that gap

    // Adds the statistics of other rows, the first of them at `offset`, in
    // any order: what measuring them together would have found.
    void Take(const TTableStatistics& other, std::size_t offset);
};

// The statistics of the rows.
TTableStatistics Measure(std::span<const TRowValues> rows);
