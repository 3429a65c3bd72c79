/*
 * Thins a long line to at most four points for each pixel column it crosses. One pass gives every
 * finite point to a single Column, which is flushed when the column number changes and once more
 * after the loop. Only the current column is remembered, so the points of a column must arrive
 * together, which increasing X ensures.
 */
#include "toolkit/PixelEnvelope.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The points of one pixel column that the drawing needs.
class Column {
public:
    void Take(std::size_t i, const TPlotPoint& p)
    {
        if (count_++ == 0)
            first_ = low_ = high_ = {i, p};
        if (p.Y < low_.point.Y)
            low_ = {i, p};
        if (p.Y > high_.point.Y)
            high_ = {i, p};
        last_ = {i, p};
    }

    void Flush(std::vector<TPlotPoint>& out)
    {
        if (count_ == 0)
            return;
        std::array<Indexed, 4> kept = {first_, low_, high_, last_};
        std::sort(kept.begin(), kept.end(), [](const Indexed& a, const Indexed& b) { return a.index < b.index; });
        // One point can fill several roles: Y values 3, 1, 7 at indices 10, 11, 12 keep 10, 11,
        // 12, 12, and sorting puts the repeats side by side to be skipped.
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (k == 0 || kept[k].index != kept[k - 1].index)
                out.push_back(kept[k].point);
        }
        count_ = 0;
    }

private:
    struct Indexed {
        std::size_t index;
        TPlotPoint point;
    };
    std::size_t count_ = 0;
    Indexed first_{}, low_{}, high_{}, last_{};
};

}  // namespace

std::vector<TPlotPoint> PixelEnvelope(std::size_t count, const std::function<TPlotPoint(std::size_t)>& at,
                                      double xMin, double xMax, int columns)
{
    std::vector<TPlotPoint> out;
    columns = std::max(columns, 1);
    const double width = xMax > xMin ? xMax - xMin : 1.0;
    const double perUnit = columns / width;
    Column column;
    long current = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const TPlotPoint p = at(i);
        if (!std::isfinite(p.Y) || !std::isfinite(p.X))
            continue;
        // Points outside the range join the edge columns: with 100 columns over [0, 10], X = 10
        // gives 100, clamped to 99.
        const auto c = std::clamp(static_cast<long>(std::floor((p.X - xMin) * perUnit)), 0L, static_cast<long>(columns - 1));
        if (c != current) {
            column.Flush(out);
            current = c;
        }
        column.Take(i, p);
    }
    column.Flush(out);
    return out;
}
