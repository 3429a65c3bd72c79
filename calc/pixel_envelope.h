// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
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

// What a stretch of points lying in one column adds to an envelope: its
// first, lowest, highest and last points of a value, where it has one,
// each with its offset from the stretch's first point; else the X of its
// first point of none, which may break the line. Added again as these few
// points, the stretch gives the same envelope as its points do.
struct TLineBlock {
    struct TKept {
        std::uint32_t Offset;
        TPlotPoint Point;
    };
    bool Valued = false;           // some point of a value: First .. Last hold
    bool NoValue = false;          // some point of a finite X and no value
    bool AnyX = false;             // some point of a finite X: FirstX and LastX hold
    double FirstX = 0, LastX = 0;  // of the points of a finite X
    double NoValueX = 0;           // the first point of no value, where NoValue
    TKept First{}, Low{}, High{}, Last{};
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
        if (!anyX_)
            anyX_ = true, firstX_ = p.X;
        lastX_ = p.X;
        const long c = static_cast<long>(ColumnOffset(p.X));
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

    // The same for n points in increasing X, quicker: the points of each
    // column are found by a search that doubles its step and then halves
    // it, and taken as one stretch (OneColumn).
    void AddSpan(const double* xs, const double* ys, std::size_t n)
    {
        for (std::size_t i = 0; i < n;) {
            if (!std::isfinite(xs[i])) {
                Add({xs[i], ys[i]});
                ++i;
                continue;
            }
            const long column = Column(xs[i]);
            const auto inColumn = [&](std::size_t k) { return std::isfinite(xs[k]) && Column(xs[k]) == column; };
            std::size_t in = i, step = 1, probe = i + 1;  // xs[in] in the column
            while (probe < n && inColumn(probe))
                in = probe, step *= 2, probe = in + step;
            std::size_t low = in + 1, high = std::min(probe, n);  // the first past it lies in [low, high]
            while (low < high) {
                const std::size_t middle = low + (high - low) / 2;
                if (inColumn(middle))
                    low = middle + 1;
                else
                    high = middle;
            }
            OneColumn(xs + i, ys + i, low - i);
            i = low;
        }
    }

    // The pixel column of a finite x.
    long Column(double X) const { return static_cast<long>(ColumnOffset(X)); }

    // What the points added so far to an envelope of one column add, as
    // AddBlock takes it; `Offset`s count from the envelope's first point.
    TLineBlock Block() const;

    // The next `rows` points, where their finite X all lie in one column
    // and `block` is what they add: the same as adding each.
    void AddBlock(const TLineBlock& block, std::size_t rows);

    std::vector<TPlotPoint> Finish()
    {
        Flush();
        if (gap_)  // it may break the line where another stretch goes on
            out_.push_back({gap_->X, std::numeric_limits<double>::quiet_NaN()});
        return std::move(out_);
    }

private:
    // Where x lies across the columns: its column is the whole part.
    double ColumnOffset(double X) const
    {
        const double x = logX_ ? std::log10(X) : X;
        // Truncation is floor for the columns that count; those left of xMin clamp to 0 either way.
        return std::clamp((x - xMin_) * perUnit_, 0.0, static_cast<double>(columns_ - 1));
    }

    struct Indexed {
        std::size_t index;
        TPlotPoint point;
    };

    // n points that all lie in one column, the first of them as Add takes
    // it. Once a point with a value has entered the column (as Add enters
    // it), a point without one changes nothing, and one with a value is
    // only taken.
    void OneColumn(const double* xs, const double* ys, std::size_t n)
    {
        const std::size_t at = seen_;  // xs[0]'s index
        Add({xs[0], ys[0]});
        std::size_t i = 1;
        for (; !std::isfinite(ys[i - 1]) && i < n; ++i)  // as Add: the first may break the line, the rest add nothing
            if (std::isfinite(ys[i])) {
                seen_ = at + i;
                Add({xs[i], ys[i]});
            }
        for (; i < n; ++i)
            if (std::isfinite(ys[i]))
                Take(at + i, {xs[i], ys[i]});
        seen_ = at + n;
        lastX_ = xs[n - 1];
    }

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
    bool anyX_ = false;
    double firstX_ = 0, lastX_ = 0;  // of the points of a finite X
    long column_ = -1;
    std::size_t count_ = 0;  // points in the current column
    Indexed first_{}, low_{}, high_{}, last_{};
    std::optional<TGap> gap_;
    std::vector<TPlotPoint> out_;
};

// Hands the points first .. last - 1 of a line to the envelope.
using TPointFeed = std::function<void(PixelEnvelope& envelope, std::size_t first, std::size_t last)>;

// A line summed up once in blocks of kRows points (TLineBlock each), so
// that reducing it again, to any columns, reads a block that lies in one
// column as its few kept points and feeds only the blocks that straddle
// two: at a million points and a thousand columns, about a quarter of the
// points. Summing up costs about what one reduction from the points does.
struct TLineBlocks {
    static constexpr std::size_t kRows = 256;
    std::vector<TLineBlock> Blocks;
};
std::shared_ptr<const TLineBlocks> SummariseLine(std::size_t count, const TPointFeed& feed, unsigned threads);

// The envelope of a line of `count` points, its stretches reduced on
// `threads` threads at once: a column's first, lowest, highest and last
// points are among those its stretches keep, and so are its breaks, so
// reducing what they keep again gives the same line. It breaks only
// between points.
// With `blocks`, the line's summary, the same line from fewer of its points.
std::vector<TPlotPoint> ReduceLine(std::size_t count, const TPointFeed& feed, double xMin, double xMax, int columns,
                                   bool logX, unsigned threads, const TLineBlocks* blocks = nullptr);
