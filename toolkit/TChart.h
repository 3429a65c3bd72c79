#pragma once

#include <QChartView>
#include <QLocale>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

#include "toolkit/PixelEnvelope.h"
#include "toolkit/TControl.h"

// A chart of lines and markers over one x axis, drawn from data its window
// keeps: each series is a source of points in increasing x, reduced to what
// the plot area's pixel columns show (PixelEnvelope), and reduced again
// whenever the plot area changes width. Axis labels use the window's
// decimal separator; the colours follow the palette, dark or light.
class TChart : public QChartView, public TControl {
public:
    struct Axis {
        QString Title;
        double Min;
        double Max;
        bool Logarithmic = false;
    };
    struct Series {
        QString Name;  // in the legend
        std::size_t Count;
        TPointFeed Points;  // in increasing x; a point whose Y is not finite is skipped
        bool Markers = false;  // points, not a line
    };

    explicit TChart(QWidget* parent = nullptr);

    void Plot(const QString& title, const Axis& x, const Axis& y, std::vector<Series> series);

    // The points each series holds now, after reduction (for tests).
    std::vector<std::size_t> ShownPointCounts() const;

    void Loaded(TForm& form) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Reduce();
    void FollowPalette();
    int Columns() const;

    std::vector<Series> series_;
    double xMin_ = 0, xMax_ = 1;
    bool xLog_ = false;  // the limits are then of log10(x)
    int reducedFor_ = -1;  // the column count the series were last reduced for
    QLocale locale_ = QLocale::c();
};
