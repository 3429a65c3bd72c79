#include "ui/Unit3.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/numtext.h"
#include "calc/series_convergence.h"
#include "toolkit/GuardedAction.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/WidgetImage.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const QString kGapName = QStringLiteral("| Y(x)-S(x) |");

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A linear range around the values, never empty.
TChart::Axis LinearAxis(const QString& title, double low, double high)
{
    if (!(low <= high))
        low = -1, high = 1;
    const double pad = high > low ? (high - low) * 0.05 : std::max(std::fabs(low) * 0.1, 0.5);
    return {title, low - pad, high + pad, false};
}

// A logarithmic range for gaps: a decade below the smallest one above zero
// (where zeros are drawn) to a decade above the largest.
struct GapRange {
    double floor = kInf, ceiling = 0;
    void Take(double gap)
    {
        if (std::isfinite(gap) && gap > 0)
            floor = std::min(floor, gap), ceiling = std::max(ceiling, gap);
    }
    TChart::Axis Axis(const QString& title) const
    {
        if (ceiling == 0)
            return {title, 1e-9, 1, true};  // no gap above zero
        return {title, floor / 10, std::max(ceiling * 10, floor * 100), true};
    }
};

double Gap(const TPlotRow& row)
{
    return std::fabs(static_cast<double>(row.Y) - row.S);
}

}  // namespace

TForm3::TForm3(TApplication* owner, QWidget* over) : TForm(owner, over)
{
    setupUi(this);
    Loaded(this, {});
    AddGuardedAction(this, QStringLiteral("Копировать изображение"), QKeySequence::Copy, [this] { CopyImage(); });
    AddGuardedAction(this, QStringLiteral("Сохранить изображение…"), QKeySequence::Save, [this] { AskAndSaveImage(); });
}

void TForm3::ShowTable(const TPlottedTable& table)
{
    table_ = table;
    const std::vector<TPlotRow>& rows = *table_.Rows;
    const TFormatSettings& fs = Format();
    double low = kInf, high = -kInf;
    GapRange gaps;
    std::size_t infinite = 0, undefined = 0, widest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (float v : {rows[i].Y, rows[i].S})
            if (std::isfinite(v))
                low = std::min(low, static_cast<double>(v)), high = std::max(high, static_cast<double>(v));
        const double gap = Gap(rows[i]);
        gaps.Take(gap);
        infinite += std::isinf(gap);
        undefined += std::isnan(gap);
        if (std::isfinite(gap) && (!std::isfinite(Gap(rows[widest])) || gap > Gap(rows[widest])))
            widest = i;
    }
    const TChart::Axis x = LinearAxis(QStringLiteral("x"), rows.front().X, rows.back().X);
    const TChart::Axis values = LinearAxis(QString(), low, high);
    const TChart::Axis gapAxis = gaps.Axis(QString());
    const double floor = gapAxis.Min, ceiling = gapAxis.Max;
    // The rows stay where table_ keeps them; each series reads them anew at every width.
    const auto feed = [rows = table_.Rows](auto value) -> TPointFeed {
        return [rows, value](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i)
                envelope.Add({(*rows)[i].X, value((*rows)[i])});
        };
    };
    const std::size_t count = rows.size();
    Chart1->Plot(QStringLiteral("Y(x) и S(x)"), x, values,
                 {{QStringLiteral("Y(x)"), count, feed([](const TPlotRow& r) { return double(r.Y); })},
                  {QStringLiteral("S(x)"), count, feed([](const TPlotRow& r) { return double(r.S); })}});
    std::vector<TChart::Series> below = {{kGapName, count, feed([floor](const TPlotRow& r) {
                                              const double gap = Gap(r);
                                              return gap == 0 ? floor : gap;
                                          })}};
    if (infinite > 0)  // at the top edge, named, not left out
        below.push_back({kGapName + QStringLiteral(" = ∞"), count,
                         feed([ceiling](const TPlotRow& r) { return std::isinf(Gap(r)) ? ceiling : kNaN; }), true});
    if (undefined > 0)
        below.push_back({kGapName + QStringLiteral(": не число"), count,
                         feed([ceiling](const TPlotRow& r) { return std::isnan(Gap(r)) ? ceiling : kNaN; }), true});
    Chart2->Plot(QStringLiteral("| Y(x)-S(x) |, логарифмическая шкала (нули у нижнего края)"), x, gapAxis,
                 std::move(below));
    Chart2->show();

    setWindowTitle(Text("График: a = " + ShortestFloatText(table_.A, fs) + "; b = " + ShortestFloatText(table_.B, fs) +
                        "; h = " + ShortestFloatText(table_.H, fs) + "; n = " + IntToStr(table_.N)));
    std::string description = "Y(x) и S(x) в " + GroupedIntText(static_cast<long long>(rows.size())) +
                              " точках, x от " + FloatToStrF(rows.front().X, 5, 1, fs) + " до " +
                              FloatToStrF(rows.back().X, 5, 1, fs);
    if (std::isfinite(Gap(rows[widest])))
        description += "; наибольшая | Y(x)-S(x) | = " + FloatToStrF(Gap(rows[widest]), 8, 6, fs) + " при x = " +
                       FloatToStrF(rows[widest].X, 5, 1, fs);
    if (infinite + undefined > 0)
        description += "; бесконечна в " + GroupedIntText(static_cast<long long>(infinite)) + ", не число в " +
                       GroupedIntText(static_cast<long long>(undefined)) + " точках";
    setAccessibleDescription(Text(description + "."));
    Show();
}

namespace {

std::string ConvergenceCaption(const TConvergence& c, int n)
{
    const std::string k = GroupedIntText(c.EndK);
    switch (c.End) {
    case TConvergence::TEnd::Final:
        return "с k = " + k + " сумма в одинарной точности не меняется";
    case TConvergence::TEnd::NotFinite:
        return "ряд расходится: с k = " + k + " сумма не конечна";
    case TConvergence::TEnd::Budget:
        return "расчёт остановлен на k = " + k + ": таблица не складывает больше " +
               GroupedIntText(kMaxSeriesTerms) + " слагаемых";
    case TConvergence::TEnd::LastTerm:
        break;
    }
    return n > 0 ? "сложены все " + GroupedIntText(n) + " слагаемых" : "n = " + IntToStr(n) + ": ни одного слагаемого";
}

}  // namespace

void TForm3::ShowConvergence(float x, int n)
{
    const TFormatSettings& fs = Format();
    auto c = std::make_shared<const TConvergence>(Converge(x, n));
    GapRange gaps;
    for (const auto& p : c->Points)
        gaps.Take(p.Gap);
    const TChart::Axis gapAxis = gaps.Axis(QStringLiteral("| Y(x)-S(x) |"));
    const double floor = gapAxis.Min;
    const double lastK = c->Points.empty() ? 1 : static_cast<double>(c->Points.back().K);
    const TChart::Axis k = {QStringLiteral("k"), 1, std::max(lastK, 10.0), true};
    const auto point = [floor](const TConvergence::Point& p) {
        return TPlotPoint{static_cast<double>(p.K), p.Gap == 0 ? floor : p.Gap};
    };
    std::vector<TChart::Series> series = {{QStringLiteral("| Y(x)-S(k) |, S после k слагаемых"), c->Points.size(),
                                           [c, point](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
                                               for (std::size_t i = first; i < last; ++i)
                                                   envelope.Add(point(c->Points[i]));
                                           }}};
    const std::string caption = ConvergenceCaption(*c, n);
    if (c->End == TConvergence::TEnd::Final) {
        const auto stop = std::find_if(c->Points.begin(), c->Points.end(), [&](const auto& p) { return p.K == c->EndK; });
        if (stop != c->Points.end())
            series.push_back({Text(caption), 1,
                              [stop = point(*stop)](PixelEnvelope& envelope, std::size_t, std::size_t) { envelope.Add(stop); },
                              true});
    }
    Chart1->Plot(Text("Сходимость при x = " + ShortestFloatText(x, fs) + ": " + caption), k, gapAxis,
                 std::move(series));
    Chart2->hide();
    table_ = {};
    setWindowTitle(Text("Сходимость: x = " + ShortestFloatText(x, fs) + "; n = " + IntToStr(n)));
    std::string description = "| Y(x)-S(k) | при x = " + ShortestFloatText(x, fs);
    if (!c->Points.empty())
        description += ": " + FloatToStrF(c->Points.front().Gap, 8, 6, fs) + " при k = 1, " +
                       FloatToStrF(c->Points.back().Gap, 8, 6, fs) + " при k = " + GroupedIntText(c->Points.back().K);
    setAccessibleDescription(Text(description + "; " + caption + "."));
    Show();
}

void TForm3::CopyImage()
{
    CopyWidgetImage(*this);
}

void TForm3::SaveImage(const std::string& path)
{
    SaveWidgetImage(*this, path);
}

void TForm3::AskAndSaveImage()
{
    if (const auto path = AskSavePath(this, QStringLiteral("Сохранить изображение"),
                                      {{QStringLiteral("Изображение PNG (*.png)"), QStringLiteral("png")},
                                       {QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral("svg")}},
                                      QStringLiteral("график.png")))
        SaveImage(*path);
}
