// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConvergencePlot.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/axis_ticks.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "toolkit/Translations.h"

namespace {

// What one row's partial sums do, in words that say exactly that.
std::string ConvergenceCaption(const TConvergence& c, float x, int n)
{
    std::string region;
    switch (SeriesRegion(x)) {
    case TSeriesRegion::Converges:
        break;
    case TSeriesRegion::ConvergesSlowly:
        region = "; " + Say({USER_TEXT("TForm3", "при |x| = 1 ряд сходится медленно")});
        break;
    case TSeriesRegion::Diverges:
        region = "; " + Say({USER_TEXT("TForm3", "при |x| > 1 ряд расходится")});
        break;
    }
    const std::string k = GroupedIntText(c.EndK);
    switch (c.End) {
    case TConvergence::TEnd::NotFinite:
        return Say({USER_TEXT("TForm3", "ряд расходится: с k = %1 сумма не конечна"), {k}});
    case TConvergence::TEnd::Budget:
        return Say({USER_TEXT("TForm3", "показаны суммы до k = %1, остальные ещё формируются"), {k}}) + region;
    case TConvergence::TEnd::LastTerm:
    case TConvergence::TEnd::Final:
        break;
    }
    if (n <= 0)
        return Say({USER_TEXT("TForm3", "n = %1: ни одного слагаемого, S = 0"), {IntToStr(n)}});
    if (c.SettledK < n)
        return Say({USER_TEXT("TForm3", "с k = %1 сумма в одинарной точности не меняется"),
                    {GroupedIntText(c.SettledK)}}) +
               region;
    return Say({USER_TEXT("TForm3", "сумма ещё меняется на последнем слагаемом, k = %1"), {GroupedIntText(n)}}) + region;
}

// k on a log scale, labelled with whole numbers, n marked.
TChart::Axis KAxis(double lastK, int n)
{
    // Room at the right for the label of n, centred on its tick.
    const double high = std::max(lastK, 2.0) * std::pow(10.0, 0.07 * std::log10(std::max(lastK, 10.0)));
    std::vector<TAxisTick> ticks = CountTicks(1, lastK, kTicks - 1);
    if (n >= 1 && n <= high) {  // the labels too close to n's are left out
        const double at = std::log10(static_cast<double>(n)), room = std::log10(high) / 6;
        std::erase_if(ticks, [&](const TAxisTick& t) { return std::fabs(std::log10(t.Value) - at) < room; });
        ticks.push_back({static_cast<double>(n), GroupedIntText(n)});
    }
    return {QStringLiteral("k"), 0.95, high, true, std::move(ticks)};
}

// The gaps' axis from the sums' gaps: above zero, zero, or not finite.
GapAxis SumsGapAxis(const TConvergence& c, bool& notFinite)
{
    TValueRange gapRange;
    bool zeros = false;
    notFinite = false;
    for (const auto& p : c.Points) {
        if (p.Gap == 0)
            zeros = true;
        else if (std::isfinite(p.Gap))
            gapRange.Take(p.Gap);
        else
            notFinite = true;
    }
    return GapAxis(QStringLiteral("|Y(x) − S(k)|"), gapRange, zeros);
}

// The feed of one series over the sampled k: the value a point gives, or
// kNoValue to leave it out.
template <class Value>
TPointFeed Feed(std::shared_ptr<const TConvergence> c, Value value)
{
    return [c, value](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            envelope.Add({static_cast<double>(c->Points[i].K), value(c->Points[i])});
    };
}

std::vector<TChart::Series> SumsSeries(const std::shared_ptr<const TConvergence>& c, const GapAxis& gaps,
                                       bool notFinite, int n)
{
    const double zero = gaps.Zero, top = gaps.Top;
    const std::size_t count = c->Points.size();
    using Point = TConvergence::Point;
    std::vector<TChart::Series> series = {{Translated(USER_TEXT("TForm3", "|Y(x) − S(k)|, S(k): сумма k слагаемых")),
                                           count, Feed(c, [](const Point& p) { return p.Gap > 0 ? p.Gap : kNoValue; }),
                                           false, PlotColour::Gap}};
    if (!std::isnan(zero))
        series.push_back({QStringLiteral("|Y(x) − S(k)| = 0"), count,
                          Feed(c, [zero](const Point& p) { return p.Gap == 0 ? zero : kNoValue; }), true,
                          PlotColour::Zero});
    if (notFinite)
        series.push_back({Translated(USER_TEXT("TForm3", "S(k) не конечна")), count,
                          Feed(c, [top](const Point& p) { return std::isfinite(p.Gap) ? kNoValue : top; }), true,
                          PlotColour::NotFinite});
    const bool settled = c->End == TConvergence::TEnd::Final || c->End == TConvergence::TEnd::LastTerm;
    if (settled && n > 0 && c->SettledK < n) {
        const double gap = Gap(c->Y, c->Points.back().S);  // S from SettledK on is the final S
        const TPlotPoint stop{static_cast<double>(c->SettledK), gap > 0 ? gap : zero};
        series.push_back({Translated({USER_TEXT("TForm3", "с k = %1 сумма не меняется"), {GroupedIntText(c->SettledK)}}),
                          1, [stop](PixelEnvelope& envelope, std::size_t, std::size_t) { envelope.Add(stop); }, true,
                          PlotColour::S});
    }
    return series;
}

}  // namespace

TConvergencePlot PlotConvergence(const std::shared_ptr<const TConvergence>& sums, float x, int n,
                                 const TFormatSettings& fs)
{
    const TConvergence& c = *sums;
    bool notFinite = false;
    const GapAxis gaps = SumsGapAxis(c, notFinite);
    const TChart::Axis k = KAxis(c.Points.empty() ? 1 : static_cast<double>(c.Points.back().K), n);
    TConvergencePlot plot;
    plot.Sums.Chart = {Translated({USER_TEXT("TForm3", "Сходимость при x = %1, n = %2"),
                                   {ShortestFloatText(x, fs), GroupedIntText(n)}}),
                       k, gaps.Axis, SumsSeries(sums, gaps, notFinite, n), {}};
    plot.Sums.Caption = ConvergenceCaption(c, x, n);
    plot.Description = Say({USER_TEXT("TForm3", "|Y(x) − S(k)| при x = %1"), {ShortestFloatText(x, fs)}});
    if (!c.Points.empty())
        plot.Description += ": " + Say({USER_TEXT("TForm3", "%1 при k = 1, %2 при k = %3"),
                                        {ReadoutText(c.Points.front().Gap, false, fs),
                                         ReadoutText(c.Points.back().Gap, false, fs), GroupedIntText(c.Points.back().K)}});
    return plot;
}
