// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "toolkit/GridRows.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/TApplication.h"
#include "toolkit/TBusyCursor.h"
#include "toolkit/Translations.h"
#include "toolkit/Workers.h"

TForm2* Form2 = nullptr;

namespace {

// The table's rows as the grid shows them, in the window's number settings.
class TTableRows : public TGridRows {
public:
    TTableRows(std::shared_ptr<const TSeriesTable> table, const TFormatSettings& fs)
        : table_(std::move(table)), fs_(fs)
    {
    }
    int Count() const override { return static_cast<int>(table_->Size()); }
    std::string Text(int col, int row) const override { return table_->Text(col, static_cast<std::size_t>(row), fs_); }
    std::vector<std::string> WidestTexts(int col) const override
    {
        std::vector<std::string> texts;
        for (const double value : table_->Widest(col).Candidates())
            texts.push_back(ColumnText(static_cast<std::size_t>(col), value, fs_));
        return texts;
    }

private:
    const std::shared_ptr<const TSeriesTable> table_;
    const TFormatSettings fs_;
};

constexpr std::chrono::milliseconds kTellEvery{50};       // the window answers at least this often
constexpr std::chrono::milliseconds kProgressAfter{500};  // before, the busy cursor is enough
// Bytes a row takes at most while it is shown: its values, and the room Qt's
// view is given for its record (see TStringGrid::ShowRows).
constexpr unsigned long long kBytesPerRow = sizeof(TRowValues) + 64;

// Refuses, before any work, a table that the memory cannot hold.
void FitsInMemory(std::size_t rows)
{
    const unsigned long long needed = rows * kBytesPerRow, available = AvailableMemory();
    if (needed <= available)
        return;
    constexpr unsigned long long kMiB = 1 << 20;
    throw Exception(TMessage{USER_COUNT_TEXT("TForm2", "Недостаточно памяти для таблицы из %n строк: ей нужно около "
                                                       "%1 МБ, а доступно %2 МБ. Увеличьте шаг h или сузьте отрезок [a; b]."),
                             {GroupedIntText(static_cast<long long>((needed + kMiB - 1) / kMiB)),
                              GroupedIntText(static_cast<long long>(available / kMiB))},
                             static_cast<long long>(rows)});
}

// "Строк: 12 345 из 9 456 692", the terms so far, and the time left once
// the rows done tell it.
std::string ProgressText(const TFormingProgress& p, double seconds)
{
    QString text = Translated({USER_TEXT("TForm2", "Строк: %1 из %2"),
                               {GroupedIntText(static_cast<long long>(p.RowsDone)),
                                GroupedIntText(static_cast<long long>(p.Rows))}}) +
                   QLatin1Char('\n') + Translated({USER_TEXT("TForm2", "Слагаемых: %1"), {GroupedIntText(p.TermsDone)}});
    if (p.RowsDone > 0 && p.RowsDone * 100 >= p.Rows && seconds >= 1) {
        const double left = seconds * static_cast<double>(p.Rows - p.RowsDone) / static_cast<double>(p.RowsDone);
        text += QLatin1Char('\n') +
                Translated({USER_TEXT("TForm2", "Осталось около %1 с"),
                            {GroupedIntText(static_cast<long long>(std::ceil(left)))}});
    }
    return text.toStdString();
}

}  // namespace

TForm2::TForm2(TApplication* owner) : TForm(owner)
{
    setupUi(this);
    Loaded(this, {{"FormCreate", &TForm2::FormCreate},
                  {"Button1Click", &TForm2::Button1Click},
                  {"Button2Click", &TForm2::Button2Click},
                  {"Button3Click", &TForm2::Button3Click}});
    StringGrid1->AddTableAction(Translated(USER_TEXT("TForm2", "График…")), QKeySequence(Qt::CTRL | Qt::Key_G),
                                [this] { OpenPlot(); });
    StringGrid1->AddTableAction(Translated(USER_TEXT("TForm2", "Сходимость в строке…")), QKeySequence(Qt::CTRL | Qt::Key_K),
                                [this] { OpenConvergence(std::max(StringGrid1->CurrentRow(), 1)); });
    StringGrid1->SetOnRowDoubleClick([this](int row) { OpenConvergence(row); });
}

void TForm2::FormCreate()
{
    StringGrid1->Cells(0, 0) = "      x";
    StringGrid1->Cells(1, 0) = "     Y(x)";
    StringGrid1->Cells(2, 0) = "     S(x)";
    StringGrid1->Cells(3, 0) = " | Y(x)-S(x) |";
}

// The inputs are read and the table is formed before the grid is touched,
// so a bad input, a table too large for the memory or a stopped one leaves
// it as it was. A range that holds no x shows one empty row, none of an
// earlier table.
void TForm2::Button1Click()
{
    const TFormatSettings& fs = Format();
    const float a = Edit3->ReadSingle(fs);
    const float b = Edit1->ReadSingle(fs);
    const float h = Edit2->ReadSingle(fs);
    const int n = Edit4->ReadInt(fs);

    std::shared_ptr<const TSeriesTable> table;
    {
        TBusyCursor busy;
        workStart_ = lastTold_ = std::chrono::steady_clock::now();
        stopAsked_ = closeAsked_ = false;
        SetWorking(true);
        try {
            table = FormSeriesTable(a, b, h, n, fs, WindowWorkers(),
                                    [&](const TFormingProgress& progress) { Waiting(progress, busy); }, FitsInMemory);
        } catch (const TStoppedByUser&) {
        } catch (...) {
            SetWorking(false);
            throw;
        }
        SetWorking(false);
    }
    if (closeAsked_)
        return Close();
    if (table == nullptr)
        return;  // stopped
    StringGrid1->ShowRows(std::make_shared<TTableRows>(table, fs));
    if (table->Empty())
        StringGrid1->SetRowCount(2);
    table_ = {"a = " + Edit3->Text() + "; b = " + Edit1->Text() + "; h = " + Edit2->Text() + "; n = " + Edit4->Text(),
              std::move(table)};
    if (plot_ != nullptr)
        plot_->Follow(table_);
}

// Called on this thread while the table is formed: the busy cursor for a
// moment, then the progress and "Стоп", and the window answers meanwhile.
void TForm2::Waiting(const TFormingProgress& progress, TBusyCursor& busy)
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (now - lastTold_ < kTellEvery)
        return busy.Waiting();
    lastTold_ = now;
    if (!progressShown_ && now - workStart_ >= kProgressAfter) {
        busy.Done();
        ShowProgress(true);
    }
    if (progressShown_)
        Label7->SetCaption(ProgressText(progress, duration<double>(now - workStart_).count()));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (stopAsked_)
        throw TStoppedByUser{};
}

// The inputs and "Вычислить" rest while the work runs, so that the events
// the waiting lets in start nothing new; Esc stops it. (A short click ends
// before any event runs: nothing flickers.)
void TForm2::SetWorking(bool working)
{
    working_ = working;
    if (working)
        focusBefore_ = focusWidget();  // a disabled box gives its focus away
    for (QWidget* input : std::initializer_list<QWidget*>{Edit3, Edit1, Edit2, Edit4, Button1})
        input->setEnabled(!working);
    SetCancelButton(working ? Button3 : Button2);
    if (working)
        return;
    ShowProgress(false);
    if (focusBefore_ != nullptr)
        focusBefore_->setFocus();
}

void TForm2::ShowProgress(bool shown)
{
    progressShown_ = shown;
    Button3->setVisible(shown);
    Label7->setVisible(shown);
    if (shown)
        Button3->setFocus();
    else
        Label7->SetCaption("");
}

void TForm2::Button3Click()
{
    stopAsked_ = true;
}

// A close asked for while a table is formed stops it; the window closes
// once the work has ended.
void TForm2::closeEvent(QCloseEvent* event)
{
    bool working = false;
    Application->Dispatch([&] {
        working = working_;
        if (working)
            stopAsked_ = closeAsked_ = true;
    });
    if (!working)
        return TForm::closeEvent(event);
    event->ignore();
}

TForm3& TForm2::Plot()
{
    if (plot_ == nullptr) {
        plot_ = new TForm3(Owner(), this);
        plot_->SetOnPick([this](int row) { StringGrid1->SelectRow(row); });
    }
    return *plot_;
}

// The menu items are enabled only while the grid shows rows, and the rows
// it shows are the ones table_ holds.
void TForm2::OpenPlot()
{
    if (table_.Table == nullptr || table_.Table->Empty())
        return;
    Plot().ShowTable(table_);
}

void TForm2::OpenConvergence(int row)
{
    if (table_.Table == nullptr || row < 1 || row > static_cast<int>(table_.Table->Size()))
        return;
    Plot().ShowConvergence(table_, row);
}

TMessage TForm2::OutOfMemoryMessage() const
{
    return {USER_TEXT("TForm2", "Недостаточно памяти для этой операции: закройте другие программы или уменьшите таблицу "
                                "(увеличьте шаг h или сузьте отрезок [a; b]).")};
}

void TForm2::Button2Click()
{
    Close();
}
