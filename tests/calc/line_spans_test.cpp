// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "calc/line_spans.h"

namespace {

using Pixels = std::set<std::pair<long, long>>;

struct Stretch {
    TPlotPoint From, To;
};

// The stretches a dashed line draws, walked along its length from the first point.
std::vector<Stretch> Drawn(const std::vector<TPlotPoint>& points, const std::vector<double>& dashes)
{
    std::vector<Stretch> drawn;
    if (points.size() == 1)
        return {{points[0], points[0]}};
    double period = 0;
    for (double d : dashes)
        period += d;
    double walked = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPlotPoint p = points[i - 1], q = points[i];
        const double length = std::hypot(q.X - p.X, q.Y - p.Y);
        const auto at = [&](double s) {
            const double t = length > 0 ? (s - walked) / length : 0;
            return TPlotPoint{p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t};
        };
        if (dashes.empty()) {
            drawn.push_back({p, q});
        } else {
            // Each dash's stretch of [walked, walked + length].
            const double first = std::floor(walked / period) * period;
            for (double start = first; start < walked + length; start += period) {
                double from = start;
                for (std::size_t d = 0; d < dashes.size(); from += dashes[d], ++d) {
                    if (d % 2 != 0)
                        continue;
                    const double a = std::max(from, walked), b = std::min(from + dashes[d], walked + length);
                    if (a < b)
                        drawn.push_back({at(a), at(b)});
                }
            }
        }
        walked += length;
    }
    return drawn;
}

// The pixels whose centres lie in the rectangle about each stretch that
// reaches half the pen beyond it on every side, found pixel by pixel.
Pixels Reference(const std::vector<TPlotPoint>& points, const TLinePen& pen)
{
    const double half = pen.Width / 2;
    Pixels covered;
    for (const Stretch& s : Drawn(points, pen.Dashes)) {
        const double dx = s.To.X - s.From.X, dy = s.To.Y - s.From.Y, length = std::hypot(dx, dy);
        const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
        const double mx = (s.From.X + s.To.X) / 2, my = (s.From.Y + s.To.Y) / 2;
        const long left = static_cast<long>(std::floor(std::min(s.From.X, s.To.X) - pen.Width)) - 1;
        const long right = static_cast<long>(std::ceil(std::max(s.From.X, s.To.X) + pen.Width)) + 1;
        const long top = static_cast<long>(std::floor(std::min(s.From.Y, s.To.Y) - pen.Width)) - 1;
        const long bottom = static_cast<long>(std::ceil(std::max(s.From.Y, s.To.Y) + pen.Width)) + 1;
        for (long i = left; i <= right; ++i)
            for (long j = top; j <= bottom; ++j) {
                const double cx = i + 0.5 - mx, cy = j + 0.5 - my;
                if (std::abs(cx * ux + cy * uy) <= length / 2 + half && std::abs(-cx * uy + cy * ux) <= half)
                    covered.insert({i, j});
            }
    }
    return covered;
}

Pixels Spans(const std::vector<TPlotPoint>& points, const TLinePen& pen, const TClip& clip, int* rects = nullptr)
{
    Pixels covered;
    LineSpans(points, pen, clip, [&](const TPixelRect& r) {
        EXPECT_GT(r.Width, 0);
        EXPECT_GT(r.Height, 0);
        for (long i = r.Left; i < r.Left + r.Width; ++i)
            for (long j = r.Top; j < r.Top + r.Height; ++j)
                covered.insert({i, j});
        if (rects != nullptr)
            ++*rects;
    });
    return covered;
}

constexpr TClip kRoomy{-1000, -1000, 3000, 3000};

// A reduced line as the chart draws one: up to four points a column,
// strokes up and down within it, steps and slopes between.
std::vector<TPlotPoint> Envelope(std::mt19937& random, int columns)
{
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<TPlotPoint> points;
    double y = 100;
    for (int c = 0; c < columns; ++c) {
        const int kept = 1 + static_cast<int>(unit(random) * 4);
        for (int k = 0; k < kept; ++k) {
            y = std::clamp(y + (unit(random) - 0.5) * (unit(random) < 0.2 ? 60 : 4), 0.0, 200.0);
            points.push_back({c + (k + unit(random)) / (kept + 1), y});
        }
    }
    return points;
}

struct Case {
    const char* name;
    double width;
    std::vector<double> dashes;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class LineSpansTest : public testing::TestWithParam<Case> {};

// Every pixel the rectangles cover and no other, for lines dense and
// sparse, steep and shallow, at every pen.
TEST_P(LineSpansTest, CoverWhatTheStrokeCovers)
{
    const Case& c = GetParam();
    const TLinePen pen{c.width, c.dashes};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::vector<TPlotPoint>> lines = {
        Envelope(random, 300),
        {{10.3, 20.7}},                                // one point
        {{5.2, 5.1}, {5.7, 180.4}, {6.1, 2.3}},        // strokes down and up in a column or two
        {{0.4, 50.2}, {400.6, 61.9}},                  // shallow
        {{0.4, 50.2}, {400.6, 50.2}, {400.6, 10.37}},  // level, then straight up
        {{3.3, 3.3}, {3.3, 3.3}, {90.1, 140.7}},       // a stretch of no length
    };
    std::vector<TPlotPoint> sparse;
    for (double x = 0.5; x < 600; x += 2 + 30 * unit(random))
        sparse.push_back({x, 300 * unit(random)});
    lines.push_back(sparse);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Spans(lines[i], pen, kRoomy), Reference(lines[i], pen)) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Pens, LineSpansTest,
                         testing::Values(Case{"Hairline", 1, {}}, Case{"Two", 2, {}}, Case{"TwoAtScale2", 4, {}},
                                         Case{"Odd", 3.5, {}}, Case{"Dashed", 2, {8, 4}},
                                         Case{"DashedAtScale2", 4, {16, 8}}, Case{"DashDot", 2, {6, 3, 1.5, 3}}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A level or smooth line is a few wide rectangles, not one a column: that
// is what makes it cheap to paint.
TEST(LineSpans, JoinColumnsOfTheSameRows)
{
    int rects = 0;
    const std::vector<TPlotPoint> level = {{0.5, 40.5}, {800.5, 40.5}};
    EXPECT_EQ(Spans(level, {2, {}}, kRoomy, &rects), Reference(level, {2, {}}));
    EXPECT_EQ(rects, 1);
}

// Points far beyond the clip neither hang the dashes nor draw there.
TEST(LineSpans, StopAtTheClip)
{
    const TClip clip{0, 0, 100, 100};
    const std::vector<TPlotPoint> far = {{-1e12, 50}, {50, 1e15}, {60, 50.5}, {1e12, 50.5}};
    const Pixels covered = Spans(far, {2, {8, 4}}, clip);
    ASSERT_FALSE(covered.empty());
    for (const auto& [i, j] : covered) {
        EXPECT_GE(i, -4);
        EXPECT_LE(i, 104);
        EXPECT_GE(j, -4);
        EXPECT_LE(j, 104);
    }
    EXPECT_TRUE(Spans({{1e300, -1e300}}, {2, {}}, clip).empty());  // a point far away draws nothing
    const std::vector<TPlotPoint> undefined = {{10, 10}, {20, std::nan("")}, {30, 30}, {40, 31}};
    EXPECT_EQ(Spans(undefined, {2, {}}, clip), Reference({{30, 30}, {40, 31}}, {2, {}}));
}

}  // namespace
