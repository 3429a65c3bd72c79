// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAreaSeries>
#include <QChartView>
#include <QXYSeries>
#include <QColor>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "calc/axis_ticks.h"
#include "calc/pixel_envelope.h"
#include "toolkit/TControl.h"

class TChartLines;

// A chart of lines and markers over one x axis, drawn from data its window
// keeps: each series is a source of points in increasing x, reduced to what
// the plot area's pixel columns show (PixelEnvelope), and reduced again
// whenever the plot area changes width; a long one is drawn by the
// chart's own item (TChartLines). The axes are labelled where the
// window says, with the texts it gives; a logarithmic axis is drawn as the
// log10 of its values. Each series keeps its colour in every theme; the
// rest follows the palette, dark or light.
class TChart : public QChartView, public TControl {
public:
    struct Axis {
        QString Title;
        double Min;  // in the values' own units, above zero on a logarithmic axis
        double Max;
        bool Logarithmic = false;
        std::vector<TAxisTick> Ticks;  // the labels, inside [Min, Max]
    };
    struct Series {
        QString Name;  // in the legend
        std::size_t Count;
        // In increasing x; a point whose Y is not finite is skipped, and a
        // line breaks where a pixel column holds only such points.
        TPointFeed Points;
        bool Markers = false;  // points, not a line
        QColor Colour;
        // Markers at an edge, of values beyond it: triangles, a few pixels
        // apart, which no one takes for a line along the axis.
        bool Beyond = false;
        // The data the points are read from, where they stay the same for
        // as long as it lives (the table): the chart keeps the points'
        // summary (TLineBlocks) for the next pictures of the same series,
        // which it then reduces in proportion to their pixels.
        std::shared_ptr<const void> Source = nullptr;
    };
    // A stretch of x shaded behind the series, named in the legend unless
    // its name is empty.
    struct Band {
        QString Name;
        double From;
        double To;
        QColor Colour;
    };
    struct Picture {
        QString Title;
        Axis X;
        Axis Y;
        std::vector<Series> Lines;
        std::vector<Band> Bands;
        // Beneath the plot area, in a row; at its right, in a column, where
        // the names would not fit in one row.
        Qt::Alignment Legend = Qt::AlignBottom;
    };

    explicit TChart(QWidget* parent = nullptr);

    // Draws the picture once the chart is laid out (Indent) or resized;
    // true if its axes or series changed and the chart must be laid out.
    // Where only the points change, they are drawn again at once.
    bool Plot(Picture picture);

    // The legend's names that Qt has cut short to fit ("from k = 4 097, term
    // < ½ spaci..."), as shown: none where every name is shown whole.
    QStringList CutLegendNames() const;

    // The points each series holds now, after reduction, and those of the
    // series of that name in the pieces its breaks leave, in axis units.
    std::vector<std::size_t> ShownPointCounts() const;
    std::vector<QList<QPointF>> ShownPieces(const QString& name) const;

    // The plot area the chart lays out itself at its present size, and the
    // same chart laid out with its plot area narrowed by so many pixels on
    // each side (so that charts stacked in a window line up). The axes and
    // series follow, as they do when the chart is resized.
    QRectF NaturalPlotArea();
    void Indent(double left, double right);
    // Two charts stacked, their plot areas narrowed to share their left and
    // right edges, so that reading straight down lands on the same x.
    static void LineUp(TChart& upper, TChart& lower);

    // Told the values under the mouse as it moves over the plot area, and
    // where it was clicked.
    using TPointHandler = std::function<void(double x, double y)>;
    void SetOnHover(TPointHandler handler) { onHover_ = std::move(handler); }
    void SetOnClick(TPointHandler handler) { onClick_ = std::move(handler); }

    void Loaded(TForm& form) override;

    // No taller than its minimum height, where it has one: it takes the room
    // its window gives it, and a window that scrolls its charts scrolls only
    // when they would be shorter than that.
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool SameFrame(const Picture& picture) const;
    void Reduce();
    void Draw(std::size_t line, std::vector<QList<QPointF>> pieces);
    std::vector<QList<QPointF>> PiecesOf(std::size_t line) const;
    void LayOut(double left, double right);
    void FollowPalette();
    void Colour();
    int Columns() const;
    bool ValueAt(const QPointF& position, double& x, double& y) const;

    // A long series' summary, made when it is first reduced, kept for the
    // next few pictures: a resize, a redraw and a view shown again reduce
    // from it.
    struct Summary {
        std::weak_ptr<const void> Source;  // kept no longer than the data is
        QString Name;
        std::size_t Count;
        bool Markers;
        double YMin, YMax;  // a series' values may depend on the scale (clipped S)
        std::shared_ptr<const TLineBlocks> Blocks;
        unsigned Picture;  // the last picture that used it
    };
    const TLineBlocks* SummaryOf(const Series& series);
    void NextPicture();

    Picture frame_;  // what was last laid out, its points aside
    bool framed_ = false;
    std::vector<Series> series_;
    std::vector<Summary> summaries_;
    unsigned picture_ = 0;  // counts the pictures plotted
    // The chart's own series, made by Plot, which the chart owns: the
    // lines in series_'s order, and the bands beneath them with their colours.
    std::vector<QXYSeries*> lines_;
    std::vector<std::vector<QXYSeries*>> pieces_;  // of each line past a break, beside lines_
    std::vector<std::pair<QAreaSeries*, QColor>> bands_;
    TChartLines* long_;  // the lines too long for a Qt series, drawn over them
    double xMin_ = 0, xMax_ = 1, yMin_ = 0, yMax_ = 1;
    bool xLog_ = false, yLog_ = false;  // the x limits are then of log10(x)
    int reducedFor_ = -1;  // the column count the series were last reduced for
    bool measuring_ = false;  // laid out only to measure: not reduced
    QMargins margins_;  // the chart's own, before any indent
    TPointHandler onHover_, onClick_;
};
