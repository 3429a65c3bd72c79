// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/line_spans.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// floor and ceil as integers, without a call to the C library: for
// coordinates within the clip, far inside what a long holds.
long Floor(double v)
{
    const long i = static_cast<long>(v);
    return i - (v < static_cast<double>(i));
}

long Ceil(double v)
{
    return -Floor(-v);
}

// Gathers what the line covers, column by column. Each stretch is
// stroked as Qt strokes a line with square caps: the rectangle about it,
// half the pen wide on every side; a pixel is covered where its centre
// lies inside. The columns the line has passed for good (x only grows)
// are handed on, and so are all at a gap between dashes. A column keeps
// the rows each stretch covers apart where they neither overlap nor meet:
// a stroke that turns within a column leaves the pixels between its arms
// as they were.
class ColumnCover {
public:
    ColumnCover(double width, const std::function<void(const TPixelRect&)>& fill) : half_(width / 2), fill_(fill) {}
    ~ColumnCover() { Finish(); }

    void Stroke(TPlotPoint p, TPlotPoint q)
    {
        const double dx = q.X - p.X, dy = q.Y - p.Y, length = std::sqrt(dx * dx + dy * dy);
        const TRectangle r(length > 0 ? dx / length : 1, length > 0 ? dy / length : 0, (p.X + q.X) / 2, (p.Y + q.Y) / 2,
                           length / 2 + half_, half_);
        // The columns whose centres it may reach: its corners lie so far
        // beyond the stretch's ends, along and across it.
        const double reach = half_ * (std::abs(r.Ux) + std::abs(r.Uy));
        const double left = std::min(p.X, q.X) - reach, right = std::max(p.X, q.X) + reach;
        const long first = Ceil(left - 0.5), last = Floor(right - 0.5);
        if (first > last)
            return;
        if (columns_.empty() || first < base_) {
            Break();
            base_ = first;
        }
        // A stretch reaches back by up to the pen's width.
        const long behind = static_cast<long>(std::ceil(2 * half_));
        while (base_ < first - behind && !columns_.empty())
            Emit(base_++, columns_.front()), columns_.pop_front();
        if (columns_.empty())
            base_ = first;
        for (long c = first; c <= last; ++c) {
            double low = 0, high = 0;
            if (!r.CrossSection(c + 0.5, low, high))
                continue;
            // The rows whose centres lie within.
            const TRows rows{Ceil(low - 0.5), Floor(high - 0.5) + 1};
            if (rows.Top >= rows.Bottom)
                continue;
            const std::size_t at = static_cast<std::size_t>(c - base_);
            if (columns_.size() <= at)
                columns_.resize(at + 1);
            Join(columns_[at], rows);
        }
    }

    void Break()
    {
        for (const std::vector<TRows>& column : columns_)
            Emit(base_++, column);
        columns_.clear();
    }

    void Finish()
    {
        Break();
        if (pending_.Width > 0)
            fill_(pending_);
        pending_.Width = 0;
    }

private:
    struct TRows {
        long Top, Bottom;  // Top up to Bottom - 1
    };

    // The points within Along of the centre (Mx, My) along the unit
    // direction (Ux, Uy), and within Across of it across.
    struct TRectangle {
        TRectangle(double ux, double uy, double mx, double my, double along, double across)
            : Ux(ux),
              Uy(uy),
              Mx(mx),
              My(my),
              Along(along),
              Across(across),
              ByUx(ux != 0 ? 1 / ux : 0),
              ByUy(uy != 0 ? 1 / uy : 0)
        {
        }
        double Ux, Uy, Mx, My, Along, Across;
        double ByUx, ByUy;  // reciprocals, once a stretch rather than a division each column

        // Where it meets the vertical through x: each bound is linear in y
        // there, so each gives an interval, and both hold on their overlap.
        bool CrossSection(double x, double& low, double& high) const
        {
            const double dx = x - Mx;
            low = -std::numeric_limits<double>::infinity(), high = std::numeric_limits<double>::infinity();
            return Within(dx * Ux, Uy, ByUy, Along, low, high) && Within(-dx * Uy, Ux, ByUx, Across, low, high);
        }

        // Narrows [low, high] to the y with |offset + slope·(y - My)| ≤ bound.
        bool Within(double offset, double slope, double bySlope, double bound, double& low, double& high) const
        {
            if (slope == 0)
                return std::abs(offset) <= bound;
            double a = My + (-bound - offset) * bySlope, b = My + (bound - offset) * bySlope;
            if (a > b)
                std::swap(a, b);
            low = std::max(low, a), high = std::min(high, b);
            return low <= high;
        }
    };

    // Rows that overlap or meet become one run; the runs stay in order.
    static void Join(std::vector<TRows>& column, TRows rows)
    {
        if (column.empty() || column.back().Bottom < rows.Top)  // below every run: most strokes go on downwards
            return column.push_back(rows);
        if (column.back().Top <= rows.Top) {  // meets the last run only
            column.back().Bottom = std::max(column.back().Bottom, rows.Bottom);
            return;
        }
        auto at = column.begin();
        while (at != column.end() && at->Bottom < rows.Top)
            ++at;
        auto end = at;
        while (end != column.end() && end->Top <= rows.Bottom) {
            rows = {std::min(rows.Top, end->Top), std::max(rows.Bottom, end->Bottom)};
            ++end;
        }
        at = column.erase(at, end);
        column.insert(at, rows);
    }

    // Column c's runs, the last of them joined to the rectangle before
    // where it covers the same rows and meets it.
    void Emit(long c, const std::vector<TRows>& column)
    {
        for (const TRows& rows : column) {
            const TPixelRect rect{c, rows.Top, 1, rows.Bottom - rows.Top};
            if (pending_.Width > 0 && pending_.Top == rect.Top && pending_.Height == rect.Height &&
                rect.Left == pending_.Left + pending_.Width) {
                ++pending_.Width;
                continue;
            }
            if (pending_.Width > 0)
                fill_(pending_);
            pending_ = rect;
        }
    }

    double half_;
    const std::function<void(const TPixelRect&)>& fill_;
    long base_ = 0;                           // the column of columns_.front()
    std::deque<std::vector<TRows>> columns_;  // the columns the line may still reach
    TPixelRect pending_{0, 0, 0, 0};
};

// The part of p → q within the clip, as fractions of the way (Liang and Barsky).
bool Clipped(TPlotPoint p, TPlotPoint q, const TClip& clip, double& from, double& to)
{
    from = 0, to = 1;
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const std::pair<double, double> edges[] = {
        {-dx, p.X - clip.Left}, {dx, clip.Right - p.X}, {-dy, p.Y - clip.Top}, {dy, clip.Bottom - p.Y}};
    for (const auto& [towards, room] : edges) {
        if (towards == 0) {
            if (room < 0)
                return false;
            continue;
        }
        const double at = room / towards;
        if (towards < 0)
            from = std::max(from, at);
        else
            to = std::min(to, at);
    }
    return from <= to;
}

TPlotPoint Along(TPlotPoint p, TPlotPoint q, double t)
{
    return {p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t};
}

// A dash of no length would not move along the line.
constexpr double kShortestDash = 0.5;

// Walks the dashes along the line: Stroke the dashes, Break at each gap.
class Dasher {
public:
    Dasher(const std::vector<double>& dashes, ColumnCover& cover) : dashes_(dashes), cover_(cover)
    {
        left_ = dashes_.empty() ? 0 : dashes_[0];
    }

    void Stroke(TPlotPoint p, TPlotPoint q)
    {
        if (dashes_.empty())
            return cover_.Stroke(p, q);
        const double length = std::sqrt((q.X - p.X) * (q.X - p.X) + (q.Y - p.Y) * (q.Y - p.Y));
        double done = 0;
        while (done < length) {
            const double step = std::min(left_, length - done);
            if (on_ && step > 0)
                cover_.Stroke(Along(p, q, done / length), Along(p, q, (done + step) / length));
            done += step, left_ -= step;
            if (left_ <= 0)
                Next();
        }
    }

private:
    void Next()
    {
        index_ = (index_ + 1) % dashes_.size();
        left_ = std::max(dashes_[index_], kShortestDash);
        on_ = index_ % 2 == 0;
        if (!on_)
            cover_.Break();
    }

    const std::vector<double>& dashes_;
    ColumnCover& cover_;
    std::size_t index_ = 0;
    double left_;
    bool on_ = true;
};

}  // namespace

void LineSpans(const std::vector<TPlotPoint>& points, const TLinePen& pen, const TClip& clip,
               const std::function<void(const TPixelRect&)>& fill)
{
    ColumnCover cover(pen.Width, fill);
    Dasher dasher(pen.Dashes, cover);
    // Beyond the clip by the pen, so that the line's edges stay as drawn.
    const double room = pen.Width;
    const TClip wider{clip.Left - room, clip.Top - room, clip.Right + room, clip.Bottom + room};
    const auto inside = [&](TPlotPoint a) {  // false for a point not finite
        return a.X >= wider.Left && a.X <= wider.Right && a.Y >= wider.Top && a.Y <= wider.Bottom;
    };
    if (points.size() == 1 && inside(points[0]))
        return cover.Stroke(points[0], points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPlotPoint p = points[i - 1], q = points[i];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(q.X) || !std::isfinite(q.Y)) {
            cover.Break();
            continue;
        }
        if (inside(p) && inside(q)) {  // most stretches, without the divisions of clipping
            dasher.Stroke(p, q);
            continue;
        }
        double from = 0, to = 1;
        if (!Clipped(p, q, wider, from, to)) {
            cover.Break();
            continue;
        }
        dasher.Stroke(Along(p, q, from), Along(p, q, to));
    }
}
