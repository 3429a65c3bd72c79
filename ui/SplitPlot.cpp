// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SplitPlot.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/numtext.h"
#include "toolkit/Translations.h"

namespace {

using TPart = std::vector<TExactValue> TTableSplit::*;

// What one part says of its rows: the range of the settled values above
// zero, whether any is zero, the widest row, how many are unsettled.
struct TPartStats {
    TValueRange Range;
    bool Zeros = false;
    std::size_t Widest = 0, Unsettled = 0;
};

TPartStats StatsOf(const std::vector<TExactValue>& part)
{
    TPartStats s;
    // Starts below zero so that a first value of 0 can become the widest. The strict comparison
    // further down keeps the first row among equals.
    double widest = -1;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const TExactValue& v = part[i];
        // Two kinds of row are passed over, but only the uncertain ones are counted: a value that
        // is certain yet infinite has no place on the axis, though it was settled.
        if (!v.Certain() || !std::isfinite(v.Value)) {
            s.Unsettled += !v.Certain();
            continue;
        }
        // Zeros stay out of the range because GapAxis takes the logarithm of its lowest value; the
        // flag asks for a row of their own instead.
        if (v.Value == 0)
            s.Zeros = true;
        else
            s.Range.Take(v.Value);
        if (v.Value > widest)
            widest = v.Value, s.Widest = i;
    }
    return s;
}

// The settled values of a part above zero (or at the zeros' row), over x.
TPointFeed Feed(std::shared_ptr<const TSeriesTable> table, std::shared_ptr<const TTableSplit> split, TPart part,
                bool zeros, double zero)
{
    // The captured shared pointers keep the table and the split alive for as long as the chart
    // holds the feed.
    return [table, split, part, zeros, zero](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
        const std::vector<TExactValue>& values = (*split).*part;
        for (std::size_t i = first; i < last; ++i) {
            const TExactValue& v = values[i];
            // For values 2E-8, 0 and an unsettled one, the feed of values shows only the first and
            // the feed of zeros only the second.
            const bool shown = v.Certain() && std::isfinite(v.Value) && (zeros ? v.Value == 0 : v.Value > 0);
            // A point is added for every row, shown or not, with kNoValue marking those left out.
            envelope.Add({table->X(i), shown ? (zeros ? zero : v.Value) : kNoValue});
        }
    };
}

}  // namespace

TCaptionedPicture PlotSplit(const std::shared_ptr<const TSeriesTable>& table,
                            const std::shared_ptr<const TTableSplit>& split, const TFormatSettings& fs)
{
    struct TNamedPart {
        QString Name;
        TPart Part;
        QColor Colour;
        TSource Widest;
    };
    const std::vector<TNamedPart> parts = {
        {Translated(USER_TEXT("TForm3", "усечение |Y − S_точно(n)|")), &TTableSplit::Truncation, PlotColour::Y,
         USER_TEXT("TForm3", "наибольшее усечение = %1 при x = %2")},
        {Translated(USER_TEXT("TForm3", "округление |S(x) − S_точно(n)|")), &TTableSplit::Rounding, PlotColour::S,
         USER_TEXT("TForm3", "наибольшее округление = %1 при x = %2")}};
    TValueRange range;
    bool zeros = false;
    std::size_t unsettled = 0;
    std::vector<TPartStats> stats;
    // The first pass only collects statistics: the shared axis needs both parts' ranges, and the
    // zeros' feeds need the height that axis gives them.
    for (const TNamedPart& p : parts) {
        stats.push_back(StatsOf((*split).*p.Part));
        range.Take(stats.back().Range);
        zeros = zeros || stats.back().Zeros;
        // The larger count, not the sum, so that a row unsettled in both parts isn't counted
        // twice: 3 and 5 give 5.
        unsettled = std::max(unsettled, stats.back().Unsettled);
    }
    const GapAxis axis(Translated(USER_TEXT("TForm3", "усечение и округление")), range, zeros);
    const std::size_t count = table->Size();
    TCaptionedPicture picture;
    picture.Chart.Title = Translated({USER_TEXT("TForm3", "Усечение и округление при n = %1, логарифмическая шкала"),
                                      {IntToStr(table->N)}});
    // Needs a table of at least one row, since the first and the last are read directly.
    picture.Chart.X = XAxis(QStringLiteral("x"), table->X(0), table->X(count - 1), fs);
    picture.Chart.Y = axis.Axis;
    picture.Chart.Bands = ConvergenceBands(false);
    std::string caption;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        picture.Chart.Lines.push_back({parts[i].Name, count, Feed(table, split, parts[i].Part, false, 0), false,
                                       parts[i].Colour});
        // A part with zeros gets a second series in the same colour, drawn at axis.Zero, because a
        // logarithmic scale has no place for 0 itself.
        if (stats[i].Zeros)
            picture.Chart.Lines.push_back({parts[i].Name + QStringLiteral(" = 0"), count,
                                           Feed(table, split, parts[i].Part, true, axis.Zero), true, parts[i].Colour});
        const double widest = ((*split).*parts[i].Part)[stats[i].Widest].Value;
        caption +=
            (caption.empty() ? "" : "; ") +
            Said({parts[i].Widest, {ReadoutText(widest, false, fs), ShortestFloatText(table->X(stats[i].Widest), fs)}});
    }
    if (unsettled > 0)
        caption += "; " + Said({USER_COUNT_TEXT("TForm3", "в %n точках точная сумма не досчитана до конца"), {},
                               static_cast<long long>(unsettled)});
    picture.Caption = caption;
    // Comes after the loop, once all the lines are there to be marked.
    ReadFrom(picture.Chart, split);  // the split of this table alone
    return picture;
}
