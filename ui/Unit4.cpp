// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit4.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "calc/numtext.h"
#include "calc/series.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"
#include "toolkit/Workers.h"
#include "ui/SingleStory.h"
#include "ui/ExactValueText.h"
#include "ui/StepRows.h"
#include "ui/StopDerivationText.h"

namespace {

// A long sum of the other ways tells how far it has come after this long,
// every so often.
constexpr std::chrono::milliseconds kProgressAfter{300};
constexpr std::chrono::milliseconds kTellEvery{200};

// Fills the window that explains one table row's sum. Explain copies the row's x, n, S and Y into
// members, writes what single precision already gives, puts placeholders elsewhere and then asks
// two LatestWork objects for the rest. Each job works on copied values and hands back a closure,
// and only that closure writes to the grids and labels. The steps job runs twice in a row: first
// for the terms that matter, then for the same terms' sums in double and exactly. The other job
// fills the double and exact rows of the upper grid.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Why the single sum stops, or where its terms turn, in sentences.
std::string WhyText(const TSumExplained& why, int n, const TFormatSettings& fs)
{
    if (n <= 0)
        return Said({USER_TEXT("TForm3", "n = %1: ни одного слагаемого, S = 0"), {IntToStr(n)}}) + ".";
    std::vector<std::string> parts;
    if (why.LastChange > 0)
        parts.push_back(Said({USER_TEXT("TForm4", "S в одинарной точности последний раз меняется при k = %1"),
                              {GroupedIntText(why.LastChange, fs)}}));
    else
        parts.push_back(Said({USER_TEXT("TForm4", "ни одно слагаемое не меняет S")}));
    if (why.LostFromK > 0)
        parts.push_back(
            Said({USER_TEXT("TForm3", "с k = %1 каждое слагаемое меньше половины зазора одинарной точности у S"),
                  {GroupedIntText(why.LostFromK, fs)}}) +
            Said({USER_TEXT("TForm4", ", а слагаемые только убывают: дальше S не меняется")}));
    if (why.SmallestTermK > 0)
        parts.push_back(Said({USER_TEXT("TForm3", "слагаемые убывают до k = %1, затем растут"),
                              {GroupedIntText(why.SmallestTermK, fs)}}));
    if (why.NotFiniteK > 0)
        parts.push_back(
            Said({USER_TEXT("TForm4", "с k = %1 S не конечна: сумма больше наибольшего числа одинарной точности"),
                  {GroupedIntText(why.NotFiniteK, fs)}}));
    if (why.ChangesLeftOut)
        parts.push_back(Said({USER_TEXT("TForm4", "показаны первые %1 изменений S"),
                              {GroupedIntText(static_cast<long long>(TSumExplained::kChangesListed), fs)}}));
    const bool cut = why.LostFromK == 0 && why.NotFiniteK == 0 && why.Formed < n;
    if (cut)
        parts.push_back(Said(
            {USER_TEXT("TForm4", "слагаемые по одному вычислены до k = %1"), {GroupedIntText(why.Formed, fs)}}));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text.empty() ? text : text + ".";
}

// A grid's fixed texts: its header, and the first column beneath it, which
// then fits its height.
void WriteFixedCells(TStringGrid& grid, const std::vector<QString>& header, const std::vector<QString>& rows)
{
    for (std::size_t col = 0; col < header.size(); ++col)
        grid.Cells(static_cast<int>(col), 0) = header[col].toStdString();
    for (std::size_t row = 0; row < rows.size(); ++row)
        grid.Cells(0, static_cast<int>(row) + 1) = rows[row].toStdString();
    if (!rows.empty())
        grid.FitHeightToRows();
}

}  // namespace

TForm4::TForm4(TApplication* owner, QWidget* over)
    : TForm(owner, over),
      steps_(new LatestWork(this)),
      precisions_(new LatestWork(this)),
      otherWays_(new LatestWork(this)),
      summed_(std::make_shared<std::atomic<long long>>(0))
{
    setupUi(this);
    Loaded(this, {{"Button1Click", &TForm4::Button1Click}});
    tell_.setInterval(kTellEvery);
    connect(&tell_, &QTimer::timeout, this, [this] { Application->Dispatch([this] { TellOtherWays(); }); });
    WriteFixedCells(*StringGrid1,
                    {QString(), QStringLiteral("S(n)"), Translated(USER_TEXT("TForm4", "S меняется до k")),
                     QStringLiteral("Y(x)"), QStringLiteral("|Y(x) − S(n)|")},
                    {Translated(USER_TEXT("TForm4", "одинарная")), Translated(USER_TEXT("TForm4", "двойная")),
                     Translated(USER_TEXT("TForm4", "точно"))});
    WriteFixedCells(*StringGrid3,
                    {Translated(USER_TEXT("TForm4", "как сложено")), QStringLiteral("S(n)"),
                     Translated(USER_TEXT("TForm4", "S_точно(n) − S")), Translated(USER_TEXT("TForm4", "Y_точно − S")),
                     Translated(USER_TEXT("TForm4", "S меняется до k"))},
                    {Translated(USER_TEXT("TForm4", "цикл лабораторной: по порядку")),
                     Translated(USER_TEXT("TForm4", "с конца: малые слагаемые первыми")),
                     Translated(USER_TEXT("TForm4", "по порядку, с поправкой Кахана")),
                     Translated(USER_TEXT("TForm4", "попарно: половины, затем их половины")),
                     Translated(USER_TEXT("TForm4", "цикл лабораторной в двойной точности"))});
    StringGrid2->SetOnCurrentRowChange([this](int row) { ShowStep(row); });
    WriteFixedCells(*StringGrid2, TStepRows::Header(), {});
}

void TForm4::Explain(const TPlottedTable& table, int row)
{
    table_ = table;
    row_ = row;
    const auto i = static_cast<std::size_t>(row - 1);
    x_ = table.Table->X(i);
    n_ = table.Table->N;
    singleS_ = table.Table->S(i);
    singleY_ = (*table.Table)[i].Y;
    const TFormatSettings& fs = Format();
    setWindowTitle(Translated({USER_TEXT("TForm4", "Почему сумма останавливается: x = %1; n = %2"),
                               {ShortestFloatText(x_, fs), IntToStr(n_)}}));
    Say(Label1, Said({USER_TEXT("TForm4", "x = %1, n = %2: строка %3 таблицы %4"),
                      {ShortestFloatText(x_, fs), GroupedIntText(n_, fs), GroupedIntText(row, fs), table.Inputs}}));
    ShowX();
    StringGrid2->ShowRows(std::make_shared<TStepRows>(std::make_shared<TSumExplained>(), fs));
    ShowSingle();
    ShowPending();
    Say(Label6, Said({USER_TEXT("TForm4", "Вычисляются слагаемые…")}));
    singleStop_.clear(), doubleStop_.clear();
    ShowDerivation();
    why_.reset();
    story_.reset();
    NumberLine1->Clear();
    Show();
    AskForSteps();
    AskForOtherWays(AskForPrecisions());
}

void TForm4::hideEvent(QHideEvent* event)
{
    TForm::hideEvent(event);
    Application->Dispatch([this] {
        steps_->Drop(), precisions_->Drop(), otherWays_->Drop();
        tell_.stop();
    });
}

// Every digit of x, its shortest text, and how the steps that formed it
// took it away from a + (i − 1)·h.
void TForm4::ShowX()
{
    const TFormatSettings& fs = Format();
    std::string text = Said({USER_TEXT("TForm4", "x = %1 точно; кратчайшая запись, читаемая в то же число одинарной точности: %2."),
                             {ExactText(x_, fs), ShortestFloatText(x_, fs)}});
    const long long steps = row_ - 1;
    const TSeriesTable& t = *table_.Table;
    if (steps > 0) {
        const TExactValue drift = DriftFromSteps(x_, t.A, t.H, steps);
        text += "\n" + Said({USER_COUNT_TEXT("TForm4",
                                             "x получен из a %n сложениями h, каждое округлено до одинарной "
                                             "точности; от a + %1·h (точных a и h) он отстоит на %2."),
                             {GroupedIntText(steps, fs), ExactText(drift.Value, fs)},
                             steps});
        if (const float unrounded = NearestSingleOfSteps(t.A, t.H, steps); unrounded != x_)
            text += " " + Said({USER_TEXT("TForm4", "Без этих округлений x был бы %1."), {ShortestFloatText(unrounded, fs)}});
    } else {
        text += "\n" + Said({USER_TEXT("TForm4", "Это первая строка: x = a.")});
    }
    Say(Label2, text);
}

// The terms, the derivation and the exact split of the gap: with the
// exact sum past 4 096 terms from its tail, some milliseconds.
void TForm4::AskForSteps()
{
    const float x = x_, Y = singleY_, S = singleS_;
    const int n = n_;
    steps_->Ask([this, x, n, Y, S](const std::function<bool()>& overtaken) -> LatestWork::Finish {
        const std::function<void()> tick = LatestWork::Tick(overtaken);
        auto story = std::make_shared<const TSingleStory>(TellSingle(x, n, Y, S, &tick));
        return [this, story] {
            story_ = story;
            ShowSteps(*story);
            ShowExact(*story);
        };
    });
}

// The same k's sums in double and exactly: some thousands of terms, or a
// million where |x| > 1.
void TForm4::AskForStepSums(std::shared_ptr<const TSumExplained> why)
{
    const float x = x_;
    steps_->Ask([this, x, why](const std::function<bool()>&) -> LatestWork::Finish {
        auto sums = std::make_shared<const TStepSums>(StepSums(x, *why));
        return [this, why, sums] {
            // ShowRows puts a new set of rows in the grid, so the selection, whether made by
            // ShowSteps or by the user while waiting, is read before and restored after. Row 0 is
            // the heading and is not reselected.
            const int current = StringGrid2->CurrentRow();
            StringGrid2->ShowRows(std::make_shared<TStepRows>(why, Format(), sums));
            if (current > 0)
                StringGrid2->SelectRow(current);
        };
    });
}

// The double sum and the exact distances; what lives while their job does
// (run, waiting or dropped).
std::weak_ptr<const void> TForm4::AskForPrecisions()
{
    const float x = x_, S = singleS_;
    const int n = n_;
    auto job = std::make_shared<int>();
    precisions_->Ask([this, x, n, S, job](const std::function<bool()>& overtaken) -> LatestWork::Finish {
        const std::function<void()> tick = LatestWork::Tick(overtaken);
        TPrecisions p;
        p.Double = SumInDouble(x, n, kDoubleTermsAtMost, &tick, WindowWorkers());
        if (p.Double.Final)
            p.DoubleStop = DeriveStop(x, p.Double.S, TPrecision::Double, std::fabs(x) > 1 ? SmallestTermK(x) : 0);
        std::vector<double> sums = {S};
        if (p.Double.Final)
            sums.push_back(p.Double.S);
        p.Distances = DistancesFromExact(x, n, sums);
        return [this, p] { ShowPrecisions(p); };
    });
    return job;
}

void TForm4::ShowSteps(const TSingleStory& story)
{
    const std::shared_ptr<const TSumExplained>& why = story.Why;
    StringGrid1->Cells(2, 1) = n_ > 0 ? GroupedIntText(why->LastChange, Format()) : "—";
    StringGrid3->Cells(4, 1) = StringGrid1->Cell(2, 1);
    why_ = why;
    StringGrid2->ShowRows(std::make_shared<TStepRows>(why, Format()));
    Say(Label6, WhyText(*why, n_, Format()));
    if (n_ > 0)
        singleStop_ = StopText(story, Format());
    ShowDerivation();
    AskForStepSums(why);
    // The first term lost for good, where there is one, is in view, in
    // the grid as high as the words beneath leave it.
    layout()->activate();
    if (why->LostFromK > 0)
        StringGrid2->SelectRow(static_cast<int>(why->Steps.size()));
    ShowStep(StringGrid2->CurrentRow() > 0 ? StringGrid2->CurrentRow() : static_cast<int>(why->Steps.size()));
}

// The table's own row, as the table formed it.
void TForm4::ShowSingle()
{
    const TFormatSettings& fs = Format();
    StringGrid1->Cells(1, 1) = ShortestFloatText(singleS_, fs);
    // Filled by ShowSteps, since the last change is known only once the terms have been gone
    // through.
    StringGrid1->Cells(2, 1) = "…";
    StringGrid1->Cells(3, 1) = ShortestFloatText(singleY_, fs);
    StringGrid1->Cells(4, 1) = ShortestDoubleText(Gap(singleY_, singleS_), fs);
}

void TForm4::ShowPending()
{
    for (int row : {2, 3})
        for (int col = 1; col < 5; ++col)
            StringGrid1->Cells(col, row) = "…";
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col < 5; ++col)
            StringGrid3->Cells(col, row) = "…";
    Say(Label4, Said({USER_TEXT("TForm4", "Вычисляется точное значение…")}));
}

void TForm4::ShowPrecisions(const TPrecisions& p)
{
    const TFormatSettings& fs = Format();
    const double yDouble = EvaluateYInDouble(x_);
    std::string sumDouble = ShortestDoubleText(p.Double.S, fs);
    if (!p.Double.Final)
        sumDouble = Said({USER_TEXT("TForm4", "%1 при k = %2"), {sumDouble, GroupedIntText(p.Double.Formed, fs)}});
    StringGrid1->Cells(1, 2) = sumDouble;
    StringGrid1->Cells(2, 2) = GroupedIntText(p.Double.LastChange, fs);
    StringGrid1->Cells(3, 2) = ShortestDoubleText(yDouble, fs);
    StringGrid1->Cells(4, 2) = ShortestDoubleText(std::fabs(yDouble - p.Double.S), fs);
    ShowLoops(p);
    if (n_ > 0 && p.Double.Final && x_ != 0)
        doubleStop_ = StopDerivationText(
            x_, p.DoubleStop,
            {TPrecision::Double, p.Double.S, n_, p.Double.LastChange, std::fabs(x_) > 1 ? SmallestTermK(x_) : 0}, fs);
    ShowDerivation();
}

// The exact row of the precisions, and the table's gap in its three parts.
void TForm4::ShowExact(const TSingleStory& story)
{
    const TFormatSettings& fs = Format();
    const TGapSplit& exact = story.Exact;
    StringGrid1->Cells(1, 3) = ExactCellText(exact.Sum, fs);
    StringGrid1->Cells(2, 3) = "—";
    StringGrid1->Cells(3, 3) = ExactCellText(exact.Y, fs);
    StringGrid1->Cells(4, 3) = ExactCellText(Size(exact.Truncation), fs);
    Say(Label4, BudgetText(story, fs));
}

// The same terms backward, with Kahan's compensation and pairwise, on a
// worker of their own: at the largest n some 45 s, told as they go. They
// start once the precisions' job is gone: on a machine of few cores the
// precisions, a fraction of a second, would otherwise share the cores
// with sums that take up to a minute.
void TForm4::AskForOtherWays(std::weak_ptr<const void> precisions)
{
    const float x = x_;
    const int n = n_;
    summed_ = std::make_shared<std::atomic<long long>>(0);  // a dropped job's last count reaches no other
    otherStart_ = std::chrono::steady_clock::now();
    tell_.start();
    otherWays_->Ask([this, x, n, summed = summed_,
                     precisions](const std::function<bool()>& overtaken) -> LatestWork::Finish {
        while (!precisions.expired() && !overtaken())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const TSummedTick tick = [&overtaken, &summed](long long done) {
            summed->store(done);
            if (overtaken())
                throw LatestWork::TOvertaken{};
        };
        TOtherWays other{SumOtherWays(x, n, &tick), {}};
        other.Distances = DistancesFromExact(x, n, {other.Sums.Backward, other.Sums.Kahan, other.Sums.Pairwise});
        return [this, other] { ShowOtherWays(other); };
    });
}

// After a moment, how many of the 3n terms the other ways have summed, and Стоп.
void TForm4::TellOtherWays()
{
    const TFormatSettings& fs = Format();
    if (!otherWays_->Busy()) {
        tell_.stop();
        Label10->hide(), Button1->hide();
        return;
    }
    if (std::chrono::steady_clock::now() - otherStart_ < kProgressAfter)
        return;
    Say(Label10, Said({USER_TEXT("TForm4", "Другие способы: сложено %1 слагаемых из %2…"),
                       {GroupedIntText(summed_->load(), fs), GroupedIntText(3LL * std::max(n_, 0), fs)}}));
    Label10->show(), Button1->show();
}

void TForm4::Button1Click()
{
    otherWays_->Drop();
    tell_.stop();
    Label10->hide(), Button1->hide();
    const std::string stopped = Said({USER_TEXT("TForm4", "остановлено")});
    for (int row = 2; row <= 4; ++row)
        for (int col = 1; col < 5; ++col)
            StringGrid3->Cells(col, row) = col == 1 ? stopped : "—";
}

// Rows 2 to 4: each way's S and its distances from the exact sum and Y.
void TForm4::ShowOtherWays(const TOtherWays& other)
{
    const TFormatSettings& fs = Format();
    const float sums[] = {other.Sums.Backward, other.Sums.Kahan, other.Sums.Pairwise};
    const std::string lastChanges[] = {"—", GroupedIntText(other.Sums.KahanLastChange, fs), "—"};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        StringGrid3->Cells(1, i + 2) = ShortestFloatText(sums[at], fs);
        StringGrid3->Cells(2, i + 2) = ExactCellText(other.Distances[at].FromSum, fs);
        StringGrid3->Cells(3, i + 2) = ExactCellText(other.Distances[at].FromY, fs);
        StringGrid3->Cells(4, i + 2) = lastChanges[at];
    }
    TellOtherWays();
}

// Rows 1 and 5: the lab's loop and the same loop in double.
void TForm4::ShowLoops(const TPrecisions& p)
{
    const TFormatSettings& fs = Format();
    const std::string sums[] = {ShortestFloatText(singleS_, fs),
                                p.Double.Final ? ShortestDoubleText(p.Double.S, fs) : StringGrid1->Cell(1, 2)};
    const std::string lastChanges[] = {StringGrid1->Cell(2, 1), GroupedIntText(p.Double.LastChange, fs)};
    for (std::size_t i = 0; i < 2; ++i) {
        const int row = i == 0 ? 1 : 5;
        const bool measured = i < p.Distances.size();
        StringGrid3->Cells(1, row) = sums[i];
        StringGrid3->Cells(2, row) = measured ? ExactCellText(p.Distances[i].FromSum, fs) : "—";
        StringGrid3->Cells(3, row) = measured ? ExactCellText(p.Distances[i].FromY, fs) : "—";
        StringGrid3->Cells(4, row) = lastChanges[i];
    }
}

// The step of grid row `row` on the number line.
void TForm4::ShowStep(int row)
{
    if (why_ != nullptr && row >= 1 && row <= static_cast<int>(why_->Steps.size()))
        NumberLine1->ShowStep(why_->Steps[static_cast<std::size_t>(row - 1)], Format());
}

// The single stop's derivation, and the double's beneath it once it is known.
void TForm4::ShowDerivation()
{
    if (n_ <= 0) {
        Say(Label8, Said({USER_TEXT("TForm3", "n = %1: ни одного слагаемого, S = 0"), {IntToStr(n_)}}) + ".");
        return;
    }
    std::string text = singleStop_.empty() ? Said({USER_TEXT("TForm4", "Вычисляются слагаемые…")}) : singleStop_;
    if (!doubleStop_.empty())
        text += "\n" + Said({USER_TEXT("TForm4", "В двойной точности: %1"), {doubleStop_}});
    Say(Label8, text);
}

// A label's text is also what a screen reader reads as it changes.
void TForm4::Say(QLabel* label, const std::string& text)
{
    label->setText(Text(text));
    label->setAccessibleName(Text(text));
}
