// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TablePlot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_exact.h"
#include "toolkit/Translations.h"

namespace {

// The feed of one series: the value a row gives, or NaN to leave it out.
template <class Value>
TPointFeed Feed(std::shared_ptr<const TSeriesTable> table, Value value)
{
    return [table, value](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
        constexpr std::size_t kSpan = 256;  // points handed over at once
        double xs[kSpan], ys[kSpan];
        std::size_t n = 0;
        table->ForEachRow(first, last, [&](std::size_t, const TTableRow& r) {
            xs[n] = r.X, ys[n] = value(r.Y, r.S);
            if (++n == kSpan)
                envelope.AddSpan(xs, ys, std::exchange(n, 0));
        });
        envelope.AddSpan(xs, ys, n);
    };
}

// Where the table's x leave the interval of convergence, said with the
// largest |x| (the default table's last x is 1 + 2^-23, just above 1).
std::string RegionsText(const TSeriesTable& table, const TFormatSettings& fs)
{
    const float widest = std::max(std::fabs(table.X(0)), std::fabs(table.X(table.Size() - 1)));
    const auto holds = [&table](double x) {
        const std::size_t at = table.LowerBound(x);
        return at < table.Size() && table.X(at) == x;
    };
    const bool atOne = holds(-1) || holds(1);
    std::string text;
    if (atOne)
        text += "; " + Said({USER_TEXT("TForm3", "при |x| = 1 ряд сходится медленно")});
    if (widest > 1)
        text += "; " + Said({USER_TEXT("TForm3", "при |x| > 1 ряд расходится, а в таблице |x| доходит до %1"),
                            {ShortestFloatText(widest, fs)}});
    return text;
}

// Why the last x is not the a + (i − 1)·h it stands for, where it is not
// (the default table ends at 1 + 2^-23, not 1).
std::string LastXText(const TSeriesTable& table, const TFormatSettings& fs)
{
    const auto steps = static_cast<long long>(table.Size()) - 1;
    const float last = table.X(table.Size() - 1), unrounded = NearestSingleOfSteps(table.A, table.H, steps);
    if (steps == 0 || last == unrounded)
        return {};
    return "; " + Said({USER_COUNT_TEXT("TForm3", "последний x = %1, а не %2: каждое из %n сложений h округлено до "
                                                 "одинарной точности"),
                       {ShortestFloatText(last, fs), ShortestFloatText(unrounded, fs)},
                       steps});
}

// The table's two charts and their captions, from the table at the n shown.
struct TablePicture {
    std::shared_ptr<const TSeriesTable> Table;
    const TTableStatistics& Stats;
    const TFormatSettings& Fs;

    float S(std::size_t i) const { return Table->S(i); }

    template <class Value>
    TPointFeed Of(Value value) const
    {
        return Feed(Table, value);
    }

    // A series of markers where some rows need them, named in the legend.
    template <class Value>
    void Mark(std::vector<TChart::Series>& lines, bool any, TSource name, Value value, const QColor& colour) const
    {
        if (any)
            lines.push_back({Translated(name), Table->Size(), Of(value), true, colour});
    }

    // Y sets the range; S shares it unless it runs far away, where it is
    // clipped at the edge and the clipping is marked there.
    TChart::Axis ValueAxis() const
    {
        TValueRange values = Stats.Y.Empty() ? Stats.S : Stats.Y;
        if (!Stats.S.Empty() && !Stats.Y.Empty()) {
            const double spanY = std::max(Stats.Y.High - Stats.Y.Low, std::max(std::fabs(Stats.Y.High), 0.1) * 0.1);
            const double spanAll = std::max(Stats.Y.High, Stats.S.High) - std::min(Stats.Y.Low, Stats.S.Low);
            if (spanAll <= 3 * spanY)
                values.Take(Stats.S.Low), values.Take(Stats.S.High);
        }
        return LinearAxis(values.Low, values.High, Fs);
    }

    // Y and S, and marks where S leaves the range or is not finite, and
    // where Y is not.
    std::vector<TChart::Series> Values(const TChart::Axis& axis, std::size_t& clipped) const
    {
        const double low = axis.Min, high = axis.Max;
        const std::size_t count = Table->Size();
        clipped = 0;
        const bool inside = Stats.S.Empty() || (Stats.S.Low >= low && Stats.S.High <= high);  // no row need be read
        for (std::size_t i = 0; i < count && !inside; ++i)
            clipped += std::isfinite(S(i)) && (S(i) < low || S(i) > high);
        // S's line stops where S leaves the scale, and marks beyond its
        // edge say where it went: no point of it lies outside the picture.
        std::vector<TChart::Series> lines = {
            {QStringLiteral("Y(x)"), count, Of([](float Y, float) { return double(Y); }), false, PlotColour::Y},
            {QStringLiteral("S(x)"), count, Of([low, high](float, float S) { return S >= low && S <= high ? S : kNoValue; }),
             false, PlotColour::S}};
        Mark(lines, clipped > 0, USER_TEXT("TForm3", "S(x) за краем шкалы"), [low, high](float, float S) {
            return !std::isfinite(S) ? kNoValue : S < low ? low : S > high ? high : kNoValue;
        }, PlotColour::S);
        if (clipped > 0)
            lines.back().Beyond = true;
        Mark(lines, Stats.InfiniteS > 0, TSource{nullptr, "S(x) = ±∞"},
             [high](float, float S) { return std::isinf(S) ? high : kNoValue; }, PlotColour::NotFinite);
        Mark(lines, Stats.UndefinedS > 0, USER_TEXT("TForm3", "S(x): не число"),
             [high](float, float S) { return std::isnan(S) ? high : kNoValue; }, PlotColour::Undefined);
        Mark(lines, Stats.InfiniteY > 0, TSource{nullptr, "Y(x) = ∞"},
             [high](float Y, float) { return std::isfinite(Y) ? kNoValue : high; }, PlotColour::Y);
        return lines;
    }

    GapAxis Gaps() const { return GapAxis(QStringLiteral("|Y(x) − S(x)|"), Stats.Gaps, Stats.ZeroGaps > 0); }

    // The gaps above zero, and exact zeros, infinite and undefined gaps
    // marked apart, each named.
    std::vector<TChart::Series> GapLines(const GapAxis& axis) const
    {
        const double zero = axis.Zero, top = axis.Top;
        const std::size_t count = Table->Size();
        std::vector<TChart::Series> lines = {{QStringLiteral("|Y(x) − S(x)|"), count, Of([](float Y, float S) {
                                                  const double gap = Gap(Y, S);
                                                  return gap > 0 ? gap : kNoValue;
                                              }), false, PlotColour::Gap}};
        Mark(lines, Stats.ZeroGaps > 0, TSource{nullptr, "|Y(x) − S(x)| = 0"},
             [zero](float Y, float S) { return Gap(Y, S) == 0 ? zero : kNoValue; }, PlotColour::Zero);
        Mark(lines, Stats.InfiniteGaps > 0, TSource{nullptr, "|Y(x) − S(x)| = ∞"},
             [top](float Y, float S) { return std::isinf(Gap(Y, S)) ? top : kNoValue; }, PlotColour::NotFinite);
        Mark(lines, Stats.UndefinedGaps > 0, USER_TEXT("TForm3", "|Y(x) − S(x)|: не число"),
             [top](float Y, float S) { return std::isnan(Gap(Y, S)) ? top : kNoValue; }, PlotColour::Undefined);
        return lines;
    }

    std::string ValuesCaption(std::size_t clipped) const
    {
        const TSeriesTable& rows = *Table;
        std::string text = Said({USER_COUNT_TEXT("TForm3", "Y(x) и S(x) в %n точках, x от %1 до %2"),
                                {ShortestFloatText(rows.X(0), Fs), ShortestFloatText(rows.X(rows.Size() - 1), Fs)},
                                static_cast<long long>(rows.Size())});
        text += RegionsText(rows, Fs);
        text += LastXText(rows, Fs);
        if (clipped > 0)
            text += "; " + Said({USER_COUNT_TEXT("TForm3", "S(x) за краем шкалы в %n точках"), {},
                                static_cast<long long>(clipped)});
        if (const std::size_t notFinite = Stats.InfiniteS + Stats.UndefinedS; notFinite > 0)
            text += "; " + Said({USER_COUNT_TEXT("TForm3", "S(x) не конечна в %n точках"), {},
                                static_cast<long long>(notFinite)});
        return text;
    }

    std::string GapsCaption() const
    {
        std::string text;
        const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
        if (Stats.Widest != TTableStatistics::kNone) {
            const TTableRow widest = (*Table)[Stats.Widest];
            add(Said({USER_TEXT("TForm3", "наибольшая |Y(x) − S(x)| = %1 при x = %2"),
                     {ReadoutText(Gap(widest.Y, S(Stats.Widest)), false, Fs), ShortestFloatText(widest.X, Fs)}}));
        }
        if (Stats.ZeroGaps > 0)
            add(Said({USER_COUNT_TEXT("TForm3", "точно 0 в %n точках"), {}, static_cast<long long>(Stats.ZeroGaps)}));
        if (Stats.InfiniteGaps > 0)
            add(Said({USER_COUNT_TEXT("TForm3", "бесконечна в %n точках"), {}, static_cast<long long>(Stats.InfiniteGaps)}));
        if (Stats.UndefinedGaps > 0)
            add(Said({USER_COUNT_TEXT("TForm3", "не число в %n точках"), {}, static_cast<long long>(Stats.UndefinedGaps)}));
        return text;
    }
};

}  // namespace

TTablePlot PlotTable(const std::shared_ptr<const TSeriesTable>& table, int n, const TFormatSettings& fs)
{
    const TablePicture picture{table, table->Statistics(), fs};
    const std::string ofN = "n = " + IntToStr(n);
    const TChart::Axis x = XAxis(QStringLiteral("x"), table->X(0), table->X(table->Size() - 1), fs);
    std::size_t clipped = 0;
    const TChart::Axis values = picture.ValueAxis();
    TTablePlot plot;
    plot.Values.Chart = {Translated({USER_TEXT("TForm3", "Y(x) и S(x) при %1"), {ofN}}), x, values,
                         picture.Values(values, clipped), ConvergenceBands(true)};
    plot.Values.Caption = picture.ValuesCaption(clipped);
    const GapAxis gaps = picture.Gaps();
    plot.Gaps.Chart = {Translated({USER_TEXT("TForm3", "|Y(x) − S(x)| при %1, логарифмическая шкала"), {ofN}}), x,
                       gaps.Axis, picture.GapLines(gaps), ConvergenceBands(false)};
    plot.Gaps.Caption = picture.GapsCaption();
    ReadFrom(plot.Values.Chart, table);
    ReadFrom(plot.Gaps.Chart, table);
    return plot;
}
