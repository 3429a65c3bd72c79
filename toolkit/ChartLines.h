// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QXYSeries>
#include <cstddef>
#include <vector>

// The long lines of a chart, drawn by one item over its plot area. Qt's
// series stroke a line's whole outline for hit tests each time it is
// filled, and make an item of each marker: at some thousands of points a
// series cost as much as the table it draws from. Here a line is one
// polyline of its reduced points a piece, mapped to the plot area when it
// is painted. Each line is drawn as its Qt series would draw it (pen,
// colour, marker shape and size, read from that series when painted), and
// the series stays in the legend, empty.
class TChartLines : public QGraphicsItem {
public:
    explicit TChartLines(QGraphicsItem* chart);

    // The plot area in the chart's coordinates, and the axes' ranges it
    // spans (of log10 on a logarithmic axis), as Qt's axes place points.
    void SetFrame(const QRectF& plotArea, double xMin, double xMax, double yMin, double yMax);

    // Line `index` drawn as `style` draws: its pieces, in axis values; none to draw it no more.
    void SetLine(std::size_t index, const QXYSeries* style, std::vector<QList<QPointF>> pieces);
    void Clear();

    const std::vector<QList<QPointF>>& Pieces(std::size_t index) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Line {
        const QXYSeries* Style = nullptr;
        std::vector<QList<QPointF>> Pieces;
    };
    QPointF Placed(const QPointF& value) const;
    void DrawLine(QPainter& painter, const Line& line) const;
    bool InSpans(QPainter& painter, const QPen& pen, const QPolygonF& line) const;
    void DrawMarkers(QPainter& painter, const Line& line) const;

    std::vector<Line> lines_;
    QRectF plotArea_;
    double xMin_ = 0, xScale_ = 1, yMin_ = 0, yScale_ = 1;  // chart units per axis unit
};
