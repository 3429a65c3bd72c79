// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "calc/FormatSettings.h"
#include "calc/Message.h"
#include "calc/table_statistics.h"
#include "toolkit/TChart.h"

// What the plot window's pictures share: their colours, their axes and the
// way they say things.

// The same colours in every theme, readable on light and dark.
namespace PlotColour {
inline const QColor Y(59, 142, 216);
inline const QColor S(230, 126, 34);
inline const QColor Gap(142, 91, 208);
inline const QColor Zero(44, 160, 44);
inline const QColor NotFinite(214, 39, 40);  // ±∞
inline const QColor Undefined(140, 86, 75);  // "не число": told apart from ±∞ at a glance
inline const QColor Converges(60, 170, 90, 40);
inline const QColor Rounding(120, 120, 120);  // half the gap to the next single
}  // namespace PlotColour

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();  // a point left out
inline constexpr int kTicks = 7;  // labels an axis holds at most

// A picture of one chart and the caption beneath it, which is also what a
// screen reader reads as the chart's description.
struct TCaptionedPicture {
    TChart::Picture Chart;
    std::string Caption;
};

// Says that every series of the picture reads its points from `source`,
// which holds them unchanged for as long as it lives: a chart then reduces
// the next pictures of the same series from what it kept of this one.
void ReadFrom(TChart::Picture& picture, const std::shared_ptr<const void>& source);

// A caption's clauses as the sentence a reader sees: its first word
// capitalised (a name such as x or n stays as it is), and a full stop.
std::string Sentence(const std::string& clauses);

// x from the first row to the last, a little wider; a single x in the
// middle of a short range.
TChart::Axis XAxis(const QString& title, double first, double last, const TFormatSettings& fs);

// The interval of convergence |x| < 1, shaded behind a chart over x, and
// named in its legend where `named`: a chart beneath another, which names
// it, leaves its row to its own lines.
std::vector<TChart::Band> ConvergenceBands(bool named);

// Values from low to high with a margin, never an empty range.
TChart::Axis LinearAxis(double low, double high, const TFormatSettings& fs);

// A logarithmic axis of gaps from the decade below the smallest to the one
// above the largest; exact zeros get a row of their own beneath, labelled
// "0", apart from the smallest gaps.
struct GapAxis {
    TChart::Axis Axis;
    double Zero = kNoValue;  // where exact zeros are drawn
    double Top = 1;          // where infinite and undefined gaps are marked

    GapAxis(const QString& title, const TValueRange& gaps, bool zeros);
};
