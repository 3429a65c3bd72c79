// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit3.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "toolkit/Workers.h"
#include "toolkit/GuardedAction.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"
#include "toolkit/WidgetImage.h"
#include "ui/ConvergencePlot.h"
#include "ui/ReportPlots.h"
#include "ui/SplitPlot.h"
#include "ui/TablePlot.h"
#include "ui/WriteUpFields.h"

namespace {

constexpr int kSliderSteps = 1000;  // positions of the n slider, on a log scale
constexpr int kTopN = INT_MAX;      // the n at the slider's right end: all the box takes
constexpr long long kTermsUnderTheMouse = 200'000;  // a sum the readout forms as the mouse moves
constexpr long long kTermsAtOnce = 1 << 22;  // a row's partial sums formed before the window shows, some 30 ms

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

TForm3::TForm3(TApplication* owner, QWidget* over)
    : TForm(owner, over), work_(new LatestWork(this)), splitWork_(new LatestWork(this))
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
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { Application->Dispatch([this] { Redraw(); }); });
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
    Application->Dispatch([this] { work_->Drop(), splitWork_->Drop(), splitOf_ = nullptr; });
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
    explained_ = nullptr;
    if (view == TView::Row) {
        // A moment's worth of terms at once; a longer sum goes on on the
        // worker, its first sums shown meanwhile.
        const float x = table_.Table->X(static_cast<std::size_t>(row - 1));
        convergence_ = std::make_shared<const TConvergence>(Converge(x, n_, kTermsAtOnce));
        explained_ = std::make_shared<const TSumExplained>(ExplainSum(x, n_, *convergence_));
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
        const std::function<void()> tick = LatestWork::Tick(overtaken);
        try {
            if (row) {
                auto c = std::make_shared<const TConvergence>(Converge(x, n, TermBudget::kNoLimit, 300, &tick));
                auto why = std::make_shared<const TSumExplained>(ExplainSum(x, n, *c));
                return [this, c, why, n] { n_ = n, convergence_ = c, explained_ = why, refusal_.clear(), Redraw(); };
            }
            const TSeriesTable& t = *table.Table;
            auto shown =
                FormSeriesTable(t.A, t.B, t.H, n, fs, WindowWorkers(), [&](const TFormingProgress&) { tick(); });
            return [this, shown, n] { n_ = n, shown_ = shown, refusal_.clear(), Redraw(); };
        } catch (const Exception& refused) {
            return [this, n, fs, why = Translated(refused).toStdString()] {
                refusal_ =
                    Said({USER_TEXT("TForm3", "при n = %1 таблица не вычисляется: %2"), {GroupedIntText(n, fs), why}});
                Redraw();
            };
        }
    });
}

void TForm3::Redraw()
{
    std::string inputs = table_.Inputs;
    if (n_ != table_.Table->N)
        inputs += "; " + Said({USER_TEXT("TForm3", "показано n = %1"), {IntToStr(n_)}});
    if (view_ == TView::Row)
        inputs += "; " + Said({USER_TEXT("TForm3", "строка %1"), {IntToStr(row_)}});
    Label1->setText(Text(inputs));
    const bool framed = view_ == TView::Table ? DrawTable() : DrawConvergence();
    ReadOut(std::string());
    if (framed)
        AlignCharts();
}

bool TForm3::DrawTable()
{
    TTablePlot plot = PlotTable(shown_, n_, Format());
    if (!refusal_.empty())
        plot.Values.Caption += "; " + refusal_;
    CheckBox1->show();
    CheckBox1->setToolTip(Translated(USER_TEXT("TForm3",
                                               "Внизу вместо |Y(x) − S(x)|: усечение |Y − S_точно(n)| и "
                                               "округление |S(x) − S_точно(n)|")));
    bool framed = Chart1->Plot(plot.Values.Chart);
    const TCaptionedPicture lower = CheckBox1->isChecked() ? SplitOr(std::move(plot.Gaps)) : std::move(plot.Gaps);
    framed = Chart2->Plot(lower.Chart) || framed;
    Describe(Chart2, Caption2, lower);
    framed = framed || Chart2->isHidden();
    Chart2->show();
    Caption2->show();
    setWindowTitle(Translated({USER_TEXT("TForm3", "График: %1"), {table_.Inputs}}));
    Describe(Chart1, Caption1, plot.Values);
    setAccessibleDescription(Text(Sentence(plot.Values.Caption) + " " + Sentence(lower.Caption)));
    return framed;
}

// The split of shown_'s gaps once it is formed; until then `gaps`, saying
// that it is being formed, and asked for once for each table.
TCaptionedPicture TForm3::SplitOr(TCaptionedPicture gaps)
{
    if (split_ != nullptr && splitOf_ == shown_)
        return PlotSplit(shown_, split_, Format());
    gaps.Caption += "; " + Said({USER_TEXT("TForm3", "вычисляются усечение и округление…")});
    if (splitOf_ == shown_)
        return gaps;  // asked for already
    splitOf_ = shown_, split_ = nullptr;
    splitWork_->Ask([this, table = shown_](const std::function<bool()>& overtaken) -> LatestWork::Finish {
        auto split = SplitTableGaps(*table, WindowWorkers(), overtaken);
        if (split == nullptr)
            return nullptr;
        return [this, split, table] {
            if (table == splitOf_)
                split_ = split, Redraw();
        };
    });
    return gaps;
}

bool TForm3::DrawConvergence()
{
    const float x = RowX();
    TConvergencePlot plot = PlotConvergence(convergence_, *explained_, x, n_, Format());
    if (!refusal_.empty())
        plot.Sums.Caption += "; " + refusal_;
    CheckBox1->show();
    CheckBox1->setToolTip(Translated(USER_TEXT("TForm3",
                                               "Вместо |Y(x) − S(k)|: накопленное округление |S(k) − "
                                               "S_точно(k)| против усечения |Y − S_точно(k)|")));
    const TCaptionedPicture shown = CheckBox1->isChecked() ? RowSplitOr(std::move(plot.Sums)) : std::move(plot.Sums);
    const bool framed = Chart1->Plot(shown.Chart) || !Chart2->isHidden();
    Chart2->hide();
    Caption2->hide();
    setWindowTitle(Translated({USER_TEXT("TForm3", "Сходимость: x = %1; n = %2"),
                               {ShortestFloatText(x, Format()), IntToStr(n_)}}));
    Describe(Chart1, Caption1, shown);
    setAccessibleDescription(Text(Sentence(plot.Description) + " " + Sentence(shown.Caption)));
    return framed;
}

// The split of convergence_'s gaps at its sampled k once it is formed;
// until then `sums`, saying that it is being formed.
TCaptionedPicture TForm3::RowSplitOr(TCaptionedPicture sums)
{
    const float x = RowX();
    if (rowSplit_ != nullptr && rowSplitOf_ == convergence_)
        return PlotConvergenceSplit(convergence_, rowSplit_, x, n_, Format());
    sums.Caption += "; " + Said({USER_TEXT("TForm3", "вычисляются усечение и округление…")});
    if (rowSplitOf_ == convergence_)
        return sums;  // asked for already
    rowSplitOf_ = convergence_, rowSplit_ = nullptr;
    splitWork_->Ask([this, x, c = convergence_](const std::function<bool()>&) -> LatestWork::Finish {
        std::vector<long long> ks;
        std::vector<float> singles;
        for (const TConvergence::Point& p : c->Points)
            ks.push_back(p.K), singles.push_back(p.S);
        auto split = std::make_shared<const std::vector<TPartialSplit>>(SplitPartialSums(x, ks, singles));
        return [this, split, c] {
            if (c == rowSplitOf_)
                rowSplit_ = split, Redraw();
        };
    });
    return sums;
}

// A chart is read with its title as its name and its caption as its
// description; the caption is shown beneath it too.
void TForm3::Describe(TChart* chart, QLabel* caption, const TCaptionedPicture& picture)
{
    chart->setAccessibleName(picture.Chart.Title);
    const QString sentence = Text(Sentence(picture.Caption));
    chart->setAccessibleDescription(sentence);
    caption->setText(sentence);
    caption->setAccessibleName(sentence);
}

// Both plot areas share their left and right edges, so that reading
// straight down lands on the same x; they are lined up again only when a
// chart's frame changes.
void TForm3::AlignCharts()
{
    layout()->activate();  // the charts at their size in the window, shown yet or not
    if (!Chart2->isVisibleTo(this))
        return Chart1->Indent(0, 0);
    TChart::LineUp(*Chart1, *Chart2);
}

float TForm3::RowX() const
{
    return table_.Table->X(static_cast<std::size_t>(row_ - 1));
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
        ReadOut(Said({USER_TEXT("TForm3", "строка %1: x = %2; Y(x) = %3; S(x) = %4; |Y(x) − S(x)| = %5; "
                                          "x точно = %6"),
                      {IntToStr(static_cast<long long>(i) + 1), text(0), text(1), text(2), text(3),
                       ExactText(shown_->X(i), fs)}}));
        return;
    }
    const TConvergence& c = *convergence_;
    if (c.Points.empty())
        return;
    const auto [k, S] = SumUnder(x);
    ReadOut("k = " + GroupedIntText(k, fs) + ": S(k) = " + ReadoutText(S, true, fs) +
            "; |Y(x) − S(k)| = " + ReadoutText(Gap(c.Y, S), false, fs));
}

// The values under the mouse, or a space that keeps the line's height; a
// screen reader hears what the line is for until it holds them.
void TForm3::ReadOut(const std::string& values)
{
    Readout1->setText(values.empty() ? QStringLiteral(" ") : Text(values));
    Readout1->setAccessibleName(values.empty()
                                    ? Translated(USER_TEXT("TForm3", "Значения под указателем: наведите его на график"))
                                    : Text(values));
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
    if (c.Settled() && k >= c.SettledK)
        return {k, c.Points.back().S};
    if (k <= kTermsUnderTheMouse)
        return {k, EvaluateS(RowX(), static_cast<int>(k))};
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

// The table at the n shown, and the row shown or else the grid's row.
void TForm3::AddTo(TReport& report, int gridRow)
{
    TReportPlots plots{shown_, gridRow, n_, nullptr};
    if (view_ == TView::Row) {
        plots.Row = row_;
        if (convergence_->End != TConvergence::TEnd::Budget)
            plots.Sums = convergence_;
    }
    AddPlots(report, plots, Format());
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
    if (const auto path =
            AskSavePath(this, Translated(USER_TEXT("TForm3", "Сохранить изображение")),
                        {{Translated(USER_TEXT("TForm3", "Изображение PNG (*.png)")), QStringLiteral("png")},
                         {Translated(USER_TEXT("TForm3", "Рисунок SVG (*.svg)")), QStringLiteral("svg")}},
                        DefaultFileName(Translated(USER_TEXT("TForm3", "ЛР3_график")), TWriteUpFields::Kept(),
                                        QStringLiteral("png"))))
        SaveImage(*path);
}
