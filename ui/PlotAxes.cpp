// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlotAxes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/axis_ticks.h"
#include "toolkit/Translations.h"

// Makes the parts that several plots' pictures have in common: axes with their ticks, the
// convergence band, caption sentences and the mark of where series get their points. The functions
// keep no state and can be called in any order, except that ReadFrom marks only the lines already
// in the picture and so has to come after the last one is added.
void ReadFrom(TChart::Picture& picture, const std::shared_ptr<const void>& source)
{
    for (TChart::Series& line : picture.Lines)
        line.Source = source;
}

std::string Sentence(const std::string& clauses)
{
    QString text = QString::fromStdString(clauses);
    // A Latin letter alone is a name (x, n, k); a word of one Cyrillic
    // letter is a word ("с k = 640").
    const bool name = text.size() > 1 && !text[1].isLetter() && text[0].script() == QChar::Script_Latin;
    if (!text.isEmpty() && text[0].isLower() && !name)
        text[0] = text[0].toUpper();
    if (!text.isEmpty() && !QStringLiteral(".…!?").contains(text.back()))
        text += QLatin1Char('.');
    return text.toStdString();
}

TChart::Axis XAxis(const QString& title, double first, double last, const TFormatSettings& fs)
{
    const double span = last - first;
    // A single x = 2 gets a margin of 0.2 and an axis from 1.8 to 2.2; x = 0 gets 0.1, so the
    // range is never empty.
    const double margin = span > 0 ? span * 0.02 : std::max(std::fabs(first) * 0.1, 0.1);
    const double low = first - margin, high = last + margin;
    return {title, low, high, false, RoundTicks(low, high, kTicks, fs)};
}

std::vector<TChart::Band> ConvergenceBands(bool named)
{
    const QString name = named ? Translated(USER_TEXT("TForm3", "|x| < 1: ряд сходится")) : QString();
    return {{name, -1, 1, PlotColour::Converges}};
}

TChart::Axis LinearAxis(double low, double high, const TFormatSettings& fs)
{
    // Written as a negation so that NaN bounds, too, fall back to −1…1.
    if (!(low <= high))
        low = -1, high = 1;
    const double span = high > low ? high - low : std::max(std::fabs(low) * 0.2, 0.1);
    // A lone value of 10 has span 2 and pad 0.1 + 1, giving 8.9 to 11.1.
    const double pad = span * 0.05 + (high > low ? 0 : span / 2);
    return {QString(), low - pad, high + pad, false, RoundTicks(low - pad, high + pad, kTicks, fs)};
}

GapAxis::GapAxis(const QString& title, const TValueRange& gaps, bool zeros)
{
    double floor = 1e-9, ceiling = 1;
    if (!gaps.Empty()) {
        floor = std::pow(10.0, std::floor(std::log10(gaps.Low)));
        ceiling = std::pow(10.0, std::ceil(std::log10(gaps.High)));
        // When all gaps equal one power of ten, floor and ceiling coincide; this keeps one decade
        // between them.
        ceiling = std::max(ceiling, floor * 10);
    }
    std::vector<TAxisTick> ticks = DecadeTicks(floor, ceiling, kTicks - 1);
    double low = floor;
    if (zeros) {
        const double decades = std::log10(ceiling / floor);
        // From 1E-16 to 1 there are 16 decades, so the zeros lie 2 below the floor, at 1E-18, and
        // the axis starts at 1E-19.
        const double apart = std::max(1.0, decades / 8);  // decades between the zeros and the floor
        Zero = floor / std::pow(10.0, apart);
        low = Zero / std::pow(10.0, apart / 2);
        ticks.insert(ticks.begin(), TAxisTick{Zero, "0"});
    }
    Top = ceiling;
    Axis = {title, low, ceiling, true, std::move(ticks)};
}
