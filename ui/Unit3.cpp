// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit3.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "calc/Exception.h"
#include "calc/axis_ticks.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "toolkit/Workers.h"
#include "toolkit/GuardedAction.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"
#include "toolkit/WidgetImage.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kTicks = 7;          // labels an axis holds at most
constexpr int kSliderSteps = 1000;  // positions of the n slider, on a log scale
constexpr int kTopN = INT_MAX;      // the n at the slider's right end: all the box takes
constexpr long long kTermsUnderTheMouse = 200'000;  // a sum the readout forms as the mouse moves
constexpr long long kTermsAtOnce = 1 << 22;  // a row's partial sums formed before the window shows, some 30 ms

// The same colours in every theme, readable on light and dark.
const QColor kYColour(59, 142, 216);
const QColor kSColour(230, 126, 34);
const QColor kGapColour(142, 91, 208);
const QColor kZeroColour(44, 160, 44);
const QColor kNotFiniteColour(214, 39, 40);  // ±∞
const QColor kUndefinedColour(140, 86, 75);  // "не число": told apart from ±∞ at a glance
const QColor kConvergesColour(60, 170, 90, 40);

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The message in the user's language, as the pictures' texts are kept.
std::string Say(const TMessage& message)
{
    return Translated(message).toStdString();
}

// x from the first row to the last, a little wider; a single x in the
// middle of a short range.
TChart::Axis XAxis(const QString& title, double first, double last, const TFormatSettings& fs)
{
    const double span = last - first;
    const double margin = span > 0 ? span * 0.02 : std::max(std::fabs(first) * 0.1, 0.1);
    const double low = first - margin, high = last + margin;
    return {title, low, high, false, RoundTicks(low, high, kTicks, fs)};
}

// Values from low to high with a margin, never an empty range.
TChart::Axis LinearAxis(double low, double high, const TFormatSettings& fs)
{
    if (!(low <= high))
        low = -1, high = 1;
    const double span = high > low ? high - low : std::max(std::fabs(low) * 0.2, 0.1);
    const double pad = span * 0.05 + (high > low ? 0 : span / 2);
    return {QString(), low - pad, high + pad, false, RoundTicks(low - pad, high + pad, kTicks, fs)};
}

// A logarithmic axis of gaps from the decade below the smallest to the one
// above the largest; exact zeros get a row of their own beneath, labelled
// "0", apart from the smallest gaps.
struct GapAxis {
    TChart::Axis Axis;
    double Zero = kNaN;  // where exact zeros are drawn
    double Top = 1;      // where infinite and undefined gaps are marked

    GapAxis(const QString& title, const TValueRange& gaps, bool zeros)
    {
        double floor = 1e-9, ceiling = 1;
        if (!gaps.Empty()) {
            floor = std::pow(10.0, std::floor(std::log10(gaps.Low)));
            ceiling = std::pow(10.0, std::ceil(std::log10(gaps.High)));
            ceiling = std::max(ceiling, floor * 10);
        }
        std::vector<TAxisTick> ticks = DecadeTicks(floor, ceiling, kTicks - 1);
        double low = floor;
        if (zeros) {
            const double decades = std::log10(ceiling / floor);
            const double apart = std::max(1.0, decades / 8);  // decades between the zeros and the floor
            Zero = floor / std::pow(10.0, apart);
            low = Zero / std::pow(10.0, apart / 2);
            ticks.insert(ticks.begin(), TAxisTick{Zero, "0"});
        }
        Top = ceiling;
        Axis = {title, low, ceiling, true, std::move(ticks)};
    }
};

// The feed of one series: the value a row gives, or NaN to leave it out.
template <class Value>
TPointFeed Feed(std::shared_ptr<const TSeriesTable> table, Value value)
{
    return [table, value](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
        table->ForEachRow(first, last, [&](std::size_t, const TTableRow& r) { envelope.Add({r.X, value(r.Y, r.S)}); });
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
        text += "; " + Say({USER_TEXT("TForm3", "при |x| = 1 ряд сходится медленно")});
    if (widest > 1)
        text += "; " + Say({USER_TEXT("TForm3", "при |x| > 1 ряд расходится, а в таблице |x| доходит до %1"),
                            {ShortestFloatText(widest, fs)}});
    return text;
}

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
        for (std::size_t i = 0; i < count; ++i)
            clipped += std::isfinite(S(i)) && (S(i) < low || S(i) > high);
        // S's line stops where S leaves the scale, and marks beyond its
        // edge say where it went: no point of it lies outside the picture.
        std::vector<TChart::Series> lines = {
            {QStringLiteral("Y(x)"), count, Of([](float Y, float) { return double(Y); }), false, kYColour},
            {QStringLiteral("S(x)"), count, Of([low, high](float, float S) { return S >= low && S <= high ? S : kNaN; }),
             false, kSColour}};
        Mark(lines, clipped > 0, USER_TEXT("TForm3", "S(x) за краем шкалы"), [low, high](float, float S) {
            return !std::isfinite(S) ? kNaN : S < low ? low : S > high ? high : kNaN;
        }, kSColour);
        if (clipped > 0)
            lines.back().Beyond = true;
        Mark(lines, Stats.InfiniteS > 0, TSource{nullptr, "S(x) = ±∞"},
             [high](float, float S) { return std::isinf(S) ? high : kNaN; }, kNotFiniteColour);
        Mark(lines, Stats.UndefinedS > 0, USER_TEXT("TForm3", "S(x): не число"),
             [high](float, float S) { return std::isnan(S) ? high : kNaN; }, kUndefinedColour);
        Mark(lines, Stats.InfiniteY > 0, TSource{nullptr, "Y(x) = ∞"},
             [high](float Y, float) { return std::isfinite(Y) ? kNaN : high; }, kYColour);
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
                                                  return gap > 0 ? gap : kNaN;
                                              }), false, kGapColour}};
        Mark(lines, Stats.ZeroGaps > 0, TSource{nullptr, "|Y(x) − S(x)| = 0"},
             [zero](float Y, float S) { return Gap(Y, S) == 0 ? zero : kNaN; }, kZeroColour);
        Mark(lines, Stats.InfiniteGaps > 0, TSource{nullptr, "|Y(x) − S(x)| = ∞"},
             [top](float Y, float S) { return std::isinf(Gap(Y, S)) ? top : kNaN; }, kNotFiniteColour);
        Mark(lines, Stats.UndefinedGaps > 0, USER_TEXT("TForm3", "|Y(x) − S(x)|: не число"),
             [top](float Y, float S) { return std::isnan(Gap(Y, S)) ? top : kNaN; }, kUndefinedColour);
        return lines;
    }

    std::string ValuesCaption(std::size_t clipped) const
    {
        const TSeriesTable& rows = *Table;
        std::string text = Say({USER_COUNT_TEXT("TForm3", "Y(x) и S(x) в %n точках, x от %1 до %2"),
                                {FloatToStrF(rows.X(0), 5, 1, Fs), FloatToStrF(rows.X(rows.Size() - 1), 5, 1, Fs)},
                                static_cast<long long>(rows.Size())});
        text += RegionsText(rows, Fs);
        if (clipped > 0)
            text += "; " + Say({USER_COUNT_TEXT("TForm3", "S(x) за краем шкалы в %n точках"), {},
                                static_cast<long long>(clipped)});
        if (const std::size_t notFinite = Stats.InfiniteS + Stats.UndefinedS; notFinite > 0)
            text += "; " + Say({USER_COUNT_TEXT("TForm3", "S(x) не конечна в %n точках"), {},
                                static_cast<long long>(notFinite)});
        return text;
    }

    std::string GapsCaption() const
    {
        std::string text;
        const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
        if (Stats.Widest != TTableStatistics::kNone) {
            const TTableRow widest = (*Table)[Stats.Widest];
            add(Say({USER_TEXT("TForm3", "наибольшая |Y(x) − S(x)| = %1 при x = %2"),
                     {ReadoutText(Gap(widest.Y, S(Stats.Widest)), false, Fs), FloatToStrF(widest.X, 5, 1, Fs)}}));
        }
        if (Stats.ZeroGaps > 0)
            add(Say({USER_COUNT_TEXT("TForm3", "точно 0 в %n точках"), {}, static_cast<long long>(Stats.ZeroGaps)}));
        if (Stats.InfiniteGaps > 0)
            add(Say({USER_COUNT_TEXT("TForm3", "бесконечна в %n точках"), {}, static_cast<long long>(Stats.InfiniteGaps)}));
        if (Stats.UndefinedGaps > 0)
            add(Say({USER_COUNT_TEXT("TForm3", "не число в %n точках"), {}, static_cast<long long>(Stats.UndefinedGaps)}));
        return text;
    }
};

}  // namespace

TForm3::TForm3(TApplication* owner, QWidget* over) : TForm(owner, over), work_(new LatestWork(this))
{
    setupUi(this);
    Loaded(this, {});
    AddGuardedAction(this, Translated(USER_TEXT("TForm3", "Копировать изображение")), QKeySequence::Copy,
                     [this] { CopyImage(); });
    AddGuardedAction(this, Translated(USER_TEXT("TForm3", "Сохранить изображение…")), QKeySequence::Save,
                     [this] { AskAndSaveImage(); });
    connect(Slider1, &QSlider::valueChanged, this, [this](int position) {
        Application->Dispatch([&] {
            const double top = std::log10(static_cast<double>(kTopN));
            const double n = std::round(std::pow(10.0, position * top / kSliderSteps));
            ShowN(static_cast<int>(std::clamp(n, 1.0, static_cast<double>(INT_MAX))));
        });
    });
    connect(SpinBox1, &QSpinBox::valueChanged, this, [this](int n) { Application->Dispatch([&] { ShowN(n); }); });
    for (TChart* chart : {Chart1, Chart2}) {
        chart->SetOnHover([this](double x, double y) { Hover(x, y); });
        chart->SetOnClick([this](double x, double) { Pick(x); });
    }
}

void TForm3::ShowTable(const TPlottedTable& table)
{
    Open(table, TView::Table, 1);
}

void TForm3::hideEvent(QHideEvent* event)
{
    TForm::hideEvent(event);
    Application->Dispatch([this] { work_->Drop(); });
}

void TForm3::ShowConvergence(const TPlottedTable& table, int row)
{
    Open(table, TView::Row, row);
}

void TForm3::Follow(const TPlottedTable& table)
{
    if (!isVisible())
        return;
    if (table.Table == nullptr || table.Table->Empty())
        return Close();
    const bool rowThere = view_ == TView::Row && row_ <= static_cast<int>(table.Table->Size());
    Open(table, rowThere ? TView::Row : TView::Table, rowThere ? row_ : 1);
}

void TForm3::Open(const TPlottedTable& table, TView view, int row)
{
    work_->Drop();
    table_ = table;
    view_ = view;
    row_ = row;
    n_ = table.Table->N;
    shown_ = table.Table;
    refusal_.clear();
    convergence_ = nullptr;
    if (view == TView::Row) {
        // A moment's worth of terms at once; a longer sum goes on on the
        // worker, its first sums shown meanwhile.
        const float x = table_.Table->X(static_cast<std::size_t>(row - 1));
        convergence_ = std::make_shared<const TConvergence>(Converge(x, n_, kTermsAtOnce));
        if (convergence_->End == TConvergence::TEnd::Budget)
            AskForSums(n_);
    }
    SetUpN();
    Show();  // first: the charts are measured at their size on screen
    Redraw();
}

// The slider runs on a log scale from 1 to the largest n the box takes.
void TForm3::SetUpN()
{
    const QSignalBlocker quietSlider(Slider1), quietBox(SpinBox1);
    const int n = table_.Table->N;
    SpinBox1->setRange(std::min(n, 1), kTopN);
    SpinBox1->setValue(n);
    Slider1->setMaximum(kSliderSteps);
    Slider1->setValue(SliderPosition(n));
}

int TForm3::SliderPosition(int n) const
{
    const double scale = kSliderSteps / std::log10(static_cast<double>(kTopN));
    return std::clamp(static_cast<int>(std::round(std::log10(std::max(n, 1)) * scale)), 0, kSliderSteps);
}

void TForm3::ShowN(int n)
{
    {
        const QSignalBlocker quietSlider(Slider1), quietBox(SpinBox1);
        SpinBox1->setValue(n);
        if (!Slider1->isSliderDown())  // a dragged slider stays under the mouse
            Slider1->setValue(SliderPosition(n));
    }
    if (view_ == TView::Table && n == table_.Table->N) {
        work_->Drop();
        n_ = n, shown_ = table_.Table, refusal_.clear();
        return Redraw();
    }
    AskForSums(n);
}

// The sums at another n are formed on the worker, exactly as the table
// forms them; a newer n drops the older one.
void TForm3::AskForSums(int n)
{
    const TPlottedTable table = table_;
    const TFormatSettings fs = Format();
    const float x = table.Table->X(static_cast<std::size_t>(row_ - 1));
    const bool row = view_ == TView::Row;
    work_->Ask([this, table, fs, x, row, n](const std::function<bool()>& overtaken) -> LatestWork::Finish {
        struct Overtaken {};
        try {
            if (row) {
                const std::function<void()> tick = [&] {
                    if (overtaken())
                        throw Overtaken{};
                };
                auto c = std::make_shared<const TConvergence>(Converge(x, n, TermBudget::kNoLimit, 300, &tick));
                return [this, c, n] { n_ = n, convergence_ = c, refusal_.clear(), Redraw(); };
            }
            const TSeriesTable& t = *table.Table;
            auto shown = FormSeriesTable(t.A, t.B, t.H, n, fs, WindowWorkers(), [&](const TFormingProgress&) {
                if (overtaken())
                    throw Overtaken{};
            });
            return [this, shown, n] { n_ = n, shown_ = shown, refusal_.clear(), Redraw(); };
        } catch (const Overtaken&) {
            return nullptr;
        } catch (const Exception& refused) {
            return [this, n, why = Translated(refused).toStdString()] {
                refusal_ = Say({USER_TEXT("TForm3", "при n = %1 таблица не формируется: %2"), {GroupedIntText(n), why}});
                Redraw();
            };
        }
    });
}

void TForm3::Redraw()
{
    std::string inputs = table_.Inputs;
    if (n_ != table_.Table->N)
        inputs += "; " + Say({USER_TEXT("TForm3", "показано n = %1"), {IntToStr(n_)}});
    if (view_ == TView::Row)
        inputs += "; " + Say({USER_TEXT("TForm3", "строка %1"), {IntToStr(row_)}});
    Label1->setText(Text(inputs));
    const bool framed = view_ == TView::Table ? DrawTable() : DrawConvergence();
    Readout1->setText(QStringLiteral(" "));
    if (framed)
        AlignCharts();
}

bool TForm3::DrawTable()
{
    const TablePicture table{shown_, shown_->Statistics(), Format()};
    const std::string n = "n = " + IntToStr(n_);
    const TChart::Axis x = XAxis(QStringLiteral("x"), shown_->X(0), shown_->X(shown_->Size() - 1), table.Fs);
    const std::vector<TChart::Band> converges = {
        {Translated(USER_TEXT("TForm3", "|x| < 1: ряд сходится")), -1, 1, kConvergesColour}};
    std::size_t clipped = 0;
    const std::string title1 = Say({USER_TEXT("TForm3", "Y(x) и S(x) при %1"), {n}});
    const TChart::Axis values = table.ValueAxis();
    bool framed = Chart1->Plot({Text(title1), x, values, table.Values(values, clipped), converges});
    const std::string title2 = Say({USER_TEXT("TForm3", "|Y(x) − S(x)| при %1, логарифмическая шкала"), {n}});
    const GapAxis gaps = table.Gaps();
    framed = Chart2->Plot({Text(title2), x, gaps.Axis, table.GapLines(gaps), converges}) || framed;
    framed = framed || Chart2->isHidden();
    Chart2->show();
    Caption2->show();

    setWindowTitle(Translated({USER_TEXT("TForm3", "График: %1"), {table_.Inputs}}));
    std::string text1 = table.ValuesCaption(clipped);
    if (!refusal_.empty())
        text1 += "; " + refusal_;
    const std::string text2 = table.GapsCaption();
    Describe(Chart1, Caption1, title1, text1);
    Describe(Chart2, Caption2, title2, text2);
    setAccessibleDescription(Text(text1 + "; " + text2 + "."));
    return framed;
}

bool TForm3::DrawConvergence()
{
    const TFormatSettings& fs = Format();
    const float x = table_.Table->X(static_cast<std::size_t>(row_ - 1));
    const std::shared_ptr<const TConvergence> c = convergence_;
    TValueRange gapRange;
    bool zeros = false, notFinite = false;
    for (const auto& p : c->Points) {
        if (p.Gap == 0)
            zeros = true;
        else if (std::isfinite(p.Gap))
            gapRange.Take(p.Gap);
        else
            notFinite = true;
    }
    const GapAxis gaps(QStringLiteral("|Y(x) − S(k)|"), gapRange, zeros);
    const TChart::Axis k = KAxis(c->Points.empty() ? 1 : static_cast<double>(c->Points.back().K), n_);
    const double zero = gaps.Zero, top = gaps.Top;
    const auto feed = [c](auto value) -> TPointFeed {
        return [c, value](PixelEnvelope& envelope, std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i)
                envelope.Add({static_cast<double>(c->Points[i].K), value(c->Points[i])});
        };
    };
    const std::size_t count = c->Points.size();
    std::vector<TChart::Series> series = {
        {Translated(USER_TEXT("TForm3", "|Y(x) − S(k)|, S(k): сумма k слагаемых")), count,
         feed([](const TConvergence::Point& p) { return p.Gap > 0 ? p.Gap : kNaN; }), false, kGapColour}};
    if (zeros)
        series.push_back({QStringLiteral("|Y(x) − S(k)| = 0"), count,
                          feed([zero](const TConvergence::Point& p) { return p.Gap == 0 ? zero : kNaN; }), true,
                          kZeroColour});
    if (notFinite)
        series.push_back({Translated(USER_TEXT("TForm3", "S(k) не конечна")), count,
                          feed([top](const TConvergence::Point& p) { return std::isfinite(p.Gap) ? kNaN : top; }),
                          true, kNotFiniteColour});
    const bool settled = c->End == TConvergence::TEnd::Final || c->End == TConvergence::TEnd::LastTerm;
    if (settled && n_ > 0 && c->SettledK < n_) {
        const double gap = Gap(c->Y, c->Points.back().S);  // S from SettledK on is the final S
        const TPlotPoint stop{static_cast<double>(c->SettledK), gap > 0 ? gap : zero};
        series.push_back({Translated({USER_TEXT("TForm3", "с k = %1 сумма не меняется"), {GroupedIntText(c->SettledK)}}), 1,
                          [stop](PixelEnvelope& envelope, std::size_t, std::size_t) { envelope.Add(stop); }, true,
                          kSColour});
    }
    const std::string title =
        Say({USER_TEXT("TForm3", "Сходимость при x = %1, n = %2"), {ShortestFloatText(x, fs), GroupedIntText(n_)}});
    const bool framed = Chart1->Plot({Text(title), k, gaps.Axis, std::move(series), {}}) || !Chart2->isHidden();
    Chart2->hide();
    Caption2->hide();
    setWindowTitle(Translated({USER_TEXT("TForm3", "Сходимость: x = %1; n = %2"), {ShortestFloatText(x, fs), IntToStr(n_)}}));
    std::string caption = ConvergenceCaption(*c, x, n_);
    if (!refusal_.empty())
        caption += "; " + refusal_;
    Describe(Chart1, Caption1, title, caption);
    std::string description = Say({USER_TEXT("TForm3", "|Y(x) − S(k)| при x = %1"), {ShortestFloatText(x, fs)}});
    if (!c->Points.empty())
        description += ": " + Say({USER_TEXT("TForm3", "%1 при k = 1, %2 при k = %3"),
                                   {ReadoutText(c->Points.front().Gap, false, fs), ReadoutText(c->Points.back().Gap, false, fs),
                                    GroupedIntText(c->Points.back().K)}});
    setAccessibleDescription(Text(description + "; " + caption + "."));
    return framed;
}

// A chart is read with its title as its name and its caption as its
// description; the caption is shown beneath it too.
void TForm3::Describe(TChart* chart, QLabel* caption, const std::string& title, const std::string& text)
{
    chart->setAccessibleName(Text(title));
    chart->setAccessibleDescription(Text(text));
    caption->setText(Text(text));
    caption->setAccessibleName(Text(text));
}

// Both plot areas share their left and right edges, so that reading
// straight down lands on the same x. What lines them up is a margin for the
// axis labels' difference in width, which no resize changes: they are lined
// up again only when a chart's frame changes.
void TForm3::AlignCharts()
{
    layout()->activate();  // the charts at their size in the window, shown yet or not
    if (!Chart2->isVisibleTo(this))
        return Chart1->Indent(0, 0);
    const QRectF upper = Chart1->NaturalPlotArea(), lower = Chart2->NaturalPlotArea();
    const double left = std::max(upper.left(), lower.left());
    const double right = std::min(upper.right(), lower.right());
    Chart1->Indent(left - upper.left(), upper.right() - right);
    Chart2->Indent(left - lower.left(), lower.right() - right);
}

std::size_t TForm3::NearestRow(double x) const
{
    const TSeriesTable& rows = *table_.Table;
    const std::size_t after = rows.LowerBound(x);
    if (after == 0)
        return 0;
    if (after == rows.Size() || x - rows.X(after - 1) < rows.X(after) - x)
        return after - 1;
    return after;
}

// The row or the k under the mouse, in the table's own texts.
void TForm3::Hover(double x, double)
{
    const TFormatSettings& fs = Format();
    if (view_ == TView::Table) {
        const std::size_t i = NearestRow(x);
        const std::array<double, kTableColumns> values = ColumnValues((*shown_)[i]);
        const auto text = [&](int col) {
            const auto c = static_cast<std::size_t>(col);
            return col == 0 ? shown_->Text(col, i, fs) : ReadoutText(values[c], kSingleColumns[c], fs);
        };
        Readout1->setText(Translated({USER_TEXT("TForm3", "строка %1: x = %2; Y(x) = %3; S(x) = %4; |Y(x) − S(x)| = %5"),
                                      {IntToStr(static_cast<long long>(i) + 1), text(0), text(1), text(2), text(3)}}));
        return;
    }
    const TConvergence& c = *convergence_;
    if (c.Points.empty())
        return;
    const auto [k, S] = SumUnder(x);
    Readout1->setText(Text("k = " + GroupedIntText(k) + ": S(k) = " + ReadoutText(S, true, fs) +
                           "; |Y(x) − S(k)| = " + ReadoutText(Gap(c.Y, S), false, fs)));
}

// The k under the mouse, exactly, and its S(k): as it was sampled; past the
// k where the sum settled, the final S; else formed now as the table forms
// it, while that takes a moment. Beyond, the nearest sampled k.
std::pair<long long, float> TForm3::SumUnder(double x) const
{
    const TConvergence& c = *convergence_;
    const long long k = std::clamp<long long>(std::llround(x), 1, c.Points.back().K);
    const auto at = std::lower_bound(c.Points.begin(), c.Points.end(), k,
                                     [](const TConvergence::Point& p, long long key) { return p.K < key; });
    if (at != c.Points.end() && at->K == k)
        return {k, at->S};
    const bool settled = c.End == TConvergence::TEnd::Final || c.End == TConvergence::TEnd::LastTerm;
    if (settled && k >= c.SettledK)
        return {k, c.Points.back().S};
    if (k <= kTermsUnderTheMouse)
        return {k, EvaluateS(table_.Table->X(static_cast<std::size_t>(row_ - 1)), static_cast<int>(k))};
    const auto nearest = std::min_element(c.Points.begin(), c.Points.end(), [x](const auto& p, const auto& q) {
        return std::fabs(std::log(static_cast<double>(p.K) / x)) < std::fabs(std::log(static_cast<double>(q.K) / x));
    });
    return {nearest->K, nearest->S};
}

void TForm3::Pick(double x)
{
    if (view_ == TView::Table && onPick_)
        onPick_(static_cast<int>(NearestRow(x)) + 1);
}

void TForm3::AddTo(TReport& report)
{
    report.AddParagraph(Label1->text());
    for (const auto& [chart, caption] : {std::pair<TChart*, QLabel*>{Chart1, Caption1}, {Chart2, Caption2}}) {
        if (!chart->isVisible())
            continue;
        report.AddPicture(*chart);
        report.AddParagraph(caption->text());
    }
}

void TForm3::CopyImage()
{
    CopyWidgetImage(*Picture1, Picture1->rect());
}

void TForm3::SaveImage(const std::string& path)
{
    SaveWidgetImage(*Picture1, Picture1->rect(), {Label1, Chart1, Caption1, Chart2, Caption2}, path);
}

void TForm3::AskAndSaveImage()
{
    if (const auto path = AskSavePath(this, Translated(USER_TEXT("TForm3", "Сохранить изображение")),
                                      {{Translated(USER_TEXT("TForm3", "Изображение PNG (*.png)")), QStringLiteral("png")},
                                       {Translated(USER_TEXT("TForm3", "Рисунок SVG (*.svg)")), QStringLiteral("svg")}},
                                      Translated(USER_TEXT("TForm3", "график.png"))))
        SaveImage(*path);
}
