// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ChartLines.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>

#include "calc/line_spans.h"
#include "toolkit/TApplication.h"

namespace {

// Above Qt's series and the bands beneath them.
constexpr double kAboveTheSeries = 10;

// The widest marker, which may stand out of the plot area by half of it.
constexpr double kMarkerRoom = 12;

// The painter's state, restored however the drawing ends.
class SavedState {
public:
    explicit SavedState(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~SavedState() { painter_.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    QPainter& painter_;
};

}  // namespace

TChartLines::TChartLines(QGraphicsItem* chart) : QGraphicsItem(chart)
{
    setZValue(kAboveTheSeries);
    setAcceptedMouseButtons(Qt::NoButton);  // the chart reads the mouse
}

void TChartLines::SetFrame(const QRectF& plotArea, double xMin, double xMax, double yMin, double yMax)
{
    prepareGeometryChange();
    plotArea_ = plotArea;
    xMin_ = xMin, yMin_ = yMin;
    xScale_ = xMax > xMin ? plotArea.width() / (xMax - xMin) : 0;
    yScale_ = yMax > yMin ? plotArea.height() / (yMax - yMin) : 0;
    update();
}

void TChartLines::SetLine(std::size_t index, const QXYSeries* style, std::vector<QList<QPointF>> pieces)
{
    if (lines_.size() <= index)
        lines_.resize(index + 1);
    if (lines_[index].Pieces.empty() && pieces.empty())
        return;
    lines_[index] = {style, std::move(pieces)};
    update();
}

void TChartLines::Clear()
{
    lines_.clear();
    update();
}

const std::vector<QList<QPointF>>& TChartLines::Pieces(std::size_t index) const
{
    static const std::vector<QList<QPointF>> none;
    return index < lines_.size() ? lines_[index].Pieces : none;
}

QRectF TChartLines::boundingRect() const
{
    return plotArea_.adjusted(-kMarkerRoom, -kMarkerRoom, kMarkerRoom, kMarkerRoom);
}

// Where Qt's axes put a value: linear in each axis's own units.
QPointF TChartLines::Placed(const QPointF& value) const
{
    return {plotArea_.left() + (value.x() - xMin_) * xScale_, plotArea_.bottom() - (value.y() - yMin_) * yScale_};
}

// Called by Qt as it paints: what fails is shown once the paint is done,
// and the painter is left as it was.
void TChartLines::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    Application->DispatchQuietly([&] {
        for (const Line& line : lines_) {
            if (line.Style == nullptr || line.Pieces.empty())
                continue;
            const SavedState saved(*painter);
            if (qobject_cast<const QScatterSeries*>(line.Style) != nullptr)
                DrawMarkers(*painter, line);
            else
                DrawLine(*painter, line);
        }
    });
}

// Within the plot area, as Qt clips its lines; a piece of one point shows
// it as a dot of the series' marker size.
void TChartLines::DrawLine(QPainter& painter, const Line& line) const
{
    const QPen pen = line.Style->pen();
    if (pen.style() == Qt::NoPen)
        return;
    painter.setClipRect(plotArea_);
    const double radius = line.Style->markerSize() / 2;
    QPolygonF placed;
    for (const QList<QPointF>& piece : line.Pieces) {
        placed.resize(piece.size());
        std::transform(piece.begin(), piece.end(), placed.begin(), [this](const QPointF& p) { return Placed(p); });
        if (placed.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            painter.drawEllipse(placed.front(), radius, radius);
            continue;
        }
        if (!InSpans(painter, pen, placed)) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(placed);
        }
    }
}

// In pixels, where the line is painted onto pixels without smoothing (the
// screen, a PNG) and not turned: a few rectangles a column (LineSpans).
// False, with nothing drawn, where it is not.
bool TChartLines::InSpans(QPainter& painter, const QPen& pen, const QPolygonF& line) const
{
    const QTransform toPixels = painter.deviceTransform();
    if (painter.paintEngine()->type() != QPaintEngine::Raster || painter.testRenderHint(QPainter::Antialiasing) ||
        toPixels.type() > QTransform::TxScale || toPixels.m11() <= 0 || toPixels.m22() <= 0)
        return false;
    const double scale = toPixels.m11();
    TLinePen inPixels{std::max(pen.widthF(), 1.0) * (pen.isCosmetic() ? painter.device()->devicePixelRatioF() : scale),
                      {}};
    if (pen.style() != Qt::SolidLine)
        for (const double dash : pen.dashPattern())
            inPixels.Dashes.push_back(dash * inPixels.Width);
    std::vector<TPlotPoint> points(static_cast<std::size_t>(line.size()));
    std::transform(line.begin(), line.end(), points.begin(), [&](const QPointF& p) {
        const QPointF at = toPixels.map(p);
        return TPlotPoint{at.x(), at.y()};
    });
    const QRectF clip = toPixels.mapRect(plotArea_);
    QList<QRect> rects;
    LineSpans(points, inPixels, {clip.left(), clip.top(), clip.right(), clip.bottom()}, [&](const TPixelRect& r) {
        rects.append(QRect(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width),
                           static_cast<int>(r.Height)));
    });
    const SavedState saved(painter);
    painter.setWorldTransform(toPixels.inverted() * painter.worldTransform());
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    painter.drawRects(rects);
    return true;
}

// Circles, or triangles pointing up, as Qt's scatter series draws them:
// Qt centres each marker's box, its pen's half pixel included, on the
// point, which puts the shape half a pixel up and to the left. On pixels
// one marker is drawn once and stamped at each point, to the nearest
// pixel: a shape's outline costs as much to fill as a whole stamp.
void TChartLines::DrawMarkers(QPainter& painter, const Line& line) const
{
    const auto* markers = qobject_cast<const QScatterSeries*>(line.Style);
    const double half = markers->markerSize() / 2;
    const bool triangles = markers->markerShape() == QScatterSeries::MarkerShapeTriangle;
    const auto draw = [&](QPainter& on, QPointF at) {
        at -= QPointF(0.5, 0.5);
        if (triangles)
            on.drawPolygon(QPolygonF({at + QPointF(0, -half), at + QPointF(half, half), at + QPointF(-half, half)}));
        else
            on.drawEllipse(at, half, half);
    };
    const auto style = [&](QPainter& on) {
        on.setPen(QPen(markers->borderColor()));
        on.setBrush(markers->color());
    };
    if (painter.paintEngine()->type() != QPaintEngine::Raster) {
        style(painter);
        for (const QList<QPointF>& piece : line.Pieces)
            for (const QPointF& value : piece)
                draw(painter, Placed(value));
        return;
    }
    const double box = std::ceil(2 * half + 2), ratio = painter.device()->devicePixelRatioF();
    QPixmap stamp(static_cast<int>(std::ceil(box * ratio)), static_cast<int>(std::ceil(box * ratio)));
    stamp.setDevicePixelRatio(ratio);
    stamp.fill(Qt::transparent);
    {
        QPainter on(&stamp);
        on.setRenderHints(painter.renderHints());
        style(on);
        draw(on, QPointF(box / 2, box / 2));
    }
    for (const QList<QPointF>& piece : line.Pieces)
        for (const QPointF& value : piece)
            painter.drawPixmap(Placed(value) - QPointF(box / 2, box / 2), stamp);
}
