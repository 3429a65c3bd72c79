// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <limits>
#include <vector>

// A line of many points drawn at some width shows, in each pixel column,
// one stroke from its lowest to its highest point, joined to the next
// column by its first and last points. Keeping just those (at most four a
// column, in their order along the line) draws the same picture from a few
// thousand points where the line has a million.
struct TPlotPoint {
    double X;
    double Y;
};

// Takes the points of a line in increasing X, for `columns` pixel columns
// across [xMin, xMax] (of log10 X on a logarithmic axis), and gives back
// the reduced line. A point whose Y is not finite is no point of the line
// (the caller marks such rows otherwise); where a pixel column holds only
// such points, the line breaks: the reduced line has a point of NaN Y
// there, at the first of them. Add is inline: it runs once a row.
class PixelEnvelope {
public:
    PixelEnvelope(double xMin, double xMax, int columns, bool logX = false)
        : xMin_(xMin), columns_(std::max(columns, 1)),
          perUnit_(columns_ / (xMax > xMin ? xMax - xMin : 1.0)), logX_(logX)
    {
    }

    void Add(TPlotPoint p)
    {
        const std::size_t index = seen_++;
        if (!std::isfinite(p.X))
            return;
        const double x = logX_ ? std::log10(p.X) : p.X;
        // Truncation is floor for the columns that count; those left of xMin clamp to 0 either way.
        const double offset = std::clamp((x - xMin_) * perUnit_, 0.0, static_cast<double>(columns_ - 1));
        const long c = static_cast<long>(offset);
        if (!std::isfinite(p.Y)) {
            if (c != column_ && !gap_)
                gap_ = TGap{c, p.X};
            return;
        }
        if (c != column_) {
            Flush();
            if (gap_ && gap_->Column != c)
                out_.push_back({gap_->X, std::numeric_limits<double>::quiet_NaN()});
            column_ = c;
        }
        gap_.reset();
        Take(index, p);
    }

    std::vector<TPlotPoint> Finish()
    {
        Flush();
        if (gap_)  // it may break the line where another stretch goes on
            out_.push_back({gap_->X, std::numeric_limits<double>::quiet_NaN()});
        return std::move(out_);
    }

private:
    struct Indexed {
        std::size_t index;
        TPlotPoint point;
    };

    void Take(std::size_t index, const TPlotPoint& p)
    {
        if (count_++ == 0)
            first_ = low_ = high_ = {index, p};
        if (p.Y < low_.point.Y)
            low_ = {index, p};
        if (p.Y > high_.point.Y)
            high_ = {index, p};
        last_ = {index, p};
    }

    void Flush();

    // The first point of no value past the last column with one: in a
    // column of its own, it breaks the line.
    struct TGap {
        long Column;
        double X;
    };

    double xMin_;
    int columns_;
    double perUnit_;
    bool logX_;
    std::size_t seen_ = 0;
    long column_ = -1;
    std::size_t count_ = 0;  // points in the current column
    Indexed first_{}, low_{}, high_{}, last_{};
    std::optional<TGap> gap_;
    std::vector<TPlotPoint> out_;
};

// Hands the points first .. last - 1 of a line to the envelope.
using TPointFeed = std::function<void(PixelEnvelope& envelope, std::size_t first, std::size_t last)>;

// The envelope of a line of `count` points, its stretches reduced on
// `threads` threads at once: a column's first, lowest, highest and last
// points are among those its stretches keep, and so are its breaks, so
// reducing what they keep again gives the same line. It breaks only
// between points.
std::vector<TPlotPoint> ReduceLine(std::size_t count, const TPointFeed& feed, double xMin, double xMax, int columns,
                                   bool logX, unsigned threads);
