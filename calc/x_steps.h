// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "calc/FormatSettings.h"

// The most rows a table may have: a grid counts its rows in an int.
inline constexpr long long kMaxRows = 2'147'483'647;

// The x of a table, x = a, then x = single(x + h) while x < b + h (in double),
// walked once and kept as runs of equal steps: within a binade of singles
// the loop adds the same step to every x (see the proof in x_steps.cpp), so
// a million x are kept in a few dozen runs, and the x of any row is found
// without walking to it.
class TXSteps {
public:
    int Rows() const { return rows_; }

    // The x of a row (from 0).
    float At(std::size_t row) const;
    // The rows from first up to last, in order: f(row, x).
    template <class F>
    void ForEach(std::size_t first, std::size_t last, F&& f) const;

private:
    friend TXSteps StepX(float a, float b, float h, const TFormatSettings& fs);

    // Rows From, From + 1, ... up to the next run's: x = X + j·R, exact in double.
    struct TRun {
        std::size_t From;
        double X, R;

        // X itself at From, so that a = -0 stays -0 (-0 + 0·R is +0).
        float At(std::size_t row) const
        {
            return row == From ? static_cast<float>(X) : static_cast<float>(X + static_cast<double>(row - From) * R);
        }
    };
    std::size_t RunOf(std::size_t row) const;
    void Add(std::size_t from, double x, double r);

    int rows_ = 0;
    std::vector<TRun> runs_;
};

// Refuses with an Exception what the loop would never end (h <= 0, or a
// step lost in single rounding) and more than kMaxRows rows; the settings
// write the x in the message.
TXSteps StepX(float a, float b, float h, const TFormatSettings& fs);

// One step of the loop: the exact sum rounded once to single.
inline float NextX(float x, float h)
{
    return h + x;
}

template <class F>
void TXSteps::ForEach(std::size_t first, std::size_t last, F&& f) const
{
    for (std::size_t r = first < last ? RunOf(first) : runs_.size(); first < last; ++r) {
        const TRun& run = runs_[r];
        const std::size_t end = r + 1 < runs_.size() ? std::min(last, runs_[r + 1].From) : last;
        for (; first < end; ++first)
            f(first, run.At(first));
    }
}
