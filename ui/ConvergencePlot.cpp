// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConvergencePlot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "calc/axis_ticks.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_shortcuts.h"
#include "calc/single_gap.h"
#include "toolkit/Translations.h"

namespace {

// Why the sum stops, or where its terms turn: what the terms do against
// the rounding of S.
std::string WhyText(const TSumExplained& why, int n, const TFormatSettings& fs)
{
    // A lost term is told in preference to a turn: when both are known, this return hides the
    // second. Either sentence starts with "; " because the caller appends it to a finished
    // caption.
    if (why.LostFromK > 0)
        return "; " +
               Said({USER_TEXT("TForm3", "с k = %1 каждое слагаемое меньше половины зазора одинарной точности у S"),
                     {GroupedIntText(why.LostFromK, fs)}});
    // A smallest term at n itself is no turn: within the n terms summed nothing grows after it, so
    // nothing is said.
    if (why.SmallestTermK > 0 && why.SmallestTermK < n)
        return "; " + Said({USER_TEXT("TForm3", "слагаемые убывают до k = %1, затем растут"),
                            {GroupedIntText(why.SmallestTermK, fs)}});
    // Empty, so the caption stays as it was.
    return {};
}

// What one row's partial sums do, in words that say exactly that.
std::string ConvergenceCaption(const TConvergence& c, float x, int n, const TFormatSettings& fs)
{
    std::string region;
    // The remark on |x| is kept as a suffix with its own "; ", empty where the series converges,
    // so the returns below can append it without a test.
    switch (SeriesRegion(x)) {
    case TSeriesRegion::Converges:
        break;
    case TSeriesRegion::ConvergesSlowly:
        region = "; " + Said({USER_TEXT("TForm3", "при |x| = 1 ряд сходится медленно")});
        break;
    case TSeriesRegion::Diverges:
        region = "; " + Said({USER_TEXT("TForm3", "при |x| > 1 ряд расходится")});
        break;
    }
    const std::string k = GroupedIntText(c.EndK, fs);
    // These two ends return before SettledK is looked at. A sum that stops being finite already
    // says that the series diverges, so the region is not added to it; one cut short by the budget
    // still gets it.
    switch (c.End) {
    case TConvergence::TEnd::NotFinite:
        return Said({USER_TEXT("TForm3", "ряд расходится: с k = %1 сумма не конечна"), {k}});
    case TConvergence::TEnd::Budget:
        return Said({USER_TEXT("TForm3", "показаны суммы до k = %1, остальные ещё вычисляются"), {k}}) + region;
    case TConvergence::TEnd::LastTerm:
    case TConvergence::TEnd::Final:
        break;
    }
    // No terms means no last change to report, so this comes before SettledK is compared with n.
    if (n <= 0)
        return Said({USER_TEXT("TForm3", "n = %1: ни одного слагаемого, S = 0"), {IntToStr(n)}});
    // With n = 100 and SettledK = 12, terms 13 to 100 left the single sum as it was, and the
    // caption names 12. With SettledK = 100 the last term still moved it, and the sentence below
    // is used.
    if (c.SettledK < n)
        return Said({USER_TEXT("TForm3", "S в одинарной точности последний раз меняется при k = %1"),
                     {GroupedIntText(c.SettledK, fs)}}) +
               region;
    return Said({USER_TEXT("TForm3", "сумма ещё меняется на последнем слагаемом, k = %1"), {GroupedIntText(n, fs)}}) +
           region;
}

// k on a log scale, labelled with whole numbers, n marked.
TChart::Axis KAxis(double lastK, int n, const TFormatSettings& fs)
{
    // Room at the right for the label of n, centred on its tick.
    const double high = std::max(lastK, 2.0) * std::pow(10.0, 0.07 * std::log10(std::max(lastK, 10.0)));
    // One tick fewer than kTicks is asked for, which leaves a place for the tick of n added below.
    std::vector<TAxisTick> ticks = CountTicks(1, lastK, kTicks - 1, fs);
    // An n beyond the right edge gets no tick. For lastK = 1000 the edge is 1000 · 10^0.21, about
    // 1622.
    if (n >= 1 && n <= high) {  // the labels too close to n's are left out
        // Distances are compared in decades, as the axis is logarithmic; a label needs a sixth of
        // the span from 1 to high. With high = 1622 that is 3.21 / 6 = 0.53 decades: for n = 1000
        // a tick at 500 (0.30 away) goes, one at 200 (0.70 away) stays.
        const double at = std::log10(static_cast<double>(n)), room = std::log10(high) / 6;
        // A tick already at n has distance 0 and goes too, so n is not labelled twice.
        std::erase_if(ticks, [&](const TAxisTick& t) { return std::fabs(std::log10(t.Value) - at) < room; });
        // Appended at the end, so the ticks are not necessarily in ascending order.
        ticks.push_back({static_cast<double>(n), GroupedIntText(n, fs)});
    }
    // The axis starts a little below 1, so that the point at k = 1 is not on its edge; a
    // logarithmic axis cannot start at 0.
    return {QStringLiteral("k"), 0.95, high, true, std::move(ticks)};
}

// At each sampled k, the size of term k as the loop forms it and half the
// gap from S(k) to its nearer single: where the first falls below the
// second for good, the sum stops.
struct TRoundingPoints {
    // Both run parallel to TConvergence::Points: entry i belongs to Points[i], which the feeds
    // rely on. A value not to be drawn is stored as kNoValue, not removed, to keep the indices in
    // step.
    std::vector<double> Terms, HalfGaps;
};

// Terms are drawn down to a few decades below the smallest gap or half
// gap: far enough to see them fall away, not down to 1E-300.
constexpr double kTermsBelow = 1e-3;

// Takes two passes, because the cut-off for the terms depends on the smallest gap over all the
// points. The result is shared, since the feeds hold on to it after the plot has been built.
std::shared_ptr<const TRoundingPoints> Rounding(const TConvergence& c, float x)
{
    auto points = std::make_shared<TRoundingPoints>();
    double smallest = std::numeric_limits<double>::infinity();
    for (const TConvergence::Point& p : c.Points) {
        points->Terms.push_back(std::fabs(SeriesTerm(x, p.K)));
        // A sum that is infinite or NaN has no neighbouring single to measure a gap to.
        points->HalfGaps.push_back(std::isfinite(p.S) ? NearerSingleGap(p.S) / 2 : kNoValue);
        // Zeros are passed over: one exact hit would otherwise bring the cut-off down to 0 and let
        // the tiniest terms through. NaN fails the test as well.
        for (const double v : {p.Gap, points->HalfGaps.back()})
            if (v > 0)
                smallest = std::min(smallest, v);
    }
    // With a smallest gap of 6E-8, terms under 6E-11 are dropped. The condition is written negated
    // so that a NaN term, which fails any comparison, is dropped too. If no positive gap was
    // found, smallest is still infinite and all the terms go.
    for (double& term : points->Terms)
        if (!(term >= smallest * kTermsBelow && std::isfinite(term)))
            term = kNoValue;
    return points;
}

// The axis from the gaps, the terms and the half gaps above zero; exact
// zeros apart; and whether any sum is not finite.
GapAxis SumsGapAxis(const TConvergence& c, const TRoundingPoints& rounding, bool& notFinite)
{
    // Collects positive finite values, the ones a logarithmic axis can place. Zeros and sums that
    // are not finite are noted as flags instead, and SumsSeries draws them at levels of their own.
    TValueRange range;
    bool zeros = false;
    // Set here whatever the caller passed in, then raised by the first gap that is infinite or
    // NaN.
    notFinite = false;
    for (const auto& p : c.Points) {
        if (p.Gap == 0)
            zeros = true;
        else if (std::isfinite(p.Gap))
            range.Take(p.Gap);
        else
            notFinite = true;
    }
    // The terms and half gaps widen the range too, so that their curves fit on the same axis as
    // the gaps. Their zeros raise no flag, since Feed leaves them out.
    for (const std::vector<double>* values : {&rounding.Terms, &rounding.HalfGaps})
        for (const double v : *values)
            if (v > 0 && std::isfinite(v))
                range.Take(v);
    return GapAxis(QStringLiteral("|Y(x) − S(k)|"), range, zeros);
}

// The values of one of the rounding's lists, over the sampled k.
TPointFeed Feed(std::shared_ptr<const TConvergence> c, std::shared_ptr<const TRoundingPoints> rounding,
                std::vector<double> TRoundingPoints::*values)
{
    // The pointers are captured by value: the chart may call this after the function that built it
    // has returned, and the copies keep the data alive. The range is half open, from first up to
    // but not including last.
    return [c, rounding, values](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
        const std::vector<double>& v = (*rounding).*values;
        for (std::size_t i = first; i < last; ++i)
            envelope.Add({static_cast<double>(c->Points[i].K), v[i] > 0 ? v[i] : kNoValue});
    };
}

// The feed of one series over the sampled k: the value a point gives, or
// kNoValue to leave it out.
template <class Value>
TPointFeed Feed(std::shared_ptr<const TConvergence> c, Value value)
{
    // The value function is copied into the feed, so whatever it captures must be captured by
    // value as well.
    return [c, value](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            envelope.Add({static_cast<double>(c->Points[i].K), value(c->Points[i])});
    };
}

// The three curves are there in any case; the marks after them are added where there is something
// to mark, so that the legend names no empty series. The flag before the colour is false for the
// curves and true for the marks.
std::vector<TChart::Series> SumsSeries(const std::shared_ptr<const TConvergence>& c,
                                       const std::shared_ptr<const TRoundingPoints>& rounding, const TSumExplained& why,
                                       const GapAxis& gaps, bool notFinite, int n, const TFormatSettings& fs)
{
    // Copied to locals so that the lambdas below capture plain numbers and not a reference to
    // gaps, which belongs to the caller.
    const double zero = gaps.Zero, top = gaps.Top;
    const std::size_t count = c->Points.size();
    using Point = TConvergence::Point;
    std::vector<TChart::Series> series = {
        {Translated(USER_TEXT("TForm3", "|Y(x) − S(k)|, S(k): сумма k слагаемых")), count,
         Feed(c, [](const Point& p) { return p.Gap > 0 ? p.Gap : kNoValue; }), false, PlotColour::Gap},
        {Translated(USER_TEXT("TForm3", "|слагаемое k|")), count, Feed(c, rounding, &TRoundingPoints::Terms), false,
         PlotColour::Y},
        {Translated(USER_TEXT("TForm3", "половина зазора S(k)")), count, Feed(c, rounding, &TRoundingPoints::HalfGaps),
         false, PlotColour::Rounding}};
    // A k beyond n is not marked: the sum does not get that far.
    if (why.LostFromK > 0 && why.LostFromK <= n) {
        // Where the terms fall below the half gap for good: S has stayed since.
        const TPlotPoint crossing{static_cast<double>(why.LostFromK), NearerSingleGap(c->Points.back().S) / 2};
        // A series of one point: its feed ignores the range it is given and adds the captured
        // point.
        series.push_back(
            {Translated({USER_TEXT("TForm3", "с k = %1 слагаемое < ½ зазора S"), {GroupedIntText(why.LostFromK, fs)}}),
             1, [crossing](PixelEnvelope& envelope, std::size_t, std::size_t) { envelope.Add(crossing); }, true,
             PlotColour::Rounding});
    }
    // Zero is NaN where the axis has no level for exact zeros, and then the series is left out.
    if (!std::isnan(zero))
        series.push_back({QStringLiteral("|Y(x) − S(k)| = 0"), count,
                          Feed(c, [zero](const Point& p) { return p.Gap == 0 ? zero : kNoValue; }), true,
                          PlotColour::Zero});
    // Sums that are not finite have no gap to plot, so their k are marked along the top of the
    // axis.
    if (notFinite)
        series.push_back({Translated(USER_TEXT("TForm3", "S(k) не конечна")), count,
                          Feed(c, [top](const Point& p) { return std::isfinite(p.Gap) ? kNoValue : top; }), true,
                          PlotColour::NotFinite});
    // Marked under the same SettledK < n as the caption's sentence: if the last term still changed
    // S, it has not stopped within n.
    if (c->Settled() && n > 0 && c->SettledK < n) {
        const double gap = Gap(c->Y, c->Points.back().S);  // S from SettledK on is the final S
        // If the final S equals Y exactly, the mark goes to the level for zeros, as 0 has no place
        // on a logarithmic axis.
        const TPlotPoint stop{static_cast<double>(c->SettledK), gap > 0 ? gap : zero};
        series.push_back({Translated({USER_TEXT("TForm3", "S последний раз меняется при k = %1"),
                                      {GroupedIntText(c->SettledK, fs)}}),
                          1, [stop](PixelEnvelope& envelope, std::size_t, std::size_t) { envelope.Add(stop); }, true,
                          PlotColour::S});
    }
    return series;
}

}  // namespace

// The steps depend on each other: the rounding points come first because the gap axis must take
// them in, and the axis precedes the series, which need its zero and top levels. The series are
// given the shared pointer and not the reference c, so that their feeds own the sums.
TConvergencePlot PlotConvergence(const std::shared_ptr<const TConvergence>& sums, const TSumExplained& why, float x,
                                 int n, const TFormatSettings& fs)
{
    const TConvergence& c = *sums;
    const auto rounding = Rounding(c, x);
    bool notFinite = false;
    const GapAxis gaps = SumsGapAxis(c, *rounding, notFinite);
    // Without points the k axis is built as if the last k were 1.
    const TChart::Axis k = KAxis(c.Points.empty() ? 1 : static_cast<double>(c.Points.back().K), n, fs);
    TConvergencePlot plot;
    plot.Sums.Chart = {Translated({USER_TEXT("TForm3", "Сходимость при x = %1, n = %2"),
                                   {ShortestFloatText(x, fs), GroupedIntText(n, fs)}}),
                       k,
                       gaps.Axis,
                       SumsSeries(sums, rounding, why, gaps, notFinite, n, fs),
                       {},
                       Qt::AlignRight};
    plot.Sums.Caption = ConvergenceCaption(c, x, n, fs) + WhyText(why, n, fs);
    plot.Description = Said({USER_TEXT("TForm3", "|Y(x) − S(k)| при x = %1"), {ShortestFloatText(x, fs)}});
    // Front and back need at least one point; without any the description is the title alone.
    if (!c.Points.empty())
        plot.Description +=
            ": " + Said({USER_TEXT("TForm3", "%1 при k = 1, %2 при k = %3"),
                         {ReadoutText(c.Points.front().Gap, false, fs), ReadoutText(c.Points.back().Gap, false, fs),
                          GroupedIntText(c.Points.back().K, fs)}});
    return plot;
}

// Walks back from the last sampled k while the rounding stays the larger, so the result starts an
// unbroken tail. For k = 1, 2, 4, 8 with rounding 0, 3, 5, 7 and truncation 9, 4, 2, 1 it passes 8
// and 4, stops at 2 (3 against 4) and returns 4.
long long RoundingOvertakesFrom(const TConvergence& sums, const std::vector<TPartialSplit>& split)
{
    long long from = 0;
    // The test decrements after comparing, so the body sees size − 1 down to 0 and the unsigned
    // index does not wrap within it.
    for (std::size_t i = split.size(); i-- > 0;) {
        const TPartialSplit& at = split[i];
        // An uncertain value ends the tail just as a smaller one does, and so does a tie.
        if (!at.Rounding.Certain() || !at.Truncation.Certain() || at.Rounding.Value <= at.Truncation.Value)
            break;
        // Entry i of split describes Points[i], so split must not be longer than the points.
        from = sums.Points[i].K;
    }
    return from;
}

TCaptionedPicture PlotConvergenceSplit(const std::shared_ptr<const TConvergence>& sums,
                                       const std::shared_ptr<const std::vector<TPartialSplit>>& split, float x, int n,
                                       const TFormatSettings& fs)
{
    const TConvergence& c = *sums;
    // Both parts share one axis, so both feed its range. Uncertain values count neither for the
    // range nor as zeros.
    TValueRange range;
    bool zeros = false;
    for (const TPartialSplit& at : *split)
        for (const TExactValue* part : {&at.Rounding, &at.Truncation})
            if (part->Certain() && part->Value > 0 && std::isfinite(part->Value))
                range.Take(part->Value);
            else if (part->Certain() && part->Value == 0)
                zeros = true;
    const GapAxis gaps(QStringLiteral("|Y(x) − S(k)|"), range, zeros);
    const double zero = gaps.Zero;
    // Makes the feed for either part from a pointer to the member, so that both curves treat
    // missing values and zeros alike.
    const auto feed = [sums, split, zero](TExactValue TPartialSplit::*part) -> TPointFeed {
        return [sums, split, zero, part](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                const TExactValue& v = (*split)[i].*part;
                // Uncertain or infinite values are left out, positive ones drawn as they are, and
                // exact zeros moved to the zero level.
                const double value = !v.Certain() || !std::isfinite(v.Value) ? kNoValue : v.Value > 0 ? v.Value : zero;
                envelope.Add({static_cast<double>(sums->Points[i].K), value});
            }
        };
    };
    const std::size_t count = split->size();
    std::vector<TChart::Series> series = {
        {Translated(USER_TEXT("TForm3", "усечение |Y − S_точно(k)|")), count, feed(&TPartialSplit::Truncation), false,
         PlotColour::Y},
        {Translated(USER_TEXT("TForm3", "округление |S(k) − S_точно(k)|")), count,
         feed(&TPartialSplit::Rounding), false, PlotColour::S}};
    const long long from = RoundingOvertakesFrom(c, *split);
    std::string caption;
    if (from > 0) {
        // The search finds its point, as from was taken from these same points; the index then
        // serves for split too.
        const auto at =
            static_cast<std::size_t>(std::find_if(c.Points.begin(), c.Points.end(),
                                                  [from](const TConvergence::Point& p) { return p.K == from; }) -
                                     c.Points.begin());
        // Placed at the rounding's own value, so the mark lies on that curve.
        const TPlotPoint mark{static_cast<double>(from), (*split)[at].Rounding.Value};
        series.push_back(
            {Translated({USER_TEXT("TForm3", "с k = %1 округление больше усечения"), {GroupedIntText(from, fs)}}), 1,
             [mark](PixelEnvelope& envelope, std::size_t, std::size_t) { envelope.Add(mark); }, true, PlotColour::S});
        caption = Said({USER_TEXT("TForm3",
                                  "с k = %1 накопленное округление больше усечения в каждом показанном k: "
                                  "дальше погрешность суммы — от одинарной точности, а не от n"),
                        {GroupedIntText(from, fs)}});
    } else {
        caption = Said({USER_TEXT("TForm3", "до последнего показанного k усечение не меньше накопленного округления")});
    }
    // Built as in PlotConvergence, so for the same sums and n both pictures have the same k axis.
    const TChart::Axis k = KAxis(c.Points.empty() ? 1 : static_cast<double>(c.Points.back().K), n, fs);
    return {{Translated({USER_TEXT("TForm3", "Округление против усечения при x = %1, n = %2"),
                         {ShortestFloatText(x, fs), GroupedIntText(n, fs)}}),
             k,
             gaps.Axis,
             std::move(series),
             {},
             Qt::AlignRight},
            caption};
}
