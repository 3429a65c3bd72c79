// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in the language and the number settings of the locale the
// test runs in (LC_ALL): ru_RU.UTF-8 speaks the lab's Russian with a comma,
// en_US.UTF-8 and C.UTF-8 speak English with a point.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSeries>
#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "calc/Message.h"
#include "tests/support/WindowTest.h"
#include "toolkit/Locale.h"
#include "toolkit/TApplication.h"
#include "toolkit/TChart.h"
#include "toolkit/Translations.h"
#include "ui/MainUnit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"

namespace {

// Asks the application which language it speaks rather than reading LC_ALL, so the tests skip by
// what the windows really show. PluralForms calls this from a plain TEST, so Application must
// exist without the fixture's help.
bool Russian()
{
    return Application->Translations().Language() == QLatin1String("ru");
}

// Expected texts are put together with this: "1" + Separator() + "3" is "1,3" or "1.3". It reads
// the format in force at the call, so it is of use only after SetUp has set the environment's.
std::string Separator()
{
    return Application->Format().DecimalSeparator;
}

// Records what the message loop would show, in the locale's own settings.
class InTheLocale : public WindowTest {
protected:
    // The base's SetUp goes first, so that the environment's format is the one left in force
    // whatever the base sets.
    void SetUp() override
    {
        WindowTest::SetUp();
        Application->SetFormat(FormatOfEnvironment());
    }

    // Handling one batch of events can post another, as a resize does with a layout, so the queue
    // is run five times. The bound keeps a window that goes on posting events from holding the
    // test up.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

// Every text a window puts before the user or a screen reader: captions,
// box texts, tooltips, accessible names and descriptions, menu items, the
// grid's header and cells, and the charts' titles, legends and axes.
std::vector<QString> TextsOf(QWidget* window)
{
    // The texts are copied out, so a caller can switch the window to another view and collect
    // again. Empty ones are kept: they hold no Cyrillic and cannot fail the check.
    std::vector<QString> texts = {window->windowTitle(), window->accessibleDescription()};
    // findChildren goes down through every level but leaves out the window itself, whose own
    // tooltip, accessible name and actions count too; hence the push_back that follows.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.push_back(window);
    for (QWidget* w : widgets) {
        texts.insert(texts.end(), {w->toolTip(), w->accessibleName(), w->accessibleDescription()});
        for (QAction* action : w->actions())
            texts.push_back(action->text());
        // The casts are tried one after another, not as alternatives; each gives null for a widget
        // of another kind, which is then passed over.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts.push_back(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts.push_back(button->text());
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            texts.push_back(edit->text());
        if (auto* table = qobject_cast<QTableView*>(w)) {
            const QAbstractItemModel* model = table->model();
            for (int col = 0; col < model->columnCount(); ++col) {
                texts.push_back(model->headerData(col, Qt::Horizontal).toString());
                // Twenty rows of each column are a sample that keeps a long table from slowing the
                // test.
                for (int row = 0; row < std::min(model->rowCount(), 20); ++row)
                    texts.push_back(model->index(row, col).data().toString());
            }
        }
        // A chart's title, legend names and axis texts are drawn in a graphics scene and are not
        // child widgets, so the walk over the children would miss them.
        if (auto* chart = dynamic_cast<TChart*>(w)) {
            texts.push_back(chart->chart()->title());
            for (QAbstractSeries* series : chart->chart()->series())
                texts.push_back(series->name());
            for (QAbstractAxis* axis : chart->chart()->axes()) {
                texts.push_back(axis->titleText());
                // A category axis carries label strings of its own besides its title.
                if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
                    for (const QString& label : categories->categoriesLabels())
                        texts.push_back(label);
            }
        }
    }
    return texts;
}

bool HasCyrillic(const QString& text)
{
    // The numero sign № lies outside the Cyrillic block U+0400 to U+04FF, so it is listed by
    // itself. Being static, the pattern is built once for the many texts checked.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}№]"));
    return text.contains(cyrillic);
}

TEST_F(InTheLocale, TheDefaultsAreAcceptedOnTheFirstPress)
{
    TForm1 task1{Application};
    TForm2 task3{Application};
    task1.Button1->Click();
    ClickAndWait(task3);
    // No message at all: the default texts must already be written with the locale's separator, or
    // the boxes would refuse them.
    EXPECT_EQ(shown, std::vector<std::string>{});
    EXPECT_EQ(task1.Edit3->Text(), "1" + Separator() + "3");
    EXPECT_EQ(task1.Label8->Caption(), "1");
    EXPECT_EQ(task1.Label6->Caption(), "2" + Separator() + "9739");
    // The header and ten rows, x = 0.1 to 1.0 by 0.1; row 10 below is therefore x = 1.
    EXPECT_EQ(task3.StringGrid1->RowCount(), 11);
    EXPECT_EQ(task3.StringGrid1->Cell(0, 1), "0" + Separator() + "1");
    EXPECT_EQ(task3.StringGrid1->Cell(2, 10), "0" + Separator() + "437643");
}

// Every caption and result fits its designed place, the longest answer
// ("Нет значения!", "No value!") included.
TEST_F(InTheLocale, EveryTextFits)
{
    TMainForm main{Application};
    TForm1 task1{Application};
    TForm2 task3{Application};
    // The list's type is spelt out because the three pointers have different types, from which a
    // bare braced list could not deduce one.
    for (TForm* window : std::initializer_list<TForm*>{&main, &task1, &task3})
        window->Show();
    ExpectNothingClipped(&main);
    task1.Button1->Click();
    ExpectNothingClipped(&task1);
    // f = 0.8 with Q = 0.1 leads to the "no value" answer, the longest one the label has to hold.
    task1.Edit3->SetText("0" + Separator() + "8");
    task1.Edit1->SetText("0" + Separator() + "1");
    task1.Button1->Click();
    ExpectNothingClipped(&task1);
    ClickAndWait(task3);
    ExpectNothingClipped(&task3);
    EXPECT_EQ(shown, std::vector<std::string>{});
    for (TForm* window : std::initializer_list<TForm*>{&main, &task1, &task3})
        window->Close();
}

// Every legend of every view of the plot shows each name whole: the table's
// charts past |x| = 1 with their split, and one row's convergence near
// x = 1 with its split, where the names are longest.
TEST_F(InTheLocale, EveryLegendNameFits)
{
    TForm2 task3{Application};
    task3.Show();
    // Checks the view the plot window shows at the time of the call; the steps below switch the
    // view and call it again. `view` serves just to name the failing case.
    const auto expectWhole = [&](const char* view) {
        // As a 1280×800 desktop shows the window: at its designed size, or
        // at the screen's where the scale leaves less (640×400 at scale 2).
        TForm3& plot = *task3.PlotWindow();
        // boundedTo takes the smaller of each side on its own: 756×696 at scale 1, 756×533 at
        // scale 1.5 (from 853×533), 640×400 at scale 2.
        plot.resize(QSize(756, 696).boundedTo(QSize(1280, 800) / plot.devicePixelRatioF()));
        // The work must end before the events are run: its results can change the names, and the
        // legend is laid out anew after that.
        WaitWhileWorking(plot);
        Settle();
        for (TChart* chart : {plot.Chart1, plot.Chart2}) {
            // A view need not use both charts; the hidden one is passed over, as its legend is not
            // on screen.
            if (chart->isVisibleTo(&plot)) {
                // Joined into one string, the cut names themselves appear in the failure's
                // message.
                EXPECT_EQ(chart->CutLegendNames().join(QStringLiteral(" | ")).toStdString(), "")
                    << view << ", " << chart->objectName().toStdString();
            }
        }
    };
    // From -2 to 2 by 0.01 the table passes |x| = 1 on both sides.
    task3.Edit3->SetText("-2");
    task3.Edit1->SetText("2");
    task3.Edit2->SetText("0" + Separator() + "01");
    ClickAndWait(task3);
    task3.OpenPlot();
    expectWhole("the table");
    task3.PlotWindow()->CheckBox1->setChecked(true);
    expectWhole("the table's split");
    // Switched off again so that the convergence is first checked without its split.
    task3.PlotWindow()->CheckBox1->setChecked(false);
    // Start, end and step all 1 give a table of the single row x = 1, which OpenConvergence(1)
    // then opens.
    for (TEdit* field : {task3.Edit3, task3.Edit1, task3.Edit2})
        field->SetText("1");
    task3.Edit4->SetText("100000");
    ClickAndWait(task3);
    task3.OpenConvergence(1);
    expectWhole("the convergence");
    task3.PlotWindow()->CheckBox1->setChecked(true);
    expectWhole("the convergence's split");
    EXPECT_EQ(shown, std::vector<std::string>{});
    task3.PlotWindow()->Close();
    task3.Close();
}

// Every window, the plot's views, why a sum stops, and the messages of bad input.
TEST_F(InTheLocale, TheEnglishWindowsShowNoRussian)
{
    // A skip, not a pass: the Russian texts are checked by a test of their own, which skips the
    // other way round.
    if (Russian())
        GTEST_SKIP() << "the Russian windows";
    TMainForm main{Application};
    TForm1 task1{Application};
    TForm2 task3{Application};
    task1.Button1->Click();
    ClickAndWait(task3);
    task3.OpenPlot();
    Settle();
    std::vector<QString> texts = TextsOf(&main);
    for (QWidget* window : std::initializer_list<QWidget*>{&task1, &task3, task3.PlotWindow()}) {
        const std::vector<QString> more = TextsOf(window);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    // The convergence takes the place of the table's charts in the same plot window, so its texts
    // are gathered before OpenPlot brings the table back.
    task3.OpenConvergence(10);
    Settle();
    const std::vector<QString> convergence = TextsOf(task3.PlotWindow());
    texts.insert(texts.end(), convergence.begin(), convergence.end());
    task3.PlotWindow()->CheckBox1->setChecked(true);  // the split, in the table's view
    task3.OpenPlot();
    WaitWhileWorking(*task3.PlotWindow());
    Settle();
    const std::vector<QString> split = TextsOf(task3.PlotWindow());
    texts.insert(texts.end(), split.begin(), split.end());
    task3.Explain(10);  // why the sum stops, every precision formed
    // The explanation is formed in the background; read sooner, its window could lack some of the
    // texts to check.
    WaitWhileWorking(*task3.ExplainWindow());
    const std::vector<QString> why = TextsOf(task3.ExplainWindow());
    texts.insert(texts.end(), why.begin(), why.end());
    // Four refusals follow, one message each: a comma where a point is expected, a blank Q, a step
    // of 0, and a step so small that 0 to 1 would take some 10^10 rows. The f box is put right
    // before Q is spoilt, so that the second message is about Q.
    task1.Edit3->SetText("1,3");
    task1.Button1->Click();
    task1.Edit3->SetText("1.3");
    task1.Edit1->SetText(" ");
    task1.Button1->Click();
    task3.Edit2->SetText("0");
    ClickAndWait(task3);
    task3.Edit2->SetText("1e-10");
    task3.Edit3->SetText("0");
    ClickAndWait(task3);
    // An ASSERT, because shown[0] and shown[1] are read below and must exist.
    ASSERT_EQ(shown.size(), 4u);
    for (const std::string& message : shown)
        texts.push_back(QString::fromStdString(message));
    for (const QString& text : texts)
        EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
    EXPECT_EQ(shown[0], "“1,3” is not a number.\nField “f”: here a point separates the fraction (0.5), not a comma.");
    EXPECT_EQ(shown[1], "Field “Q” is empty.");
    EXPECT_EQ(main.Caption(), "Lab 3. Main window.");
    // Still the answer of the first press: the two refused presses since then have left it alone.
    EXPECT_EQ(task1.Label6->Caption(), "2.9739");
}

// The write-up's and the check's windows, and every word of a report
// (its date too, whatever the locale's own language) in English.
TEST_F(InTheLocale, TheEnglishWriteUpAndCheckShowNoRussian)
{
    if (Russian())
        GTEST_SKIP() << "the Russian windows";
    // The PDF's words can be read back only with this outside tool; without it the test skips
    // rather than fails.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    TForm1 task1{Application};
    TForm2 task3{Application};
    // The global pointer stands for the first task's window while the report is made. It is
    // cleared afterwards, since task1 is a local that ends with this test.
    Form1 = &task1;
    task1.Button1->Click();
    ClickAndWait(task3);
    const QTemporaryDir dir;
    const std::string csv = dir.filePath("table.csv").toStdString(), pdf = dir.filePath("report.pdf").toStdString();
    task3.StringGrid1->SaveCsv(csv);
    // Run through Dispatch, so that an exception from the check is shown as a message and caught
    // by the last expectation, instead of ending the test here.
    Application->Dispatch([&] { task3.CheckTable(csv); });
    task3.Report().SavePdf(pdf);
    Form1 = nullptr;
    TForm5 fields{Application, &task3};
    fields.Show();
    std::vector<QString> texts = TextsOf(&fields);
    for (const QString& text : TextsOf(task3.CheckWindow()))
        texts.push_back(text);
    QProcess pdftotext;
    // The "-" sends the text to standard output, which is read below; -1 then waits for the end
    // without a time limit.
    pdftotext.start("pdftotext", {QString::fromStdString(pdf), "-"});
    pdftotext.waitForFinished(-1);
    const QString report = QString::fromUtf8(pdftotext.readAllStandardOutput());
    texts.push_back(report);
    for (const QString& text : texts)
        EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
    const QDate today = QDate::currentDate();
    // The names are taken from an explicit English locale: under another system locale the default
    // one would name the day and month in its own language.
    const QLocale english(QLocale::English);
    EXPECT_TRUE(report.contains(english.dayName(today.dayOfWeek())) &&
                report.contains(english.monthName(today.month())))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Report on Lab 3"));
    EXPECT_EQ(shown, std::vector<std::string>{});
}

TEST_F(InTheLocale, TheRussianWindowsShowTheLabsTexts)
{
    if (!Russian())
        GTEST_SKIP() << "the English windows";
    TMainForm main{Application};
    TForm1 task1{Application};
    TForm2 task3{Application};
    // The texts are copied here, before any press, so Label6 is still at its "..." and the boxes
    // hold their defaults.
    const std::vector<std::pair<QString, QString>> seen = {
        {main.windowTitle(), "ЛР№3. Главная форма."}, {main.Button1->text(), "Задача 1"},
        {main.Button2->text(), "Задача 2"}, {main.Button3->text(), "Выход"},
        {task1.windowTitle(), "Задача № 1. Ветвления."}, {task1.Label3->text(), "f = "},
        {task1.Label5->text(), "Q = "}, {task1.Label4->text(), "Ответ: rez = "},
        {task1.Label7->text(), "Номер ветви: "}, {task1.Label6->text(), "..."}, {task1.Button1->text(), "Вычислить"},
        {task1.Button2->text(), "Выход"}, {task1.Edit3->text(), "1,3"}, {task1.Edit1->text(), "1"},
        {task3.windowTitle(), "Задача № 3."}, {task3.Button1->text(), "Вычислить"}, {task3.Button2->text(), "Выход"},
        {task3.Edit3->text(), "0,1"}, {task3.Edit1->text(), "1,0"}, {task3.Edit2->text(), "0,1"},
        {task3.Edit4->text(), "10"}};
    for (const auto& [text, lab] : seen)
        EXPECT_EQ(text.toStdString(), lab.toStdString());
    task1.Edit3->SetText("0,8");
    task1.Edit1->SetText("0,1");
    task1.Button1->Click();
    EXPECT_EQ(task1.Label6->Caption(), "Нет значения!");
}

// Russian has three forms after a count, English two; a count past what
// Qt's int holds takes the form of its last digits.
TEST(PluralForms, FollowTheCountInTheLanguageSpoken)
{
    // 11 and 111 end in 1 but take the form of 5, while 21 goes with 1 and 22 with 2. The last two
    // exceed an int's 2147483647: 3000000001 goes with 1, and 2147483649, ending in 49, with 5.
    // Cut to an int, the latter would turn negative.
    const std::vector<long long> counts = {0, 1, 2, 5, 11, 21, 22, 25, 111, 1000000, 3000000001LL, 2147483649LL};
    const std::vector<std::string> rows =
        Russian() ? std::vector<std::string>{"0 строк", "1 строка", "2 строки", "5 строк", "11 строк", "21 строка",
                                             "22 строки", "25 строк", "111 строк", "1 000 000 строк",
                                             "3 000 000 001 строка", "2 147 483 649 строк"}
                  : std::vector<std::string>{"0 rows", "1 row", "2 rows", "5 rows", "11 rows", "21 rows", "22 rows",
                                             "25 rows", "111 rows", "1 000 000 rows", "3 000 000 001 rows",
                                             "2 147 483 649 rows"};
    // After "в" Russian needs just two of its forms: 2, 5 and 11 share "точках", and 1, 21 and
    // 3000000001 take "точке".
    const std::vector<std::string> points =
        Russian() ? std::vector<std::string>{"точно 0 в 0 точках", "точно 0 в 1 точке", "точно 0 в 2 точках",
                                             "точно 0 в 5 точках", "точно 0 в 11 точках", "точно 0 в 21 точке",
                                             "точно 0 в 22 точках", "точно 0 в 25 точках", "точно 0 в 111 точках",
                                             "точно 0 в 1 000 000 точках", "точно 0 в 3 000 000 001 точке",
                                             "точно 0 в 2 147 483 649 точках"}
                  : std::vector<std::string>{"exactly 0 at 0 points", "exactly 0 at 1 point", "exactly 0 at 2 points",
                                             "exactly 0 at 5 points", "exactly 0 at 11 points",
                                             "exactly 0 at 21 points", "exactly 0 at 22 points",
                                             "exactly 0 at 25 points", "exactly 0 at 111 points",
                                             "exactly 0 at 1 000 000 points", "exactly 0 at 3 000 000 001 points",
                                             "exactly 0 at 2 147 483 649 points"};
    // The run's locale parts a count's digits: a no-break space in Russian,
    // a point in German, a comma in American English and in C.
    const char* all = std::getenv("LC_ALL");
    // getenv gives null when LC_ALL is unset, and a std::string must not be built from null.
    const std::string locale = all != nullptr ? all : "";
    const std::string group = locale.starts_with("ru") ? "\u00A0" : locale.starts_with("de") ? "." : ",";
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Puts the locale's separator for each space between two digits: "1 000 000 rows" becomes
        // "1,000,000 rows", the space before the word staying. In "exactly 0 at 5 points" no space
        // has digits on both sides. The cast is needed because isdigit is undefined for negative
        // values, which the bytes of Cyrillic letters are where char is signed.
        const auto spaced = [&](std::string text) {
            for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
                if (at > 0 && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
                    std::isdigit(static_cast<unsigned char>(text[at + 1])))
                    text.replace(at, 1, group);
            return text;
        };
        // Each count is tried in two sentences, since the form depends on the phrase around the
        // number as well as on the number.
        EXPECT_EQ(Translated({USER_COUNT_TEXT("TStringGrid", "%n строк"), {}, counts[i]}).toStdString(), spaced(rows[i]));
        EXPECT_EQ(Translated({USER_COUNT_TEXT("TForm3", "точно 0 в %n точках"), {}, counts[i]}).toStdString(),
                  spaced(points[i]));
    }
}

}  // namespace
