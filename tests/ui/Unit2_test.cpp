// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <QAbstractItemModelTester>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "tests/support/WindowTest.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/library_versions.h"
#include "ui/About.h"
#include "ui/Unit2.h"

namespace {

using Grid = std::vector<std::vector<std::string>>;

// The fixture for the table window: Calculate types the four inputs and returns once the work has
// ended, and Cells then reads the whole grid as text. Messages to the user gather in `shown`, so a
// test can tell a refusal from a table that was formed.
class Task3Window : public WindowTest {
protected:
    // The table is formed while the event loop runs, so the click alone is not enough:
    // ClickAndWait returns when the grid can be read. A refused input also comes back here, with
    // its message in `shown` and the grid untouched.
    void Calculate(const std::string& a, const std::string& b, const std::string& h, const std::string& n)
    {
        form.Edit3->SetText(a);
        form.Edit1->SetText(b);
        form.Edit2->SetText(h);
        form.Edit4->SetText(n);
        ClickAndWait(form);
    }
    // Row 0 is the header, so ten rows of numbers make a grid of eleven. The copy is of strings,
    // which lets a test keep it and compare it after a later calculation has changed the grid.
    Grid Cells() const
    {
        Grid grid;
        for (int row = 0; row < form.StringGrid1->RowCount(); ++row) {
            grid.emplace_back();
            for (int col = 0; col < form.StringGrid1->ColCount(); ++col)
                grid.back().push_back(form.StringGrid1->Cell(col, row));
        }
        return grid;
    }
    std::vector<std::string> Row(int row) const { return Cells().at(static_cast<std::size_t>(row)); }

    TForm2 form{Application};
};

// The leading spaces are part of the captions in the grid; copying and saving trim them, so those
// tests spell the header out again without them.
const std::vector<std::string> kHeader = {"      x", "     Y(x)", "     S(x)", " | Y(x)-S(x) |"};

TEST_F(Task3Window, IsLaidOutAsDesigned)
{
    EXPECT_EQ(form.Caption(), "Задача № 3.");
    EXPECT_EQ(form.size(), QSize(454, 345));
    EXPECT_EQ(form.StringGrid1->geometry(), QRect(144, 8, 289, 289));
    EXPECT_EQ(form.Edit4->geometry(), QRect(43, 109, 86, 28));
    EXPECT_EQ(form.Button2->geometry(), QRect(32, 200, 75, 25));
    EXPECT_EQ(form.StringGrid1->ColCount(), 4);
    EXPECT_EQ(form.StringGrid1->FixedCols(), 0);
    std::vector<std::string> texts;
    for (TEdit* edit : {form.Edit3, form.Edit1, form.Edit2, form.Edit4})
        texts.push_back(edit->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"0,1", "1,0", "0,1", "10"}));
    EXPECT_EQ(TabOrder(form.Edit3), (std::vector<std::string>{"Edit3", "Button1", "Button2", "Button3", "Edit1",
                                                               "Edit2", "Edit4", "StringGrid1"}));
    EXPECT_FALSE(form.Button3->isVisibleTo(&form));  // "Стоп" and the progress show only while a table is formed
    EXPECT_FALSE(form.Label7->isVisibleTo(&form));
}

// The views and saves sit in a menu bar too, each with its shortcut, above
// the designed layout; a menu's entry does what the grid's does.
TEST_F(Task3Window, OffersItsViewsAndSavesInAMenuBar)
{
    std::vector<std::string> entries;
    // Each entry of the bar must carry a submenu, for menu() is followed without a check. An
    // action without a shortcut leaves its text with a space at the end, which is why some
    // expected texts end in one.
    for (QAction* menu : form.MenuBar()->actions()) {
        entries.push_back(menu->text().toStdString());
        for (QAction* action : menu->menu()->actions())
            entries.push_back(action->isSeparator()
                                  ? "—"
                                  : action->text().toStdString() + " " + action->shortcut().toString().toStdString());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{
                           "&Таблица", "Копировать Ctrl+C", "Выделить всё Ctrl+A", "Сохранить как CSV… Ctrl+S", "—",
                           "Отчёт в PDF… Ctrl+Shift+P", "Печать отчёта… Ctrl+P", "Титульный лист и выводы… ", "—",
                           "Проверить таблицу студента… ", "&Вид", "График… Ctrl+G", "Сходимость в строке… Ctrl+K",
                           "Почему сумма останавливается… Ctrl+Shift+K", "&Справка", "О программе… "}));
    form.Show();
    RunLoopOnce();
    // The designed place (144, 8) counts from the area beneath the menu bar, so within the whole
    // window the grid lies lower by the bar's height.
    EXPECT_EQ(form.StringGrid1->mapTo(&form, QPoint(0, 0)), QPoint(144, 8 + form.MenuBar()->height()));
    ClickAndWait(form);
    // Entries are picked by position: menu 1 is "Вид" and its action 0 is "График…". Reordering
    // the menus means changing these indexes too. A table is formed first, so that there is
    // something to plot.
    form.MenuBar()->actions()[1]->menu()->actions()[0]->trigger();
    ASSERT_NE(form.PlotWindow(), nullptr);
    EXPECT_TRUE(form.PlotWindow()->isVisible());
    form.PlotWindow()->Close();
    form.Close();
}

// Resized or maximised, the window gives the grid what it gains; back at
// its designed size, it is laid out as designed.
TEST_F(Task3Window, TheGridGrowsWithTheWindow)
{
    form.Show();
    RunLoopOnce();
    const QSize designed = form.size();
    // 454 + 346 by 345 + 255 makes 800 by 600. The grid alone takes the gain, growing to 635 by
    // 544, while the button below keeps its place and size.
    form.resize(designed + QSize(346, 255));
    RunLoopOnce();
    EXPECT_EQ(form.StringGrid1->geometry(), QRect(144, 8, 289 + 346, 289 + 255));
    EXPECT_EQ(form.Button1->geometry(), QRect(32, 160, 75, 25));
    form.showMaximized();
    RunLoopOnce();
    // The designed margins to the right and below, less what a window
    // manager's frame took from the client once it was known, in the area
    // beneath the menu bar.
    const QSize frame = form.frameGeometry().size() - form.geometry().size();
    const QWidget& area = *form.StringGrid1->parentWidget();
    // QRect's bottomRight() is the last pixel inside, one less than left + width, hence the
    // further point taken off. At the designed size, 454 − 432 − 1 = 21 to the right and 345 − 296
    // − 1 = 48 below.
    const QPoint margins =
        QPoint(area.width(), area.height()) - form.StringGrid1->geometry().bottomRight() - QPoint(1, 1);
    EXPECT_GE(form.StringGrid1->width(), 289 + 346);  // the offscreen screen is 800 by 600
    EXPECT_NEAR(margins.x(), 454 - 433 - frame.width(), 0);
    EXPECT_NEAR(margins.y(), 345 - 297 - frame.height(), 0);
    form.showNormal();
    form.resize(designed);
    RunLoopOnce();
    EXPECT_EQ(form.StringGrid1->geometry(), QRect(144, 8, 289, 289));
    form.Close();
}

TEST_F(Task3Window, StartsWithTheHeaderAndTenEmptyRows)
{
    Grid expected(11, std::vector<std::string>(4));
    expected[0] = kHeader;
    EXPECT_EQ(Cells(), expected);
}

TEST_F(Task3Window, NothingIsClipped)
{
    form.Show();
    ExpectNothingClipped(&form);
    form.Close();
}

// The widest texts the table can give: |x| near the single maximum, ±∞,
// "не число", and large sums with all their digits.
TEST_F(Task3Window, NoValueIsCutOffAndColumnsCanBeResized)
{
    form.Show();
    Calculate("-3,4e38", "3,4e38", "1e38", "6");
    ASSERT_TRUE(shown.empty());
    // A row is added by hand for texts this calculation does not give itself, so that the columns
    // are tested against them as well.
    form.StringGrid1->SetRowCount(form.StringGrid1->RowCount() + 1);
    const std::vector<std::string> wide = {"1570764,125000", "-1570764,125000", "-∞", "не число"};
    for (int col = 0; col < 4; ++col)
        form.StringGrid1->Cells(col, form.StringGrid1->RowCount() - 1) = wide[static_cast<std::size_t>(col)];
    // The columns are measured only after the event loop has run, when the view has taken in the
    // new row and fitted its columns to it.
    RunLoopOnce();
    QHeaderView* header = form.StringGrid1->horizontalHeader();
    const QFontMetrics metrics = form.StringGrid1->fontMetrics();
    const Grid grid = Cells();
    EXPECT_EQ(grid[1], (std::vector<std::string>{"-3,4000E+38", "∞", "не число", "не число"}));
    for (const auto& row : grid)
        for (int col = 0; col < 4; ++col) {
            const QString text = QString::fromStdString(row[static_cast<std::size_t>(col)]);
            EXPECT_LT(metrics.horizontalAdvance(text), header->sectionSize(col)) << row[static_cast<std::size_t>(col)];
        }
    EXPECT_GT(form.StringGrid1->horizontalScrollBar()->maximum(), 0);  // wider than the grid: it scrolls

    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    // The fitted width is kept to compare with twice: a double click on the column's edge must
    // bring it back after a drag, and a narrower table must later go below it.
    const int fitted = header->sectionSize(0);
    header->resizeSection(0, 20);  // as a drag does
    EXPECT_EQ(header->sectionSize(0), 20);
    emit header->sectionHandleDoubleClicked(0);
    EXPECT_EQ(header->sectionSize(0), fitted);

    form.Edit3->SetText("0,1");  // a narrow table narrows the columns again
    form.Edit1->SetText("1,0");
    form.Edit2->SetText("0,1");
    ClickAndWait(form);
    RunLoopOnce();
    EXPECT_LT(header->sectionSize(0), fitted);
    form.Close();
}

TEST_F(Task3Window, EveryHeaderFitsItsColumn)
{
    const QHeaderView* header = form.StringGrid1->horizontalHeader();
    for (int col = 0; col < 4; ++col) {
        const QString text = QString::fromStdString(kHeader[static_cast<std::size_t>(col)]);
        // The header is measured with its own font metrics, as its font need not be the one of the
        // cells.
        EXPECT_GT(header->sectionSize(col), header->fontMetrics().horizontalAdvance(text)) << col;
    }
}

TEST_F(Task3Window, DefaultInputsFillTenRows)
{
    ClickAndWait(form);
    EXPECT_TRUE(shown.empty());
    const Grid grid = Cells();
    ASSERT_EQ(grid.size(), 11u);
    EXPECT_EQ(grid[0], kHeader);
    EXPECT_EQ(grid[1], (std::vector<std::string>{"0,1", "0,004992", "0,004992", "0,000000"}));
    // At 1, Y is π/4 − ln √2 = 0,438825, and ten terms sum to 0,437643. The series converges
    // slowly there: the first term left out is 1/(22 · 21), about 0,0022, so the gap is visible,
    // while at 0,1 it is zero to six decimals.
    EXPECT_EQ(grid[10], (std::vector<std::string>{"1,0", "0,438825", "0,437643", "0,001182"}));
    RunLoopOnce();
    // The model leaves out the header, which the view draws apart, so grid row 10 is model row 9.
    // The event loop runs first to let the view catch up with the table.
    EXPECT_EQ(form.StringGrid1->model()->rowCount(), 10);  // the view sees the same rows
    EXPECT_EQ(form.StringGrid1->model()->index(9, 2).data().toString().toStdString(), "0,437643");
}

TEST_F(Task3Window, AShorterTableLeavesNoStaleRows)
{
    ClickAndWait(form);
    Calculate("0,1", "0,3", "0,1", "10");
    const Grid grid = Cells();
    ASSERT_EQ(grid.size(), 5u);  // 0,1 to 0,4: single(0,3 + 0,1) < b + h
    EXPECT_EQ(grid[4][0], "0,4");
    // Row 5 held "0,5" in the ten-row table before; growing the grid again must not bring that
    // text back.
    form.StringGrid1->SetRowCount(11);  // rows that come back are empty
    EXPECT_EQ(form.StringGrid1->Cell(0, 5), "");
}

// ... and says "0 строк" under the buttons, until a table has rows again.
TEST_F(Task3Window, ARangeWithoutRowsShowsOneEmptyRow)
{
    form.Show();
    Calculate("2", "1", "0,1", "10");
    EXPECT_EQ(Cells(), (Grid{kHeader, {"", "", "", ""}}));
    EXPECT_TRUE(form.Label7->isVisible());
    EXPECT_EQ(form.Label7->Caption(), "0 строк");
    // The same inputs again: the range still has no rows, and the message must stay right when the
    // work is repeated. The one-row table after it is what takes the message away.
    ClickAndWait(form);
    Calculate("0,5", "0,5", "0,1", "10");
    EXPECT_FALSE(form.Label7->isVisible());
    Calculate("2", "1", "0,1", "10");  // an earlier table's first row does not stay
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Cells(), (Grid{kHeader, {"", "", "", ""}}));
    EXPECT_EQ(form.Label7->Caption(), "0 строк");
    ExpectNothingClipped(&form);
}

TEST_F(Task3Window, APointLocaleReadsAndWritesPoints)
{
    // Only the separator changes here, not the language, so the refusals below are still in
    // Russian. The form was built with commas in its fields, but Calculate overwrites all four.
    Application->SetFormat(TFormatSettings{"."});
    Calculate("0.5", "0.5", "0.1", "10");
    Calculate("0,1", "1,0", "0,1", "10");
    // 16777216 is 2^24, from where neighbouring singles lie 2 apart: 16777217 falls halfway and
    // rounds to the even neighbour, back to x. Stepping on would never end, so the range is
    // refused and the one row from the first call stays.
    Calculate("16777216", "2e7", "1", "10");
    EXPECT_EQ(Cells(), (Grid{kHeader, {"0.5", "0.120252", "0.120252", "0.000000"}}));
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "«0,1» не является числом.\nПоле «a»: здесь дробную часть отделяет точка (0.5), а не запятая.",
                         "Шаг h слишком мал: при x = 16777216 сумма x + h в одинарной точности равна x, "
                         "и x не дойдёт до b."}));
}

// Qt's own checks of the model's contract, while the grid is grown, cut
// back, emptied and restored after a refusal.
TEST_F(Task3Window, TheGridKeepsTheModelContract)
{
    // The tester follows the model's signals for as long as it lives, so it is made before the
    // first calculation and sees each change of the rows.
    QAbstractItemModelTester tester(form.StringGrid1->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // The order matters, as each table replaces the one before: ten rows, four, some two hundred,
    // none, a refusal, then one. Growing, shrinking and emptying each start from a grid that has
    // something in it.
    const std::vector<std::vector<std::string>> inputs = {
        {"0,1", "1,0", "0,1", "10"}, {"0,1", "0,3", "0,1", "10"}, {"-1", "1", "0,01", "10"},
        {"2", "1", "0,1", "10"}, {"16777216", "2e7", "1", "10"}, {"0,5", "0,5", "0,1", "10"}};
    for (const auto& in : inputs) {
        Calculate(in[0], in[1], in[2], in[3]);
        RunLoopOnce();
        EXPECT_EQ(form.StringGrid1->model()->rowCount(), form.StringGrid1->RowCount() - 1);
    }
    EXPECT_EQ(shown.size(), 1u);  // the refused one
    EXPECT_FALSE(form.StringGrid1->model()->data({}, Qt::DisplayRole).isValid());
}

TEST_F(Task3Window, EachBadInputLeavesTheGridUnchanged)
{
    // A good table is formed first, so that a refusal which cleared or partly refilled the grid
    // would show in the comparison at the end.
    ClickAndWait(form);
    const Grid before = Cells();
    // One fault at a time: a point for a comma, an empty field, a letter, a fraction for n, an n
    // beyond 32 bits, and a zero step. In the last, the step is lost on the way: at x = 2^-9
    // singles lie 2^-32 apart, more than twice 1e-10, so x would stop there and not reach 1.
    const std::vector<std::vector<std::string>> inputs = {
        {"0.1", "1,0", "0,1", "10"}, {"0,1", "", "0,1", "10"}, {"0,1", "1,0", "h", "10"},
        {"0,1", "1,0", "0,1", "10,5"}, {"0,1", "1,0", "0,1", "99999999999"},
        {"0,1", "1,0", "0", "10"}, {"0", "1", "1e-10", "10"}};
    for (const auto& in : inputs)
        Calculate(in[0], in[1], in[2], in[3]);
    // As many messages as inputs: each refusal is reported, and the checks below rely on their
    // order.
    EXPECT_EQ(shown.size(), inputs.size());
    EXPECT_EQ(shown.front(), "«0.1» не является числом.\nПоле «a»: здесь дробную часть отделяет запятая (0,5), а не точка.");
    EXPECT_EQ(shown[1], "Поле «b» пустое.");
    EXPECT_EQ(shown[3], "«10,5» не является целым числом от -2147483648 до 2147483647.\nПоле «n».");
    EXPECT_EQ(Cells(), before);
}

// A table that takes seconds (the default x, n = 2 147 483 647: the last x,
// just above 1, needs some 10^8 terms) shows its progress and "Стоп"; Esc,
// "Стоп" or closing the window ends it, and the grid stays as it was.
class LongWork : public Task3Window {
protected:
    // Starts the long table; `during` runs once its progress shows.
    void StartAndThen(const std::function<void()>& during)
    {
        form.Show();
        // A one-row table goes in first. It differs from the ten rows asked for next, so any part
        // of the long table that reached the grid would be noticed.
        Calculate("0,5", "0,5", "0,1", "10");
        before = Cells();
        QTimer poll;
        poll.setInterval(10);
        // The timer fires from the event loop that ClickAndWait runs while the table is being
        // formed; that is how `during` gets to act in the middle of the work.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // `done` lets `during` run once only, though the timer goes on ticking every 10 ms
            // until this function returns.
            if (form.Button3->isVisible() && !done) {
                done = true;
                // The caption and the button's state are noted before `during` runs, because it
                // ends the work and both change with that.
                progress = form.Label7->Caption();
                enabled = form.Button1->isEnabled();
                during();
            }
        });
        poll.start();
        started = std::chrono::steady_clock::now();
        form.Edit3->SetText("0,1");
        form.Edit1->SetText("1,0");
        form.Edit2->SetText("0,1");
        form.Edit4->SetText("2147483647");
        // The focus is put on a field known to the test, which checks that it comes back there
        // after the buttons have been disabled and enabled again.
        form.Edit4->setFocus();
        ClickAndWait(form);
        ended = std::chrono::steady_clock::now();
    }

    Grid before;
    // `enabled` starts as true, so a first run in which the timer never saw the work fails the
    // check that "Вычислить" was disabled.
    bool done = false, enabled = true;
    std::string progress;
    std::chrono::steady_clock::time_point started, ended;
};

TEST_F(LongWork, StopsOnStopOrEscWithTheGridAsItWas)
{
    for (const bool esc : {false, true}) {
        // Both passes use the same fixture, so the flag is cleared, or the second pass would never
        // press Esc.
        done = false;
        StartAndThen([&] { esc ? QTest::keyClick(&form, Qt::Key_Escape) : form.Button3->Click(); });
        EXPECT_TRUE(done);
        EXPECT_FALSE(enabled);  // "Вычислить" rests meanwhile
        // rfind with position 0 asks whether the text starts so. The counts of rows and terms done
        // depend on the machine's speed, so only the words around them are compared.
        EXPECT_EQ(progress.rfind("Строк: ", 0), 0u) << progress;
        EXPECT_NE(progress.find(" из 10\nСлагаемых: "), std::string::npos) << progress;
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(Cells(), before);
        EXPECT_TRUE(form.Button1->isEnabled());
        EXPECT_FALSE(form.Button3->isVisible());
        // Said where the progress was: the grid alone does not show it.
        EXPECT_TRUE(form.Label7->isVisible());
        EXPECT_EQ(form.Label7->Caption(), "Остановлено: таблица не изменилась.");
        EXPECT_EQ(form.Label7->accessibleName().toStdString(), "Ход расчёта: Остановлено: таблица не изменилась.");
        EXPECT_EQ(form.Label7->width(), 130);  // its designed width, its lines wrapped within it
        EXPECT_LT(form.Label7->geometry().right(), form.StringGrid1->geometry().left());  // sized to its text
        EXPECT_LE(form.Label7->geometry().bottom(), form.height());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.focusWidget(), form.Edit4);  // where it was when the work began
    }
}

TEST_F(LongWork, ClosingTheWindowStopsTheWorkAndCloses)
{
    // The close comes from inside the running work, as a user's would. StartAndThen returns only
    // after the work has ended, and by then the window must be hidden and the grid untouched.
    StartAndThen([&] { form.close(); });
    EXPECT_TRUE(done);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Cells(), before);
    EXPECT_TRUE(shown.empty());
}

// The address space the process takes now, in bytes: the kernel gives the field in KiB. It is
// VmSize and not the resident memory because RLIMIT_AS, set from it below, counts address space.
// It returns 0 if the field is not found.
long long VmSizeBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    return 0;
}

// A table the memory cannot hold is refused before any work, with the numbers.
TEST_F(Task3Window, ATableTooLargeForTheMemoryIsRefusedBeforeAnyWork)
{
    Calculate("0,5", "0,5", "0,1", "10");
    const Grid before = Cells();
    rlimit saved{};
    getrlimit(RLIMIT_AS, &saved);
    // Only the soft limit is lowered; the hard one stays, so the process may raise the limit back
    // afterwards.
    rlimit limit = saved;
    limit.rlim_cur = static_cast<rlim_t>(VmSizeBytes() + (200 << 20));  // 200 MB more than now
    setrlimit(RLIMIT_AS, &limit);
    Calculate("0", "1", "0,0000001", "10");  // 9 456 692 rows: some 700 MB
    // The limit is lifted before any check: a failed ASSERT leaves the test at once, and the tests
    // that follow would run short of memory.
    setrlimit(RLIMIT_AS, &saved);
    ASSERT_EQ(shown.size(), 1u);
    // Only the beginning is compared, as the memory available, which comes next, differs from run
    // to run.
    EXPECT_EQ(shown[0].rfind("Недостаточно памяти для таблицы из 9\u00A0456\u00A0692 строк: ей нужно около 650 МБ, "
                             "а доступно ", 0), 0u) << shown[0];
    EXPECT_EQ(Cells(), before);
}

TEST_F(Task3Window, ClosingAndReopeningKeepsInputsAndGrid)
{
    form.Show();
    Calculate("-0,5", "-0,3", "0,1", "3");
    const Grid before = Cells();
    form.Button2->Click();
    EXPECT_FALSE(form.isVisible());
    form.Show();
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(form.Edit3->Text(), "-0,5");
    // The header and four rows: −0,5 to −0,3 by 0,1 gives one x past b, as steps in single fall
    // just short of b + h.
    EXPECT_EQ(before.size(), 5u);
    form.Close();
}

// The file's bytes as they are, since the tests compare the byte-order mark and the line ends too.
// A file that cannot be opened reads as empty.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A CSV reader as a spreadsheet reads: the byte-order mark, CR LF lines,
// quoted fields with doubled quotes.
Grid ReadCsv(const std::string& path, char separator)
{
    const std::string text = Contents(path);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    Grid rows(1);
    std::string field;
    bool quoted = false;
    // Starts after the three bytes of the mark. The reader goes byte by byte in one of two states:
    // within quotes, separators and line ends are plain data; outside them they end a field or a
    // line.
    for (std::size_t i = 3; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Two quotes in a row inside a quoted field stand for one, so "a""b" in quotes reads
            // as a"b; the second is skipped here, or it would be taken for the closing quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            // std::exchange hands over the finished field and leaves an empty one for the next;
            // two separators in a row therefore give an empty cell.
            rows.back().push_back(std::exchange(field, {}));
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR followed by LF ends a line; a CR alone is kept as part of the field.
            rows.back().push_back(std::exchange(field, {}));
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    // Each line end opens a new row, so a well-ended file leaves one empty row over, which is then
    // dropped. Anything in it means that the last line was cut short.
    EXPECT_TRUE(rows.back().empty() && field.empty()) << "the last line has no line end";
    rows.pop_back();
    return rows;
}

// One way of writing numbers: the decimal separator, the separator between CSV fields that goes
// with it, and a range typed in that notation. With a decimal comma the fields are parted by a
// semicolon, so that no number needs quotes.
struct CsvLocale {
    const char* separator;
    char field;
    const char* a;
    const char* b;
    const char* h;
};

// googletest finds this function by the type of its argument and uses it in its messages; without
// it, the parameter would be printed as raw bytes.
void PrintTo(const CsvLocale& locale, std::ostream* out)
{
    *out << "decimal separator " << locale.separator;
}

// The window's fixture is already a googletest fixture, so only the interface for parameters is
// added: TestWithParam would bring in a second Test base.
class SavedTable : public Task3Window, public testing::WithParamInterface<CsvLocale> {};

TEST_P(SavedTable, ReadsBackCellByCell)
{
    Application->SetFormat(TFormatSettings{GetParam().separator});
    Calculate(GetParam().a, GetParam().b, GetParam().h, "10");
    ASSERT_TRUE(shown.empty());
    QTemporaryDir dir;
    const std::string path = dir.filePath("таблица.csv").toStdString();
    form.StringGrid1->SaveCsv(path);
    Grid expected = Cells();
    expected[0] = {"x", "Y(x)", "S(x)", "| Y(x)-S(x) |"};  // trimmed
    EXPECT_EQ(ReadCsv(path, GetParam().field), expected);
    EXPECT_EQ(expected.size(), 13u);  // the header, and -1 to 1 by 0,2 with one x more: single steps fall short of 1 + h
}

// Saved with every digit, the file reads back to the very singles of every
// row, and to the very double of |Y - S|: shown, the x of h = 0,01 repeat
// ("-2,0" six times over) and the default table's last x reads "1,0".
TEST_P(SavedTable, WithEveryDigitReadsBackToTheSameNumbers)
{
    const TFormatSettings fs{GetParam().separator};
    Application->SetFormat(fs);
    const auto local = [&](std::string text) {
        std::replace(text.begin(), text.end(), ',', GetParam().separator[0]);
        return text;
    };
    // std::from_chars reads a point whatever the locale, hence the replacement. It parses straight
    // into the type of `value`, single or double, with no second rounding, and the text must be
    // used up to its end, so stray characters count as a failure.
    const auto read = [&](std::string text, auto& value) {
        std::replace(text.begin(), text.end(), GetParam().separator[0], '.');
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    };
    for (const std::array<float, 3> input : {std::array<float, 3>{0.1f, 1.0f, 0.1f}, {-2.0f, 2.0f, 0.01f}}) {
        Calculate(local(ShortestFloatText(input[0], kCommaSettings)), local(ShortestFloatText(input[1], kCommaSettings)),
                  local(ShortestFloatText(input[2], kCommaSettings)), "10");
        ASSERT_TRUE(shown.empty());
        QTemporaryDir dir;
        const std::string path = dir.filePath("таблица.csv").toStdString();
        form.StringGrid1->SaveCsv(path, TCsvKind::FullPrecision);
        const Grid saved = ReadCsv(path, GetParam().field);
        std::vector<TTableRow> rows;
        // The expected rows come from the loop itself, called with the same singles, not from the
        // window, whose cells are already rounded.
        TabulateRows(input[0], input[1], input[2], 10, [&](const TTableRow& row) { rows.push_back(row); }, fs);
        ASSERT_EQ(saved.size(), rows.size() + 1);
        EXPECT_EQ(saved[0], (std::vector<std::string>{"x", "Y(x)", "S(x)", "| Y(x)-S(x) |"}));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string>& line = saved[i + 1];
            ASSERT_EQ(line.size(), 4u);
            float x = 0, y = 0, sum = 0;
            double gap = 0;
            ASSERT_TRUE(read(line[0], x) && read(line[1], y) && read(line[2], sum) && read(line[3], gap)) << i;
            // The bits are compared, not the values: == would take -0 for 0 and would never find
            // two NaNs equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(rows[i].X)) << line[0];
            EXPECT_EQ(std::bit_cast<std::uint32_t>(y), std::bit_cast<std::uint32_t>(rows[i].Y)) << line[1];
            EXPECT_EQ(std::bit_cast<std::uint32_t>(sum), std::bit_cast<std::uint32_t>(rows[i].S)) << line[2];
            EXPECT_EQ(gap, Gap(rows[i].Y, rows[i].S)) << line[3];
        }
        // Only the default table ends there. Its repeated steps of 0,1 in single overshoot 1 by
        // one unit in the last place, which the grid hides and the full file must show.
        if (input[1] == 1.0f) {
            EXPECT_EQ(saved.back()[0], local("1,0000001"));  // 1 + 2^-23
        }
    }
}

// Copied and saved, every row of a long table, read from the table and
// written on several threads, is what the one-thread loop writes.
TEST_F(Task3Window, ALongTableIsCopiedAndSavedAsTheOneThreadLoopWritesIt)
{
    Calculate("-1", "1", "0,0001", "10");
    ASSERT_TRUE(shown.empty());
    // The two forms differ in more than the separator: the copy has tabs and plain LF, the file a
    // byte-order mark, semicolons and CR LF.
    std::string copied = "x\tY(x)\tS(x)\t| Y(x)-S(x) |\n", saved = "\xEF\xBB\xBFx;Y(x);S(x);| Y(x)-S(x) |\r\n";
    int rows = 0;
    TabulateRows(-1, 1, 0.0001f, 10, [&](const TTableRow& row) {
        const auto t = TabRowTexts(row, kCommaSettings);
        copied += t[0] + "\t" + t[1] + "\t" + t[2] + "\t" + t[3] + "\n";
        saved += t[0] + ";" + t[1] + ";" + t[2] + ";" + t[3] + "\r\n";
        ++rows;
    }, kCommaSettings);
    EXPECT_EQ(rows, 20'000);  // several pieces of lines
    form.StringGrid1->selectAll();
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two texts of 20,000 lines
    // each.
    EXPECT_TRUE(form.StringGrid1->SelectionText() == copied);
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.csv").toStdString();
    form.StringGrid1->SaveCsv(path);
    EXPECT_TRUE(Contents(path) == saved);
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, SavedTable, testing::Values(
    CsvLocale{",", ';', "-1", "1", "0,2"}, CsvLocale{".", ',', "-1", "1", "0.2"}),
    [](const auto& info) { return info.param.field == ';' ? std::string("comma") : std::string("point"); });

// A file too large for the process's limit fails midway, as a full disk
// does: the earlier file stays as it was, and no partial file is left.
TEST_F(Task3Window, ARefusedSaveLeavesTheEarlierFileAsItWas)
{
    Calculate("0", "100", "0,01", "10");
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.csv").toStdString();
    // The temporary stream closes at the end of the statement, so the earlier file is complete on
    // disk before the save begins.
    std::ofstream(path) << "earlier";
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // Some ten thousand rows of at least 32 bytes each come to over 300 KB, so the limit of 64 KiB
    // is met in the middle of writing.
    limit.rlim_cur = 64 * 1024;
    // By default this signal ends the process. Ignored, it turns the write past the limit into an
    // ordinary error, which the save can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string message;
    try {
        form.StringGrid1->SaveCsv(path);
    } catch (const Exception& error) {
        message = error.Message();
    }
    // The limit and the signal's handler go back before the checks, as both hold for the whole
    // process and later tests write files too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(message.rfind("Не удалось сохранить таблицу в файл «" + path + "»: ", 0), 0u) << message;
    // The message must be longer than its fixed words with nothing between the colon and the full
    // stop, that is, it must name a reason; the reason's wording is the system's and is not
    // compared.
    EXPECT_GT(message.size(), ("Не удалось сохранить таблицу в файл «" + path + "»: .").size()) << "no reason";
    EXPECT_EQ(Contents(path), "earlier");
    // Comparing the whole list of files, not just the one path, is what would reveal a partial
    // file left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.csv"});
}

TEST_F(Task3Window, AFolderGivenAsTheNameIsRefusedWithTheReason)
{
    QTemporaryDir dir;
    try {
        form.StringGrid1->SaveCsv(dir.path().toStdString());
        FAIL() << "saved into a folder";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message().rfind("Не удалось сохранить таблицу в файл «" + dir.path().toStdString() + "»: ", 0), 0u)
            << error.Message();
    }
    // The folder must still be there and be empty: the refused save has put nothing into it.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
