// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "calc/pixel_envelope.h"

namespace {

// Checks that PixelEnvelope thins a line to a few points per pixel column without changing what is
// drawn. Hand-written cases pin the exact output, and random lines are checked by comparing each
// column's extent before and after. The ways of feeding a line in are then held to one another:
// single points, spans, ReduceLine on several threads, and ReduceLine helped by the summary from
// SummariseLine. Reduce, which adds points one by one, is the yardstick for spans. Generators have
// fixed seeds, so a failing line comes back on the next run.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Extent {
    // An empty extent is inverted, so the first value put through min and max becomes both ends.
    double low = kInf, high = -kInf;
};

// Per pixel column, the lowest and highest finite Y: what the drawing shows.
std::map<long, Extent> Columns(const std::vector<TPlotPoint>& points, double xMin, double xMax, int columns)
{
    std::map<long, Extent> out;
    for (const TPlotPoint& p : points) {
        // A column with no finite Y gets no entry at all, so comparing two maps also catches a
        // column that was gained or lost.
        if (!std::isfinite(p.Y))
            continue;
        // The clamp matters at the right edge: with 10 columns over 0 to 1, X = 1 gives 10 and
        // belongs in column 9.
        const long c = std::clamp(static_cast<long>(std::floor((p.X - xMin) * columns / (xMax - xMin))), 0L,
                                  static_cast<long>(columns - 1));
        out[c].low = std::min(out[c].low, p.Y);
        out[c].high = std::max(out[c].high, p.Y);
    }
    return out;
}

std::vector<TPlotPoint> Reduce(const std::vector<TPlotPoint>& points, double xMin, double xMax, int columns,
                               bool logX = false)
{
    PixelEnvelope envelope(xMin, xMax, columns, logX);
    for (const TPlotPoint& p : points)
        envelope.Add(p);
    return envelope.Finish();
}

// EXPECT_EQ on the two maps needs this. It allows no tolerance, so a reduced line has to carry the
// original values, not recomputed ones.
bool operator==(const Extent& a, const Extent& b) { return a.low == b.low && a.high == b.high; }

// The same point, a break (NaN Y) being the same as a break.
bool Same(const TPlotPoint& a, const TPlotPoint& b)
{
    // NaN never equals itself, hence the separate test for breaks, whose X must still agree. 0.0
    // and -0.0 pass as equal here, so callers that care compare signbit as well.
    return a.X == b.X && (a.Y == b.Y || (std::isnan(a.Y) && std::isnan(b.Y)));
}

// The line without breaks before its first point or after its last.
std::vector<TPlotPoint> Inner(std::vector<TPlotPoint> line)
{
    while (!line.empty() && std::isnan(line.back().Y))
        line.pop_back();
    while (!line.empty() && std::isnan(line.front().Y))
        line.erase(line.begin());
    return line;
}

TEST(PixelEnvelope, KeepsEveryColumnsExtentAndTheEnds)
{
    std::mt19937 random(9);
    std::normal_distribution<double> noise;
    for (int trial = 0; trial < 50; ++trial) {
        const std::size_t count = 1 + random() % 20000;
        const int columns = 1 + static_cast<int>(random() % 2000);
        std::vector<TPlotPoint> points;
        double x = noise(random), y = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // X grows by at least 1e-3 a step, which the strict order check on the reduced line
            // relies on.
            x += 1e-3 + std::fabs(noise(random));
            y += noise(random);
            points.push_back({x, random() % 97 == 0 ? kNaN : y});
        }
        const double xMin = points.front().X, xMax = points.back().X;
        const auto reduced = Inner(Reduce(points, xMin, xMax, columns));
        EXPECT_EQ(Columns(reduced, xMin, xMax, columns), Columns(points, xMin, xMax, columns));
        // Feeds the half-open range [first, last), so neighbouring stretches neither share nor
        // skip a point.
        const TPointFeed feed = [&](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i)
                envelope.Add(points[i]);
        };
        // This result is not passed through Inner, yet must match the trimmed line, so ReduceLine
        // itself may leave no break at either end. The last argument runs from 1 to 5.
        const auto inStretches = ReduceLine(count, feed, xMin, xMax, columns, false, 1 + trial % 5);
        ASSERT_EQ(inStretches.size(), reduced.size()) << "reduced in " << 1 + trial % 5 << " stretches";
        for (std::size_t i = 0; i < reduced.size(); ++i)
            ASSERT_TRUE(Same(inStretches[i], reduced[i])) << i;
        // A column needs four points at most: its first, lowest, highest and last.
        EXPECT_LE(reduced.size(), 4u * static_cast<std::size_t>(columns));
        for (std::size_t i = 1; i < reduced.size(); ++i)
            ASSERT_LT(reduced[i - 1].X, reduced[i].X);  // still in order along the line
        const auto finite = [](const TPlotPoint& p) { return std::isfinite(p.Y); };
        const auto first = std::find_if(points.begin(), points.end(), finite);
        const auto last = std::find_if(points.rbegin(), points.rend(), finite);
        // A line with no finite value has no ends to compare, and front() on an empty result would
        // be undefined.
        if (first != points.end()) {
            EXPECT_EQ(reduced.front().X, first->X);
            EXPECT_EQ(reduced.back().X, last->X);
        }
    }
}

// Lines of every kind the plots draw: noise; steps of equal values with
// zeros of either sign; runs without a value, short and longer than a
// block; rows of no X; all on a linear and a logarithmic axis.
std::vector<TPlotPoint> KindOfLine(int kind, std::size_t count, std::mt19937& random)
{
    std::normal_distribution<double> noise;
    std::vector<TPlotPoint> points;
    double x = 1, y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        x += 1e-3 + std::fabs(noise(random));
        y += noise(random);
        double value = y;
        // Dividing by 8 before rounding gives long runs of equal values. For example, y = 3 gives
        // 0.375, which rounds to zero and takes its sign from whether i is odd.
        if (kind == 1)
            value = std::round(y / 8) == 0 ? (i % 2 ? -0.0 : 0.0) : std::round(y / 8);
        // Leaves rows 1000 to 1999 of every 3000 without a value, and the first nine of every 700.
        // Every fifth of these is infinite and the others NaN, so both forms of no value occur in
        // one run.
        if (kind == 2 && ((i / 1000) % 3 == 1 || i % 700 < 9))
            value = i % 5 ? kNaN : kInf;
        if (kind == 3 && random() % 50 == 0)
            value = kNaN;
        points.push_back({kind == 3 && i % 997 == 5 ? kNaN : x, value});
    }
    return points;
}

TEST(PixelEnvelope, ReducesFromBlocksAsFromEveryPoint)
{
    std::mt19937 random(17);
    for (int kind = 0; kind < 4; ++kind) {
        for (const std::size_t count : {1ul, 255ul, 256ul, 257ul, 100'000ul}) {
            const std::vector<TPlotPoint> points = KindOfLine(kind, count, random);
            const TPointFeed feed = [&](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
                for (std::size_t i = first; i < last; ++i)
                    envelope.Add(points[i]);
            };
            const auto blocks = SummariseLine(count, feed, 1 + kind % 3);
            // Rounds up, as the last block may be only partly filled.
            ASSERT_EQ(blocks->Blocks.size(), (count + TLineBlocks::kRows - 1) / TLineBlocks::kRows);
            // Takes the last finite X, since kind 3 has rows whose X is NaN. X only rises, so this
            // is also the greatest.
            double xMax = 1;
            for (const TPlotPoint& p : points)
                xMax = std::isfinite(p.X) ? p.X : xMax;
            for (const bool logX : {false, true}) {
                for (const int columns : {1, 7, 333, 1920, 5000}) {
                    // On a logarithmic axis the limits are exponents, 0 standing for X = 1, while
                    // the points keep their plain X.
                    const double from = logX ? 0 : 1, to = logX ? std::log10(xMax) : xMax;
                    for (const unsigned threads : {1u, 3u}) {
                        const auto every = ReduceLine(count, feed, from, to, columns, logX, threads);
                        const auto fromBlocks = ReduceLine(count, feed, from, to, columns, logX, threads, blocks.get());
                        ASSERT_EQ(fromBlocks.size(), every.size())
                            << "kind " << kind << ", " << count << " points, " << columns << " columns";
                        // The signbit test tells 0.0 from -0.0, which Same does not; kind 1 is
                        // full of both.
                        for (std::size_t i = 0; i < every.size(); ++i)
                            ASSERT_TRUE(Same(fromBlocks[i], every[i]) &&
                                        std::signbit(fromBlocks[i].Y) == std::signbit(every[i].Y))
                                << "kind " << kind << ", " << columns << " columns, point " << i;
                    }
                }
            }
        }
    }
}

struct EdgeCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<TPlotPoint> points;
    int columns;
    std::vector<TPlotPoint> reduced;
};

class Edges : public testing::TestWithParam<EdgeCase> {};

// Points handed over in spans give the line that points one by one give,
// wherever the spans start and end: within columns, across them, on runs
// with no value, on the edge cases below and on random lines.
std::vector<TPlotPoint> ReduceInSpans(const std::vector<TPlotPoint>& points, double xMin, double xMax, int columns,
                                      std::size_t span, bool logX = false)
{
    PixelEnvelope envelope(xMin, xMax, columns, logX);
    std::vector<double> xs, ys;
    for (const TPlotPoint& p : points)
        xs.push_back(p.X), ys.push_back(p.Y);
    // The last span takes what is left: 20,000 points in sevens make 2857 full spans and one of a
    // single point.
    for (std::size_t i = 0; i < points.size(); i += span)
        envelope.AddSpan(xs.data() + i, ys.data() + i, std::min(span, points.size() - i));
    return envelope.Finish();
}

// A failed ASSERT_EQ leaves only this function, so the calling test goes on to its next case.
void ExpectSameInSpans(const std::vector<TPlotPoint>& points, double xMin, double xMax, int columns, bool logX = false)
{
    const auto one = Reduce(points, xMin, xMax, columns, logX);
    for (const std::size_t span : {1, 2, 3, 7, 64, 1000}) {
        const auto spans = ReduceInSpans(points, xMin, xMax, columns, span, logX);
        ASSERT_EQ(spans.size(), one.size()) << span;
        for (std::size_t i = 0; i < one.size(); ++i)
            EXPECT_TRUE(Same(spans[i], one[i]) && std::signbit(spans[i].Y) == std::signbit(one[i].Y)) << span << " " << i;
    }
}

TEST(PixelEnvelope, TakesSpansAsItTakesPoints)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-1, 1);
    for (const double noValueShare : {0.0, 0.05, 0.5, 0.95, 1.0}) {
        std::vector<TPlotPoint> points;
        for (int i = 0; i < 20'000; ++i) {
            const double r = (value(random) + 1) / 2;
            // With a share of 0.5, r below 0.25 gives NaN and from there to 0.5 infinity. Other
            // values are rounded to eighths, so ties for lowest and highest are common and show
            // which of the equal points is kept.
            const double y = r < noValueShare ? (r < noValueShare / 2 ? kNaN : kInf) : std::round(value(random) * 8) / 8;
            points.push_back({i * 0.001, y == 0 && r > 0.9 ? -0.0 : y});  // equal values, zeros of either sign
        }
        for (const int columns : {1, 13, 700, 30'000})
            ExpectSameInSpans(points, 0, 20, columns);
        // By the formula in Columns, X = 0 falls in column 5 of 13, leaving the first five empty,
        // while everything past 1.2 piles into the last.
        ExpectSameInSpans(points, -1, 1.2, 13);  // points beyond the columns, clamped
    }
}

TEST_P(Edges, ReduceAsDrawn)
{
    const EdgeCase& e = GetParam();
    // An empty line has no front or back, so 0 to 1 stands in. A single row gives a range of no
    // width, and its point must still come through.
    const double xMin = e.points.empty() ? 0 : e.points.front().X, xMax = e.points.empty() ? 1 : e.points.back().X;
    // A negative column count asks for a log10 axis from 1 to the last X.
    const bool log = e.columns < 0;
    const auto reduced = log ? Reduce(e.points, 0, std::log10(xMax), -e.columns, true)
                             : Reduce(e.points, xMin, xMax, e.columns);
    ASSERT_EQ(reduced.size(), e.reduced.size());
    for (std::size_t i = 0; i < reduced.size(); ++i)
        EXPECT_TRUE(Same(reduced[i], e.reduced[i])) << i << ": " << reduced[i].X << ", " << reduced[i].Y;
    if (log)
        ExpectSameInSpans(e.points, 0, std::log10(xMax), -e.columns, true);
    else
        ExpectSameInSpans(e.points, xMin, xMax, e.columns);
}

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const EdgeCase& e, std::ostream* out) { *out << e.name; }

// In the logarithmic case, three columns span exponents 0 to 2, so the first reaches to about X =
// 4.6 and holds 1, 2, 3 and 4. It keeps its first point (1, 5), its highest (3, 6) and its lowest,
// (4, 1), which is also its last; (2, 4) is dropped. X = 10 lands at 1.5, in the second column,
// and X = 100 at 3, clamped into the third.
INSTANTIATE_TEST_SUITE_P(Tables, Edges, testing::Values(
    EdgeCase{"no_rows", {}, 10, {}},
    EdgeCase{"one_row", {{0.5, 2}}, 10, {{0.5, 2}}},
    EdgeCase{"all_in_one_column", {{0, 1}, {0.1, 5}, {0.2, -3}, {0.3, 2}, {0.4, 0}}, 1, {{0, 1}, {0.1, 5}, {0.2, -3}, {0.4, 0}}},
    // Columns that hold no value break the line, at the first of them; a
    // column that holds one does not.
    EdgeCase{"nan_and_infinities_break_the_line", {{0, 1}, {1, kNaN}, {2, kInf}, {3, -kInf}, {4, 2}}, 100,
             {{0, 1}, {1, kNaN}, {4, 2}}},
    EdgeCase{"no_value_beside_a_value_is_no_break", {{0, 1}, {0.1, kNaN}, {0.2, 3}, {1, 2}}, 2, {{0, 1}, {0.2, 3}, {1, 2}}},
    EdgeCase{"every_row_its_own_column", {{0, 3}, {1, 1}, {2, 2}}, 3, {{0, 3}, {1, 1}, {2, 2}}},
    EdgeCase{"one_decade_a_column_on_a_log_axis", {{1, 5}, {2, 4}, {3, 6}, {4, 1}, {10, 2}, {100, 3}}, -3,
             {{1, 5}, {3, 6}, {4, 1}, {10, 2}, {100, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
