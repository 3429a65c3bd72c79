// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TChart.h"

#include <QAbstractAxis>
#include <QAccessibleWidget>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

#include "toolkit/ChartLines.h"
#include "toolkit/Workers.h"
#include "toolkit/TApplication.h"

namespace {

// Threads pay for themselves from some tens of thousands of points on:
// they are kept between plots, and only woken.
unsigned ThreadsFor(std::size_t points)
{
    constexpr std::size_t kPointsPerThread = 50'000;
    return static_cast<unsigned>(std::clamp<std::size_t>(points / kPointsPerThread, 1, UsableCores()));
}

constexpr int kPixelsAMarker = 4;
constexpr int kPixelsAnEdgeMark = 14;

// A line of this many points or fewer shows them too: one point is no line.
constexpr std::size_t kPointsShownUpTo = 60;

// Longer lines, and more markers, are drawn by the chart's own item
// (TChartLines), at a fraction of what Qt's series cost to fill and
// paint: Qt makes an item of each marker.
constexpr std::size_t kQtDrawsUpTo = 600;
constexpr std::size_t kQtDrawsMarkersUpTo = 60;

double Scaled(double value, bool logarithmic)
{
    return logarithmic ? std::log10(value) : value;
}

// Labels exactly where the window's ticks are, with their texts.
QCategoryAxis* MakeAxis(const TChart::Axis& axis)
{
    auto* made = new QCategoryAxis;
    made->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    made->setTruncateLabels(false);
    const double min = Scaled(axis.Min, axis.Logarithmic), max = Scaled(axis.Max, axis.Logarithmic);
    made->setStartValue(min);
    for (const TAxisTick& tick : axis.Ticks) {
        const double at = Scaled(tick.Value, axis.Logarithmic);
        if (at >= min && at <= max)
            made->append(QString::fromStdString(tick.Text), at);
    }
    made->setTitleText(axis.Title);
    return made;
}

// A screen reader meets a chart as a chart, with the name and the
// description its window gives it.
QAccessibleInterface* ChartAccessible(const QString&, QObject* object)
{
    if (auto* chart = dynamic_cast<TChart*>(object))
        return new QAccessibleWidget(chart, QAccessible::Chart);
    return nullptr;
}

// The longest line of a name in a legend's column, in characters: Qt would
// cut a longer one short ("from k = 4 097, term < ½ spaci...").
constexpr qsizetype kLegendColumnLine = 26;

// A name as the legend shows it (rich text, so a "<" is escaped), in lines
// of at most `line` characters where it can part them at spaces, never
// beside an "="; on one line where `line` is 0.
QString LegendLabel(const QString& name, qsizetype line)
{
    if (line == 0)
        return name.toHtmlEscaped();
    QString bound = name;
    bound.replace(QStringLiteral(" = "), QStringLiteral("\u00A0=\u00A0"));
    QStringList lines = {QString()};
    for (const QString& word : bound.split(QLatin1Char(' '))) {
        if (!lines.back().isEmpty() && lines.back().size() + 1 + word.size() > line)
            lines.push_back(QString());
        lines.back() += (lines.back().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    for (QString& part : lines)
        part = part.toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

}  // namespace

TChart::TChart(QWidget* parent) : QChartView(parent), long_(new TChartLines(chart()))
{
    static const bool accessible = (QAccessible::installFactory(ChartAccessible), true);
    (void)accessible;
    setContextMenuPolicy(Qt::NoContextMenu);  // the window's menu: copy or save the picture
    setFocusPolicy(Qt::NoFocus);  // nothing to type into: Tab goes to the window's controls
    setMouseTracking(true);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    // Each name beside its own mark: a dashed line, a line, a dot.
    chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart()->setMargins(QMargins(6, 4, 6, 2));
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    margins_ = chart()->margins();
    FollowPalette();
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        if (!measuring_)
            Application->Dispatch([this] { Reduce(); });
    });
}

// The window writes every label itself, with its own number settings.
void TChart::Loaded(TForm&) {}

QSize TChart::sizeHint() const
{
    const QSize hint = QChartView::sizeHint();
    return minimumHeight() > 0 ? QSize(hint.width(), minimumHeight()) : hint;
}

namespace {

bool SameAxis(const TChart::Axis& a, const TChart::Axis& b)
{
    const auto sameTicks = std::equal(a.Ticks.begin(), a.Ticks.end(), b.Ticks.begin(), b.Ticks.end(),
                                      [](const TAxisTick& s, const TAxisTick& t) {
                                          return s.Value == t.Value && s.Text == t.Text;
                                      });
    return a.Title == b.Title && a.Min == b.Min && a.Max == b.Max && a.Logarithmic == b.Logarithmic && sameTicks;
}

}  // namespace

// What the chart draws besides its points: when only the points change (a
// new n over the same x), the series are filled again in place.
bool TChart::SameFrame(const Picture& picture) const
{
    const auto sameSeries = std::equal(picture.Lines.begin(), picture.Lines.end(), series_.begin(), series_.end(),
                                       [](const Series& s, const Series& t) {
                                           return s.Name == t.Name && s.Markers == t.Markers && s.Colour == t.Colour &&
                                                  s.Beyond == t.Beyond;
                                       });
    const auto sameBands = std::equal(picture.Bands.begin(), picture.Bands.end(), frame_.Bands.begin(),
                                      frame_.Bands.end(), [](const Band& a, const Band& b) {
                                          return a.Name == b.Name && a.From == b.From && a.To == b.To;
                                      });
    return framed_ && sameSeries && sameBands && picture.Legend == frame_.Legend && SameAxis(picture.X, frame_.X) &&
           SameAxis(picture.Y, frame_.Y);
}

// The summaries of the last three pictures are kept, while their data
// lives: a view, another and the first again (a table, its split and the
// table) reduce from them.
void TChart::NextPicture()
{
    constexpr unsigned kPicturesKept = 3;
    ++picture_;
    std::erase_if(summaries_,
                  [this](const Summary& s) { return s.Source.expired() || picture_ - s.Picture >= kPicturesKept; });
}

// Below this many points a series is reduced from its points each time:
// summing it up would cost more than it saves.
constexpr std::size_t kSummarisedFrom = 16 * TLineBlocks::kRows;

const TLineBlocks* TChart::SummaryOf(const Series& series)
{
    if (series.Count < kSummarisedFrom || series.Source == nullptr)
        return nullptr;
    const auto same = [&](const Summary& s) {
        return s.Source.lock() == series.Source && s.Name == series.Name && s.Count == series.Count &&
               s.Markers == series.Markers && s.YMin == frame_.Y.Min && s.YMax == frame_.Y.Max;
    };
    auto found = std::find_if(summaries_.begin(), summaries_.end(), same);
    if (found == summaries_.end()) {
        summaries_.push_back({series.Source, series.Name, series.Count, series.Markers, frame_.Y.Min, frame_.Y.Max,
                              SummariseLine(series.Count, series.Points, ThreadsFor(series.Count)), picture_});
        found = summaries_.end() - 1;
    }
    found->Picture = picture_;
    return found->Blocks.get();
}

bool TChart::Plot(Picture picture)
{
    NextPicture();
    if (SameFrame(picture)) {
        chart()->setTitle(picture.Title);
        series_ = std::move(picture.Lines);
        reducedFor_ = -1;
        Reduce();
        return false;
    }
    frame_ = {picture.Title, picture.X, picture.Y, {}, picture.Bands, picture.Legend};
    chart()->legend()->setAlignment(picture.Legend);
    framed_ = true;
    chart()->removeAllSeries();
    long_->Clear();
    for (QAbstractAxis* axis : chart()->axes())
        chart()->removeAxis(axis), delete axis;
    chart()->setTitle(picture.Title);
    QCategoryAxis* xAxis = MakeAxis(picture.X);
    QCategoryAxis* yAxis = MakeAxis(picture.Y);
    chart()->addAxis(xAxis, Qt::AlignBottom);
    chart()->addAxis(yAxis, Qt::AlignLeft);
    const double xLow = Scaled(picture.X.Min, picture.X.Logarithmic), xHigh = Scaled(picture.X.Max, picture.X.Logarithmic);
    const double yLow = Scaled(picture.Y.Min, picture.Y.Logarithmic), yHigh = Scaled(picture.Y.Max, picture.Y.Logarithmic);
    const auto attach = [&](QAbstractSeries* series) {
        chart()->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    };
    bands_.clear();
    lines_.clear();
    pieces_.clear();
    for (const Band& band : picture.Bands) {  // first, so that they lie beneath
        const double from = std::max(Scaled(band.From, picture.X.Logarithmic), xLow);
        const double to = std::min(Scaled(band.To, picture.X.Logarithmic), xHigh);
        if (!(from < to))
            continue;
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        upper->append({QPointF(from, yHigh), QPointF(to, yHigh)});
        lower->append({QPointF(from, yLow), QPointF(to, yLow)});
        auto* area = new QAreaSeries(upper, lower);
        upper->setParent(area), lower->setParent(area);
        area->setName(band.Name);
        attach(area);
        for (QLegendMarker* marker : chart()->legend()->markers(area))
            marker->setVisible(!band.Name.isEmpty());
        bands_.push_back({area, band.Colour});
    }
    for (const Series& s : picture.Lines) {
        QXYSeries* shown = s.Markers ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
        shown->setName(s.Name);
        attach(shown);
        lines_.push_back(shown);
        pieces_.emplace_back();
    }
    // A column is as wide as its widest line: a long name is parted.
    const bool inARow = picture.Legend & (Qt::AlignTop | Qt::AlignBottom);
    for (QLegendMarker* marker : chart()->legend()->markers())
        marker->setLabel(LegendLabel(marker->series()->name(), inARow ? 0 : kLegendColumnLine));
    // Once the series are attached: attaching may set a range of its own.
    xAxis->setRange(xLow, xHigh);
    yAxis->setRange(yLow, yHigh);
    series_ = std::move(picture.Lines);
    xLog_ = picture.X.Logarithmic;
    yLog_ = picture.Y.Logarithmic;
    xMin_ = xLow;
    xMax_ = xHigh;
    yMin_ = yLow;
    yMax_ = yHigh;
    Colour();
    FollowPalette();
    reducedFor_ = -1;  // reduced once laid out (Indent), or when the plot area changes
    return true;
}

int TChart::Columns() const
{
    const double width = chart()->plotArea().width() * devicePixelRatioF();
    return std::max(1, static_cast<int>(std::ceil(width)));
}

// Each series filled in one replace(): the chart lays itself out once.
void TChart::Reduce()
{
    long_->SetFrame(chart()->plotArea(), xMin_, xMax_, yMin_, yMax_);
    const int columns = Columns();
    if (columns == reducedFor_)
        return;
    reducedFor_ = columns;
    const qsizetype seriesBefore = chart()->series().size();
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < series_.size() && i < lines_.size(); ++i) {
        // A marker is some pixels wide, and Qt makes an item of each: one
        // every few columns shows the same.
        const int apart = series_[i].Beyond ? kPixelsAnEdgeMark : kPixelsAMarker;
        const int across = series_[i].Markers ? std::max(1, columns / apart) : columns;
        const std::vector<TPlotPoint> points = ReduceLine(series_[i].Count, series_[i].Points, xMin_, xMax_, across,
                                                          xLog_, ThreadsFor(series_[i].Count), SummaryOf(series_[i]));
        // A line breaks where the envelope says (a point of NaN Y).
        std::vector<QList<QPointF>> pieces(1);
        for (const TPlotPoint& p : points) {
            const double y = Scaled(p.Y, yLog_);
            if (std::isfinite(y))
                pieces.back().append(QPointF(Scaled(p.X, xLog_), y));
            else if (std::isnan(p.Y) && !series_[i].Markers && !pieces.back().isEmpty())
                pieces.emplace_back();
        }
        if (pieces.size() > 1 && pieces.back().isEmpty())
            pieces.pop_back();
        drawn += points.size();
        Draw(i, std::move(pieces));
    }
    // Pieces added or taken away change the legend, which would be laid out
    // only when the loop next runs: a chart drawn for a report is painted before.
    if (chart()->series().size() != seriesBefore)
        QCoreApplication::sendPostedEvents(chart()->legend(), QEvent::LayoutRequest);
    // Smooth lines where they are few; a million rows' envelope is dense
    // enough without, and a resize stays fluid.
    constexpr std::size_t kSmoothUpTo = 2000;
    setRenderHint(QPainter::Antialiasing, drawn <= kSmoothUpTo);
}

// A long line by the chart's own item, its series left empty; a short one
// in its series: the first piece in the series the legend names, each
// further one in a series of its own drawn alike. A piece of one point
// shows it, or it would not show at all.
void TChart::Draw(std::size_t i, std::vector<QList<QPointF>> pieces)
{
    QXYSeries* line = lines_[i];
    qsizetype total = 0;
    for (const QList<QPointF>& piece : pieces)
        total += piece.size();
    if (static_cast<std::size_t>(total) > (series_[i].Markers ? kQtDrawsMarkersUpTo : kQtDrawsUpTo)) {
        long_->SetLine(i, line, std::move(pieces));
        pieces = {QList<QPointF>()};
    } else {
        long_->SetLine(i, line, {});
    }
    std::vector<QXYSeries*>& more = pieces_[i];
    while (more.size() + 1 > pieces.size()) {
        chart()->removeSeries(more.back());
        delete more.back();
        more.pop_back();
    }
    while (more.size() + 1 < pieces.size()) {
        auto* piece = new QLineSeries;
        chart()->addSeries(piece);
        for (QAbstractAxis* axis : line->attachedAxes())
            piece->attachAxis(axis);
        for (QLegendMarker* marker : chart()->legend()->markers(piece))
            marker->setVisible(false);
        more.push_back(piece);
    }
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        QXYSeries* shown = p == 0 ? line : more[p - 1];
        if (p > 0) {
            shown->setPen(line->pen());
            shown->setMarkerSize(line->markerSize());
        }
        shown->replace(pieces[p]);
        if (!series_[i].Markers)
            shown->setPointsVisible(pieces[p].size() == 1 || static_cast<std::size_t>(total) <= kPointsShownUpTo);
    }
}

std::vector<std::size_t> TChart::ShownPointCounts() const
{
    std::vector<std::size_t> counts;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::size_t count = 0;
        for (const QList<QPointF>& piece : PiecesOf(i))
            count += static_cast<std::size_t>(piece.size());
        counts.push_back(count);
    }
    return counts;
}

std::vector<QList<QPointF>> TChart::ShownPieces(const QString& name) const
{
    for (std::size_t i = 0; i < series_.size() && i < lines_.size(); ++i)
        if (series_[i].Name == name)
            return PiecesOf(i);
    return {};
}

std::vector<QList<QPointF>> TChart::PiecesOf(std::size_t line) const
{
    if (!long_->Pieces(line).empty())
        return long_->Pieces(line);
    std::vector<QList<QPointF>> pieces = {lines_[line]->points()};
    for (const QXYSeries* piece : pieces_[line])
        pieces.push_back(piece->points());
    return pieces;
}

QStringList TChart::CutLegendNames() const
{
    // Qt parts a name into lines where a column has the height for them.
    const auto words = [](const QString& text) {
        return QString(text).replace(QChar::LineSeparator, QLatin1Char(' ')).simplified();
    };
    QStringList whole;
    for (const QLegendMarker* marker : chart()->legend()->markers())
        if (marker->isVisible())
            whole.push_back(words(QTextDocumentFragment::fromHtml(marker->label()).toPlainText()));
    QStringList cut;
    const QRectF room = chart()->legend()->mapRectToScene(chart()->legend()->contentsRect()).adjusted(-1, -1, 1, 1);
    const QList<QGraphicsItem*> top = chart()->legend()->childItems();
    std::vector<const QGraphicsItem*> items(top.begin(), top.end());
    while (!items.empty()) {
        const QGraphicsItem* item = items.back();
        items.pop_back();
        for (const QGraphicsItem* child : item->childItems())
            items.push_back(child);
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible())
            continue;
        const QRectF at = text->mapRectToScene(text->boundingRect());
        if (!whole.contains(words(text->document()->toPlainText())) || !room.contains(at))
            cut.push_back(words(text->document()->toPlainText()));
    }
    return cut;
}

// Measured without reducing the series for a width they are not drawn at.
QRectF TChart::NaturalPlotArea()
{
    measuring_ = true;
    LayOut(0, 0);
    measuring_ = false;
    return chart()->plotArea();
}

void TChart::Indent(double left, double right)
{
    LayOut(left, right);
    Reduce();
}

void TChart::LineUp(TChart& upper, TChart& lower)
{
    const QRectF above = upper.NaturalPlotArea(), below = lower.NaturalPlotArea();
    const double left = std::max(above.left(), below.left());
    const double right = std::min(above.right(), below.right());
    upper.Indent(left - above.left(), above.right() - right);
    lower.Indent(left - below.left(), below.right() - right);
}

// At the size the chart has, shown or not: one drawn only for a report is
// never shown, and its viewport never laid out.
void TChart::LayOut(double left, double right)
{
    chart()->setMargins(margins_ + QMargins(static_cast<int>(std::lround(left)), 0, static_cast<int>(std::lround(right)), 0));
    chart()->resize(maximumViewportSize());
    setSceneRect(QRectF(QPointF(), maximumViewportSize()));
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
}

bool TChart::ValueAt(const QPointF& position, double& x, double& y) const
{
    const QPointF inChart = chart()->mapFromScene(mapToScene(position.toPoint()));
    if (lines_.empty() || !chart()->plotArea().contains(inChart))
        return false;
    const QPointF value = chart()->mapToValue(inChart, lines_.back());
    x = xLog_ ? std::pow(10.0, value.x()) : value.x();
    y = yLog_ ? std::pow(10.0, value.y()) : value.y();
    return true;
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    double x = 0, y = 0;
    if (onHover_ && ValueAt(event->position(), x, y))
        Application->Dispatch([&] { onHover_(x, y); });
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    QChartView::mousePressEvent(event);
    double x = 0, y = 0;
    if (onClick_ && event->button() == Qt::LeftButton && ValueAt(event->position(), x, y))
        Application->Dispatch([&] { onClick_(x, y); });
}

void TChart::changeEvent(QEvent* event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        Application->Dispatch([this] { FollowPalette(); });
}

// Each series in its own colour and size, whatever the theme would give it.
void TChart::Colour()
{
    for (const auto& [area, colour] : bands_) {
        area->setBrush(colour);
        area->setPen(Qt::NoPen);
    }
    for (std::size_t i = 0; i < series_.size() && i < lines_.size(); ++i) {
        const QColor colour = series_[i].Colour;
        if (!colour.isValid())
            continue;
        QXYSeries* series = lines_[i];
        if (auto* markers = qobject_cast<QScatterSeries*>(series)) {
            markers->setMarkerShape(series_[i].Beyond ? QScatterSeries::MarkerShapeTriangle
                                                      : QScatterSeries::MarkerShapeCircle);
            markers->setMarkerSize(series_[i].Beyond ? 11 : 8);
            markers->setColor(colour);
            markers->setBorderColor(colour);
        } else {
            // Later lines dashed: one drawn over another still shows both.
            series->setPen(QPen(colour, 2, i == 0 ? Qt::SolidLine : Qt::DashLine));
            series->setMarkerSize(6);
        }
        for (QXYSeries* piece : pieces_[i]) {
            piece->setPen(series->pen());
            piece->setMarkerSize(series->markerSize());
        }
    }
}

// A dark palette gets the dark theme, so that labels and grid stay readable.
void TChart::FollowPalette()
{
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QChart::ChartTheme theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (chart()->theme() != theme) {
        chart()->setTheme(theme);
        Colour();
    }
    chart()->setBackgroundBrush(palette().window());
    chart()->setTitleBrush(palette().windowText());
    chart()->legend()->setLabelColor(palette().color(QPalette::WindowText));
    for (QAbstractAxis* axis : chart()->axes()) {
        axis->setLabelsColor(palette().color(QPalette::WindowText));
        axis->setTitleBrush(palette().windowText());
    }
}
