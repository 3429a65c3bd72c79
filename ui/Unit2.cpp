// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "calc/table_check.h"
#include "toolkit/GridRows.h"
#include "toolkit/Locale.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/TApplication.h"
#include "toolkit/TBusyCursor.h"
#include "toolkit/Translations.h"
#include "toolkit/GuardedAction.h"
#include "toolkit/OpenDialog.h"
#include "toolkit/PdfInfo.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/Utf8Text.h"
#include "toolkit/Workers.h"
#include "ui/About.h"
#include "ui/ReportPlots.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/WriteUp.h"
#include "ui/WriteUpFields.h"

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
    std::string FullText(int col, int row) const override
    {
        return table_->FullText(col, static_cast<std::size_t>(row), fs_);
    }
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

// A report carries a copy of its table up to this many rows (some 6 MB),
// under this name, for the teacher's check.
constexpr std::size_t kRowsAttached = 200000;
const QString kAttachedTable = QStringLiteral("table.csv");

constexpr std::chrono::milliseconds kTellEvery{50};       // the progress is told this often
constexpr std::chrono::milliseconds kProgressAfter{500};  // before, the busy cursor is enough
// Bytes a row takes at most while it is shown: its values, and Qt's record of it.
constexpr unsigned long long kBytesPerRow = TSeriesTable::kBytesPerRow + TStringGrid::kViewBytesPerRow;

// Refuses, before any work, a table that the memory cannot hold.
void FitsInMemory(std::size_t rows, const TFormatSettings& fs)
{
    const unsigned long long needed = rows * kBytesPerRow, available = AvailableMemory();
    if (needed <= available)
        return;
    constexpr unsigned long long kMiB = 1 << 20;
    throw Exception(TMessage{USER_COUNT_TEXT("TForm2",
                                             "Недостаточно памяти для таблицы из %n строк: ей нужно около "
                                             "%1 МБ, а доступно %2 МБ. Увеличьте шаг h или сузьте отрезок [a; b]."),
                             {GroupedIntText(static_cast<long long>((needed + kMiB - 1) / kMiB), fs),
                              GroupedIntText(static_cast<long long>(available / kMiB), fs)},
                             static_cast<long long>(rows)});
}

// "Строк: 12 345 из 9 456 692", the terms so far, and the time left once
// the rows done tell it.
std::string ProgressText(const TFormingProgress& p, double seconds, const TFormatSettings& fs)
{
    QString text = Translated({USER_TEXT("TForm2", "Строк: %1 из %2"),
                               {GroupedIntText(static_cast<long long>(p.RowsDone), fs),
                                GroupedIntText(static_cast<long long>(p.Rows), fs)}}) +
                   QLatin1Char('\n') +
                   Translated({USER_TEXT("TForm2", "Слагаемых: %1"), {GroupedIntText(p.TermsDone, fs)}});
    if (p.RowsDone > 0 && p.RowsDone * 100 >= p.Rows && seconds >= 1) {
        const double left = seconds * static_cast<double>(p.Rows - p.RowsDone) / static_cast<double>(p.RowsDone);
        text += QLatin1Char('\n') + Translated({USER_TEXT("TForm2", "Осталось около %1 с"),
                                                {GroupedIntText(static_cast<long long>(std::ceil(left)), fs)}});
    }
    return text.toStdString();
}

}  // namespace

TForm2::TForm2(TApplication* owner)
    : TForm(owner), progress_(std::make_shared<TProgressBoard>()), work_(std::make_unique<LatestWork>())
{
    setupUi(this);
    tell_.setInterval(kTellEvery);
    connect(&tell_, &QTimer::timeout, this, [this] { Application->Dispatch([this] { Tell(); }); });
    Loaded(this, {{"FormCreate", &TForm2::FormCreate},
                  {"Button1Click", &TForm2::Button1Click},
                  {"Button2Click", &TForm2::Button2Click},
                  {"Button3Click", &TForm2::Button3Click}});
    const std::vector<QAction*> views = {
        StringGrid1->AddTableAction(Translated(USER_TEXT("TForm2", "График…")), QKeySequence(Qt::CTRL | Qt::Key_G),
                                    [this] { OpenPlot(); }),
        StringGrid1->AddTableAction(Translated(USER_TEXT("TForm2", "Сходимость в строке…")),
                                    QKeySequence(Qt::CTRL | Qt::Key_K),
                                    [this] { OpenConvergence(std::max(StringGrid1->CurrentRow(), 1)); }),
        StringGrid1->AddTableAction(Translated(USER_TEXT("TForm2", "Почему сумма останавливается…")),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
                                    [this] { Explain(std::max(StringGrid1->CurrentRow(), 1)); })};
    StringGrid1->SetOnRowDoubleClick([this](int row) { OpenConvergence(row); });
    StringGrid1->SetCsvFileName([] {
        return DefaultFileName(Translated(USER_TEXT("TForm2", "ЛР3_таблица")), TWriteUpFields::Kept(),
                               QStringLiteral("csv"));
    });
    std::vector<QAction*> saves = StringGrid1->GridActions();
    for (const TAction& action : ReportActions())
        saves.push_back(StringGrid1->AddTableAction(action.Text, action.Keys, action.Run));
    AddMenus(saves, views);
}

// The grid's actions where a desktop user looks for them, with their
// shortcuts: the table's copy and saves, and its views. The grid's
// context menu keeps them all.
void TForm2::AddMenus(const std::vector<QAction*>& saves, const std::vector<QAction*>& views)
{
    QMenu* table = MenuBar()->addMenu(Translated(USER_TEXT("TForm2", "&Таблица")));
    for (QAction* action : saves) {
        if (action == saves[3])  // the saves of the whole table after copying a part
            table->addSeparator();
        table->addAction(action);
    }
    // Neither needs rows shown: the write-up's fields, and the teacher's
    // check, which needs only the inputs typed.
    AddGuardedAction(table, Translated(USER_TEXT("TForm2", "Титульный лист и выводы…")), QKeySequence(),
                     [this] { AskWriteUpFields(); });
    table->addSeparator();
    AddGuardedAction(table, Translated(USER_TEXT("TForm2", "Проверить таблицу студента…")), QKeySequence(),
                     [this] { AskAndCheckTable(); });
    QMenu* view = MenuBar()->addMenu(Translated(USER_TEXT("TForm2", "&Вид")));
    for (QAction* action : views)
        view->addAction(action);
    QMenu* help = MenuBar()->addMenu(Translated(USER_TEXT("TForm2", "&Справка")));
    AddGuardedAction(help, Translated(USER_TEXT("TForm2", "О программе…")), QKeySequence(),
                     [this] { ShowAbout(this); });
}

// The report's actions: in the grid's menu, enabled while it has rows,
// and in the plot window's.
std::vector<TForm2::TAction> TForm2::ReportActions()
{
    return {{Translated(USER_TEXT("TForm2", "Отчёт в PDF…")), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
             [this] { AskAndSaveReport(); }},
            {Translated(USER_TEXT("TForm2", "Печать отчёта…")), QKeySequence::Print, [this] { PrintReport(); }}};
}

void TForm2::FormCreate()
{
    StringGrid1->Cells(0, 0) = "      x";
    StringGrid1->Cells(1, 0) = "     Y(x)";
    StringGrid1->Cells(2, 0) = "     S(x)";
    StringGrid1->Cells(3, 0) = " | Y(x)-S(x) |";
}

// How far the worker has come, as the window reads it while it waits.
struct TProgressBoard {
    std::atomic<std::size_t> Rows{0}, RowsDone{0};
    std::atomic<long long> TermsDone{0};

    void Store(const TFormingProgress& p)
    {
        Rows = p.Rows;
        RowsDone = p.RowsDone;
        TermsDone = p.TermsDone;
    }
    TFormingProgress Load() const { return {Rows.load(), RowsDone.load(), TermsDone.load()}; }
};

// The inputs are read here, and the table is formed on a worker while the
// window answers as usual; the grid is touched only when the table has
// been formed whole, so a bad input, a table too large for the memory or a
// stopped one leaves it as it was. A click while a table is formed (before
// the inputs rest) forms the newer one instead.
void TForm2::Button1Click()
{
    const TFormatSettings& fs = Format();
    const float a = Edit3->ReadSingle(fs);
    const float b = Edit1->ReadSingle(fs);
    const float h = Edit2->ReadSingle(fs);
    const int n = Edit4->ReadInt(fs);
    std::string inputs =
        "a = " + Edit3->Text() + "; b = " + Edit1->Text() + "; h = " + Edit2->Text() + "; n = " + Edit4->Text();

    StartWork();
    work_->Ask([this, a, b, h, n, fs, inputs = std::move(inputs),
                progress = progress_](const std::function<bool()>& overtaken) mutable -> LatestWork::Finish {
        const std::function<void()> tick = LatestWork::Tick(overtaken);
        std::shared_ptr<const TSeriesTable> table;
        try {
            table = FormSeriesTable(
                a, b, h, n, fs, WindowWorkers(),
                [&](const TFormingProgress& p) {
                    progress->Store(p);
                    tick();
                },
                [this, &fs](std::size_t rows) {
                    FitsInMemory(rows, fs);
                    PrepareGrid(static_cast<int>(rows));
                });
        } catch (const LatestWork::TOvertaken&) {
            throw;  // a newer click, or Стоп: nothing arrives
        } catch (...) {
            return [this, error = std::current_exception()] {
                EndWork();
                StringGrid1->DropPreparedRows();
                std::rethrow_exception(error);
            };
        }
        return [this, table = std::move(table), inputs = std::move(inputs)] {
            EndWork();
            Take(table, inputs);
        };
    });
}

// From the worker, as the table starts to form: the grid forms its record
// of the rows meanwhile, on the window's thread, which waits anyway (unless
// the work has been stopped since).
void TForm2::PrepareGrid(int rows)
{
    QMetaObject::invokeMethod(
        this,
        [this, rows] {
            Application->Dispatch([this, rows] {
                if (busy_)
                    StringGrid1->PrepareRows(rows);
            });
        },
        Qt::QueuedConnection);
}

// A range that holds no x shows one empty row, none of an earlier table,
// and says so under the buttons.
void TForm2::Take(std::shared_ptr<const TSeriesTable> table, std::string inputs)
{
    StringGrid1->ShowRows(std::make_shared<TTableRows>(table, Format()));
    if (table->Empty()) {
        StringGrid1->SetRowCount(2);
        TellOutcome(Translated({USER_COUNT_TEXT("TForm2", "%n строк"), {}, 0}).toStdString());
    }
    table_ = {std::move(inputs), std::move(table)};
    if (plot_ != nullptr)
        plot_->Follow(table_);
    if (explain_ != nullptr && explain_->isVisible()) {  // the same row of the new table, if it has one
        const int row = explain_->Row();
        if (table_.Table->Empty() || row > static_cast<int>(table_.Table->Size()))
            explain_->Close();
        else
            explain_->Explain(table_, row);
    }
}

// Esc stops the work at once; the busy cursor, the resting inputs and the
// progress follow as time passes, so that a short table shows none of them
// (it arrives before the first tell).
void TForm2::StartWork()
{
    workStart_ = std::chrono::steady_clock::now();
    if (!busy_)
        busy_.emplace();
    progress_->Store({});
    TellOutcome("");
    SetCancelButton(Button3);
    tell_.start();
}

void TForm2::Tell()
{
    using namespace std::chrono;
    const auto elapsed = steady_clock::now() - workStart_;
    RestInputs(true);
    if (!progressShown_ && elapsed >= kProgressAfter) {
        busy_->Done();
        ShowProgress(true);
    }
    busy_->Waiting();
    if (progressShown_)
        Label7->SetCaption(ProgressText(progress_->Load(), duration<double>(elapsed).count(), Format()));
}

void TForm2::EndWork()
{
    tell_.stop();
    busy_.reset();
    SetCancelButton(Button2);
    ShowProgress(false);
    RestInputs(false);
}

// The inputs and "Вычислить" rest while the work runs.
void TForm2::RestInputs(bool resting)
{
    if (resting == inputsResting_)
        return;
    inputsResting_ = resting;
    if (resting)
        focusBefore_ = focusWidget();  // a disabled box gives its focus away
    for (QWidget* input : std::initializer_list<QWidget*>{Edit3, Edit1, Edit2, Edit4, Button1})
        input->setEnabled(!resting);
    if (!resting && focusBefore_ != nullptr)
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

// What the last click came to, where the progress was, when the grid
// alone does not show it; none hides the line.
void TForm2::TellOutcome(const std::string& text)
{
    Label7->SetCaption(text);
    Label7->setVisible(!text.empty());
}

void TForm2::StopWork()
{
    work_->Drop();
    EndWork();
    StringGrid1->DropPreparedRows();
}

void TForm2::Button3Click()
{
    StopWork();
    TellOutcome(Translated(USER_TEXT("TForm2", "Остановлено: таблица не изменилась.")).toStdString());
}

// Closing the window while a table is formed stops the work, and closes it.
void TForm2::closeEvent(QCloseEvent* event)
{
    Application->Dispatch([&] {
        if (Working())
            StopWork();
    });
    TForm::closeEvent(event);
}

TForm3& TForm2::Plot()
{
    if (plot_ == nullptr) {
        plot_ = new TForm3(Owner(), this);
        plot_->SetOnPick([this](int row) { StringGrid1->SelectRow(row); });
        // The row the plot window shows, or else the grid's.
        AddGuardedAction(plot_, Translated(USER_TEXT("TForm2", "Почему сумма останавливается…")),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), [this] {
                             const int shown = plot_->ShownRow();
                             Explain(shown > 0 ? shown : std::max(StringGrid1->CurrentRow(), 1));
                         });
        for (const TAction& action : ReportActions())
            AddGuardedAction(plot_, action.Text, action.Keys, action.Run);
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

void TForm2::Explain(int row)
{
    if (table_.Table == nullptr || row < 1 || row > static_cast<int>(table_.Table->Size()))
        return;
    if (explain_ == nullptr)
        explain_ = new TForm4(Owner(), this);
    explain_->Explain(table_, row);
}

// The write-up a student hands in: the title page, the tasks, Task 1's
// calculations, Task 3's table and charts, one row explained, and the
// conclusions.
TReport TForm2::Report()
{
    TReport report;
    const TWriteUpFields fields = TWriteUpFields::Kept();
    const QString title = Translated({USER_TEXT("TForm2", "%1, версия %2: отчёт"), {Application->Title.toStdString(), LAB3_VERSION}});
    report.SetMetadata(WriteUpMetadata(title, fields, table_.Inputs));
    // The table in the file, for the teacher's check of the report.
    if (table_.Table != nullptr && table_.Table->Size() <= kRowsAttached)
        report.Attach(kAttachedTable, StringGrid1->Csv(), QStringLiteral("text/csv"));
    AddTitlePage(report, fields, LocaleOfTexts(Application->Translations().Language(), QLocale()));
    AddTaskStatement(report, Format());
    AddBranchCalculations(report, Form1 != nullptr ? Form1->Calculations() : std::vector<TForm1::TCalculation>{});
    AddSeriesPart(report);
    AddConclusions(report, fields.Conclusions);
    return report;
}

// Task 3: the inputs, the table, its charts and the row explained.
void TForm2::AddSeriesPart(TReport& report)
{
    report.AddHeading(Translated(USER_TEXT("TForm2", "Задача 3: таблица")));
    const std::size_t rows = table_.Table != nullptr ? table_.Table->Size() : 0;
    report.AddParagraph(Translated({USER_COUNT_TEXT("TForm2",
                                                    "%1. Таблица: %n строк. В окне x показан с одним десятичным "
                                                    "знаком; здесь — кратчайшей записью своего числа "
                                                    "одинарной точности, чтобы соседние строки читались "
                                                    "различными."),
                                    {NamesWithValues(FromUtf8(table_.Inputs)).toStdString()},
                                    static_cast<long long>(rows)}));
    std::vector<QString> header;
    for (int col = 0; col < StringGrid1->ColCount(); ++col)
        header.push_back(FromUtf8(StringGrid1->Cell(col, 0)).trimmed());
    report.AddTable(header, rows, [grid = StringGrid1, table = table_.Table, fs = Format()](std::size_t row) {
        std::vector<QString> cells{FromUtf8(ShortestFloatText(table->X(row), fs))};
        for (int col = 1; col < grid->ColCount(); ++col)
            cells.push_back(FromUtf8(grid->Cell(col, static_cast<int>(row) + 1)));
        return cells;
    });
    if (rows == 0)
        return;  // no plot to draw, no row to explain
    const int row = ExplainedRow();
    if (plot_ != nullptr && plot_->isVisible())
        plot_->AddTo(report, row);
    else
        AddPlots(report, {table_.Table, row, table_.Table->N, nullptr}, Format());
    // The explanation's own story where it shows this row and has formed it.
    if (explain_ != nullptr && explain_->Explains(table_) && explain_->Row() == row && explain_->Story() != nullptr)
        return AddRowStory(report, *explain_->Story(), row, Format());
    const auto i = static_cast<std::size_t>(row - 1);
    const TSeriesTable& t = *table_.Table;
    AddRowStory(report, TellSingle(t.X(i), t.N, t[i].Y, t.S(i)), row, Format());
}

// The row the explanation window shows, else the grid's current row.
int TForm2::ExplainedRow() const
{
    const int rows = table_.Table != nullptr ? static_cast<int>(table_.Table->Size()) : 0;
    if (explain_ != nullptr && explain_->Explains(table_) && explain_->Row() <= rows)
        return explain_->Row();
    return std::clamp(StringGrid1->CurrentRow(), 1, std::max(rows, 1));
}

void TForm2::AskAndSaveReport()
{
    if (const auto path = AskSavePath(
            this, Translated(USER_TEXT("TForm2", "Сохранить отчёт")),
            {{Translated(USER_TEXT("TForm2", "Документ PDF (*.pdf)")), QStringLiteral("pdf")}},
            DefaultFileName(Translated(USER_TEXT("TForm2", "ЛР3")), TWriteUpFields::Kept(), QStringLiteral("pdf"))))
        Report().SavePdf(*path);
}

// The student's file against the table this window shows, formed from
// the inputs typed here: the teacher types the student's inputs first.
void TForm2::AskAndCheckTable()
{
    if (table_.Table == nullptr)
        throw Exception(TMessage{USER_TEXT("TForm2",
                                           "Сначала вычислите таблицу с входными данными студента: файл "
                                           "сравнивается с ней.")});
    const auto path = AskOpenPath(this, Translated(USER_TEXT("TForm2", "Проверить таблицу студента")),
                                  Translated(USER_TEXT("TForm2", "Таблицы CSV и отчёты PDF (*.csv *.pdf)")));
    if (path)
        CheckTable(*path);
}

void TForm2::CheckTable(const std::string& path)
{
    QByteArray file = ReadWholeFile(path);
    if (file.startsWith("%PDF"))
        file = TableOfReport(file, path);
    TBusyCursor busy;
    std::vector<std::string> header;
    for (int col = 0; col < StringGrid1->ColCount(); ++col)
        header.push_back(FromUtf8(StringGrid1->Cell(col, 0)).trimmed().toStdString());
    const TTableCheck check = ::CheckTable(std::string_view(file.constData(), static_cast<std::size_t>(file.size())),
                                           *table_.Table, header, WindowWorkers());
    if (check_ == nullptr)
        check_ = new TForm6(Owner(), this);
    check_->ShowCheck(path, check, table_.Inputs);
}

// A report's own table, once its inputs are those of the table shown.
QByteArray TForm2::TableOfReport(const QByteArray& pdf, const std::string& path) const
{
    // Either decimal separator: the report may come from another locale.
    const auto inputs = [](QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')); };
    const QString theirs = InfoEntry(pdf, "Keywords");
    if (theirs.isEmpty())
        throw Exception(
            TMessage{USER_TEXT("TForm2", "«%1» — не отчёт программы: в нём нет входных данных таблицы."), {path}});
    if (inputs(theirs) != inputs(FromUtf8(table_.Inputs)))
        throw Exception(TMessage{USER_TEXT("TForm2",
                                           "Отчёт «%1» — о таблице при %2, а в окне таблица при %3: введите "
                                           "входные данные отчёта и нажмите «Вычислить»."),
                                 {path, theirs.toStdString(), table_.Inputs}});
    // A row's line is some 80 bytes at most: twice that is room enough.
    QByteArray table = Attachment(pdf, kAttachedTable, static_cast<qsizetype>(kRowsAttached) * 160);
    if (table.isEmpty())
        throw Exception(TMessage{USER_COUNT_TEXT("TForm2",
                                                 "В отчёте «%1» нет копии таблицы: её несут отчёты до %n строк. "
                                                 "Проверьте файл CSV этой таблицы."),
                                 {path},
                                 static_cast<long long>(kRowsAttached)});
    return table;
}

void TForm2::AskWriteUpFields()
{
    if (writeUp_ == nullptr)
        writeUp_ = new TForm5(Owner(), this);
    writeUp_->Ask();
}

void TForm2::PrintReport()
{
    Report().Print(this);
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
