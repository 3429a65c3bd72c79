#include "toolkit/TChart.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "calc/UsableCores.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"

namespace {

// Threads pay for themselves from some hundred thousand points on.
unsigned ThreadsFor(std::size_t points)
{
    constexpr std::size_t kPointsPerThread = 200'000;
    return static_cast<unsigned>(std::clamp<std::size_t>(points / kPointsPerThread, 1, UsableCores()));
}

QAbstractAxis* MakeAxis(const TChart::Axis& axis)
{
    QAbstractAxis* made = nullptr;
    if (axis.Logarithmic) {
        auto* log = new QLogValueAxis;
        // A label at every power of the base: a base of 10^d keeps them to about six.
        const double decades = std::log10(axis.Max / axis.Min);
        log->setBase(std::pow(10.0, std::max(1.0, std::ceil(decades / 6))));
        log->setLabelFormat(QStringLiteral("%.0e"));  // powers of ten: no separator to localise
        log->setMinorTickCount(0);
        made = log;
    } else {
        auto* value = new QValueAxis;
        value->setLabelFormat(QStringLiteral("%.6g"));
        value->setTickCount(6);
        made = value;
    }
    made->setTitleText(axis.Title);
    return made;
}

// The locale whose decimal separator the window writes numbers with.
QLocale LocaleWithSeparator(const std::string& separator)
{
    QLocale locale = separator == "," ? QLocale(QLocale::Russian) : separator == "." ? QLocale::c() : QLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

TChart::TChart(QWidget* parent) : QChartView(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);  // the window's menu: copy or save the picture
    chart()->setLocalizeNumbers(true);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    FollowPalette();
    connect(chart(), &QChart::plotAreaChanged, this, [this] { Application->Dispatch([this] { Reduce(); }); });
}

void TChart::Loaded(TForm& form)
{
    locale_ = LocaleWithSeparator(form.Format().DecimalSeparator);
    chart()->setLocale(locale_);
}

void TChart::Plot(const QString& title, const Axis& x, const Axis& y, std::vector<Series> series)
{
    chart()->removeAllSeries();
    for (QAbstractAxis* axis : chart()->axes())
        chart()->removeAxis(axis), delete axis;
    chart()->setLocale(locale_);
    chart()->setTitle(title);
    QAbstractAxis* xAxis = MakeAxis(x);
    QAbstractAxis* yAxis = MakeAxis(y);
    chart()->addAxis(xAxis, Qt::AlignBottom);
    chart()->addAxis(yAxis, Qt::AlignLeft);
    for (const Series& s : series) {
        QXYSeries* shown = s.Markers ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
        if (auto* markers = qobject_cast<QScatterSeries*>(shown))
            markers->setMarkerSize(9);
        shown->setName(s.Name);
        chart()->addSeries(shown);
        shown->attachAxis(xAxis);
        shown->attachAxis(yAxis);
    }
    // Once the series are attached: attaching may set a range of its own.
    for (auto [axis, range] : {std::pair{xAxis, x}, std::pair{yAxis, y}}) {
        axis->setRange(range.Min, range.Max);
        if (auto* value = qobject_cast<QValueAxis*>(axis))
            value->applyNiceNumbers();  // ticks at round numbers
    }
    series_ = std::move(series);
    xLog_ = x.Logarithmic;
    xMin_ = xLog_ ? std::log10(x.Min) : x.Min;
    xMax_ = xLog_ ? std::log10(x.Max) : x.Max;
    reducedFor_ = -1;
    Reduce();
}

int TChart::Columns() const
{
    const double width = chart()->plotArea().width() * devicePixelRatioF();
    return std::max(1, static_cast<int>(std::ceil(width)));
}

// Each series filled in one replace(): the chart lays itself out once.
void TChart::Reduce()
{
    const int columns = Columns();
    if (columns == reducedFor_)
        return;
    reducedFor_ = columns;
    const QList<QAbstractSeries*> shown = chart()->series();
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < series_.size() && i < static_cast<std::size_t>(shown.size()); ++i) {
        const std::vector<TPlotPoint> points =
            ReduceLine(series_[i].Count, series_[i].Points, xMin_, xMax_, columns, xLog_, ThreadsFor(series_[i].Count));
        QList<QPointF> list;
        list.reserve(static_cast<qsizetype>(points.size()));
        for (const TPlotPoint& p : points)
            list.append(QPointF(p.X, p.Y));
        drawn += points.size();
        static_cast<QXYSeries*>(shown[static_cast<qsizetype>(i)])->replace(list);
    }
    // Smooth lines where they are few; a million rows' envelope is dense
    // enough without, and a resize stays fluid.
    constexpr std::size_t kSmoothUpTo = 2000;
    setRenderHint(QPainter::Antialiasing, drawn <= kSmoothUpTo);
}

std::vector<std::size_t> TChart::ShownPointCounts() const
{
    std::vector<std::size_t> counts;
    for (QAbstractSeries* s : chart()->series())
        counts.push_back(static_cast<std::size_t>(static_cast<QXYSeries*>(s)->count()));
    return counts;
}

void TChart::changeEvent(QEvent* event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        Application->Dispatch([this] { FollowPalette(); });
}

// A dark palette gets the dark theme, so that lines and labels stay readable.
void TChart::FollowPalette()
{
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    chart()->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart()->setBackgroundBrush(palette().window());
    chart()->setTitleBrush(palette().windowText());
    chart()->legend()->setLabelColor(palette().color(QPalette::WindowText));
    for (QAbstractAxis* axis : chart()->axes()) {
        axis->setLabelsColor(palette().color(QPalette::WindowText));
        axis->setTitleBrush(palette().windowText());
    }
}
