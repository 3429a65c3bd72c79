// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "tests/support/FailingAllocation.h"
#include "tests/support/WindowTest.h"
#include "toolkit/TChart.h"

namespace {

class ChartTest : public WindowTest {
protected:
    static constexpr std::size_t kCount = 200'000;

    // A noisy line over 0 .. kCount - 1, shown up to `top`: a value above
    // it is no value, as S beyond the scale is.
    static TChart::Picture Picture(const std::shared_ptr<const std::vector<double>>& values, double top,
                                   std::shared_ptr<const void> source)
    {
        TPointFeed feed = [values, top](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i)
                envelope.Add({static_cast<double>(i), (*values)[i] <= top ? (*values)[i] : kNoValue});
        };
        TChart::Series line{QStringLiteral("y"), kCount, std::move(feed), false, Qt::blue};
        line.Source = std::move(source);
        return {QStringLiteral("t"),
                {QStringLiteral("x"), 0, kCount - 1.0, false, {}},
                {QStringLiteral("y"), 0, top, false, {}},
                {std::move(line)},
                {}};
    }

    // The points of the line and of its pieces past its breaks, in the order drawn.
    static std::vector<QPointF> Shown(TChart& chart)
    {
        std::vector<QPointF> points;
        for (const QList<QPointF>& piece : chart.ShownPieces(QStringLiteral("y")))
            points.insert(points.end(), piece.begin(), piece.end());
        return points;
    }

    // What a chart that keeps no summary shows of the picture at this size.
    static std::vector<QPointF> FromEveryPoint(TChart::Picture picture, QSize size)
    {
        picture.Lines[0].Source = nullptr;
        TChart fresh;
        fresh.resize(size);
        fresh.Plot(std::move(picture));
        fresh.Indent(0, 0);
        return Shown(fresh);
    }

    static std::shared_ptr<const std::vector<double>> Noise()
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> value(0, 1);
        auto values = std::make_shared<std::vector<double>>(kCount);
        for (double& v : *values)
            v = value(random);
        return values;
    }

    static constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
};

// A long series is summed up once and reduced from its summary at every
// width; the summary is the data's, at its scale, and holds none of it.
TEST_F(ChartTest, ReducesALongSeriesFromItsSummaryAsFromItsPoints)
{
    auto values = Noise();
    TChart chart;
    for (const QSize size : {QSize(640, 400), QSize(1017, 400), QSize(1920, 600)}) {
        chart.resize(size);
        chart.Plot(Picture(values, 0.9, values));
        chart.Indent(0, 0);
        const std::vector<QPointF> shown = Shown(chart);
        ASSERT_GT(shown.size(), 100u);
        EXPECT_EQ(shown, FromEveryPoint(Picture(values, 0.9, values), size)) << size.width();
    }
    // The same data at another scale: its values differ, and so does its summary.
    chart.Plot(Picture(values, 0.5, values));
    chart.Indent(0, 0);
    EXPECT_EQ(Shown(chart), FromEveryPoint(Picture(values, 0.5, values), chart.size()));
    // Other data shown: the chart keeps nothing of the first.
    const std::weak_ptr<const std::vector<double>> first = values;
    values = Noise();
    chart.Plot(Picture(values, 0.9, values));
    chart.Indent(0, 0);
    EXPECT_TRUE(first.expired());
}

// A long line and many markers, which the chart draws itself, are painted
// where its plot area shows them and nowhere else: every column of the
// area holds the line's colour, the markers sit on the area's top edge,
// and neither shows beyond the area but in the legend.
TEST_F(ChartTest, PaintsALongLineAndManyMarkersWithinThePlotArea)
{
    auto values = Noise();
    TChart::Picture picture = Picture(values, 0.9, values);
    TPointFeed beyond = [values](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            envelope.Add({static_cast<double>(i), (*values)[i] > 0.9 ? 0.9 : kNoValue});
    };
    picture.Lines.push_back({QStringLiteral("beyond"), kCount, std::move(beyond), true, Qt::red});
    TChart chart;
    chart.resize(640, 400);
    chart.Plot(std::move(picture));
    chart.Indent(0, 0);
    ASSERT_GT(chart.ShownPointCounts()[0], 600u);
    ASSERT_GT(chart.ShownPointCounts()[1], 60u);
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // In the image's pixels, at any scale.
    const double ratio = image.devicePixelRatio();
    const auto inPixels = [ratio](const QRectF& r) {
        return QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect();
    };
    const QRect area = inPixels(chart.chart()->plotArea());
    const QRect legend = inPixels(chart.chart()->legend()->geometry());
    const int pen = static_cast<int>(std::ceil(2 * ratio)), marker = static_cast<int>(std::ceil(6 * ratio));
    const auto found = [&](QColor colour, const QRect& within) {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) == colour && !legend.contains(x, y)) {
                    EXPECT_TRUE(within.contains(x, y)) << x << ", " << y;
                    if (columns.empty() || columns.back() != x)
                        columns.push_back(x);
                }
        return columns;
    };
    const std::vector<int> line = found(Qt::blue, area.adjusted(-pen, -pen, pen, pen));
    for (int x = area.left() + pen; x < area.right() - pen; ++x)
        EXPECT_TRUE(std::binary_search(line.begin(), line.end(), x)) << "nothing of the line at x = " << x;
    const QRect topEdge(area.left() - marker, area.top() - marker, area.width() + 2 * marker, 2 * marker + 1);
    EXPECT_GT(found(Qt::red, topEdge).size(), 60u);
}

// Memory that runs out while the chart paints its own long line is told
// once, after the paint; the painter comes out as it went in, and the
// next paint draws the line whole.
TEST_F(ChartTest, AFailureWhilePaintingALongLineIsToldOnceAndTheNextPaintIsWhole)
{
    auto values = Noise();
    TChart chart;
    chart.resize(640, 400);
    chart.Plot(Picture(values, 0.9, values));
    chart.Indent(0, 0);
    const auto paint = [&] {
        QImage image(chart.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        chart.render(&painter);
        EXPECT_EQ(painter.worldTransform(), QTransform());
        EXPECT_EQ(painter.pen(), QPen());
        return image;
    };
    const QImage whole = paint();
    // The line's points in pixels, some 40 KB: no other allocation as large comes first.
    FailNextAllocationOf(chart.ShownPointCounts()[0] * 16);
    const QImage failed = paint();
    RunLoopOnce();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(failed, whole);
    EXPECT_EQ(paint(), whole);
}

}  // namespace
