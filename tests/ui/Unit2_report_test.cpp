// SPDX-License-Identifier: GPL-3.0-or-later
// Task 3's report, read back as a reader of PDF files does (poppler-utils).
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "calc/numtext.h"
#include "tests/support/LiteralSeries.h"
#include "tests/support/WindowTest.h"
#include "toolkit/Utf8Text.h"
#include "ui/Unit1.h"
#include "ui/PlotAxes.h"
#include "ui/TablePlot.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/WriteUp.h"
#include "ui/WriteUpFields.h"

namespace {

// What a tool of poppler-utils prints for the file.
QString Poppler(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class Report : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Application->Title = "ЛР№3";  // as the program names itself
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "no pdftotext (poppler-utils)";
        form.Show();
    }
    void TearDown() override
    {
        TWriteUpFields{}.Keep();
        WindowTest::TearDown();
    }
    void Calculate(const std::string& a, const std::string& b, const std::string& h, const std::string& n)
    {
        form.Edit3->SetText(a);
        form.Edit1->SetText(b);
        form.Edit2->SetText(h);
        form.Edit4->SetText(n);
        ClickAndWait(form);
        ASSERT_TRUE(shown.empty());
        // Each row's x as the lab's loop steps it, in single: x = a, x + h, ...
        const auto single = [](const std::string& text) { return QString::fromStdString(text).replace(',', '.').toFloat(); };
        steppedXs.clear();
        float x = single(a);
        for (int row = 1; row < form.StringGrid1->RowCount(); ++row, x = static_cast<float>(double{x} + single(h)))
            steppedXs.push_back(FromUtf8(ShortestFloatText(x, form.Format())));
    }
    // The report's text, its lines' runs of spaces made one.
    QStringList SavedText()
    {
        const QString path = ReportPath();
        form.Report().SavePdf(path.toStdString());
        info = Poppler("pdfinfo", {path});
        pages = info.section(QRegularExpression("Pages:\\s+"), 1).section('\n', 0, 0).toInt();
        fonts = Poppler("pdffonts", {path});
        QStringList lines;
        for (const QString& line : Poppler("pdftotext", {"-layout", path, "-"}).split('\n'))
            lines.append(line.simplified());
        return lines;
    }
    QString ReportPath() const { return dir.filePath("отчёт.pdf"); }
    // How far down each page its ink reaches, as a part of the page's
    // height: the pages drawn in grey at 20 dots an inch.
    std::vector<double> PagesFilled()
    {
        std::vector<double> filled;
        for (int page = 1; page <= pages; ++page) {
            const QString stem = dir.filePath(QString("page-%1").arg(page));
            QProcess::execute("pdftoppm", {"-r", "20", "-gray", "-f", QString::number(page), "-l",
                                           QString::number(page), "-singlefile", ReportPath(), stem});
            QFile file(stem + ".pgm");
            if (!file.open(QIODevice::ReadOnly))
                return {};
            const QList<QByteArray> head =
                file.readLine().trimmed() == "P5" ? file.readLine().split(' ') : QList<QByteArray>{};
            file.readLine();  // the largest grey
            const int width = head.value(0).toInt(), height = head.value(1).trimmed().toInt();
            const QByteArray grey = file.readAll();
            int lowest = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (static_cast<unsigned char>(grey[y * width + x]) < 200)
                        lowest = y;
            filled.push_back(height > 0 ? static_cast<double>(lowest) / height : 0);
        }
        return filled;
    }
    // A grid row as the report writes it: x in full, then the grid's cells.
    QString RowLine(int row) const
    {
        QStringList cells{steppedXs.at(static_cast<std::size_t>(row) - 1)};
        for (int col = 1; col < form.StringGrid1->ColCount(); ++col)
            cells.append(FromUtf8(form.StringGrid1->Cell(col, row)));
        return cells.join(' ');
    }

    // The captions of the table's plot, as the plot window words them.
    std::vector<std::string> TableCaptions() const
    {
        const TTablePlot plot = PlotTable(form.PlottedTable().Table, form.PlottedTable().Table->N, form.Format());
        return {Sentence(plot.Values.Caption), Sentence(plot.Gaps.Caption)};
    }

    TForm2 form{Application};
    QTemporaryDir dir;
    int pages = 0;
    QString info, fonts;
    std::vector<QString> steppedXs;
};

// Text that is text: the inputs as typed, every row as the grid shows it,
// the charts' captions, and Task 1's calculation once there was one; every
// font embedded.
TEST_F(Report, HoldsTheInputsEveryRowAndTheCaptions)
{
    TForm1 task1(Application);
    task1.Edit3->SetText("0,6");
    task1.Edit1->SetText("0,1");
    Form1 = &task1;
    ClickAndWait(task1);
    Calculate("0,1", "1,0", "0,1", "10");
    const QStringList lines = SavedText();
    Form1 = nullptr;

    EXPECT_TRUE(lines.contains("0,6 0,1 2 -0,8675")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.join(' ').simplified().contains("a = 0,1; b = 1,0; h = 0,1; n = 10. Таблица: 10 строк."));
    EXPECT_TRUE(lines.contains("x Y(x) S(x) | Y(x)-S(x) |"));
    for (int row = 1; row < form.StringGrid1->RowCount(); ++row)
        EXPECT_TRUE(lines.contains(RowLine(row))) << RowLine(row).toStdString();
    const QString text = lines.join(' ').simplified();
    for (const std::string& caption : TableCaptions())
        EXPECT_TRUE(text.contains(FromUtf8(caption).simplified())) << caption;
    EXPECT_EQ(form.PlotWindow(), nullptr);  // drawn for the report, with no window opened
    EXPECT_LE(pages, 5);
    EXPECT_FALSE(fonts.contains(QRegularExpression("\\s+no\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$",
                                                   QRegularExpression::MultilineOption)))
        << fonts.toStdString();
}

// The write-up a student hands in: the title page from the fields kept,
// both tasks' formulas, Task 1's calculations with the branch left
// untried, the table, the explained row's derivation and budget as the
// explanation words them, the conclusions; the student as the author.
TEST_F(Report, IsTheWriteUpAStudentHandsIn)
{
    const TWriteUpFields fields{"Университет им. Н. И. Лобачевского",
                                "Численные методы",
                                "Иванов Иван",
                                "ИВТ-21",
                                "7",
                                "Петров П. П.",
                                "Сумма перестаёт меняться, когда слагаемое меньше половины зазора."};
    fields.Keep();
    TForm1 task1(Application);
    Form1 = &task1;
    for (const auto& [f, Q] : {std::pair{"1,3", "1"}, std::pair{"5", "1"}, std::pair{"1,3", "1"}}) {
        task1.Edit3->SetText(f);
        task1.Edit1->SetText(Q);
        ClickAndWait(task1);
    }
    Calculate("0,1", "1,0", "0,1", "10");
    form.StringGrid1->SelectRow(5);
    const QString text = SavedText().join(' ').simplified().replace(QChar(0xA0), ' ');
    Form1 = nullptr;

    for (const char* field :
         {"Университет им. Н. И. Лобачевского", "по дисциплине «Численные методы»", "Вариант 7",
          "Выполнил(а): Иванов Иван", "группа ИВТ-21", "Проверил(а): Петров П. П.", "Отчёт по лабораторной работе № 3"})
        EXPECT_TRUE(text.contains(field)) << field << "\n" << text.toStdString();
    for (const char* formula :
         {"rez = ln |2f − 3e2Q|, если |f| < 5|Q| (ветвь 1)", "rez = ln |2f2 − 3Q|, если 5|Q| < |f| ≤ 7,5|Q| (ветвь 2)",
          "Y(x) = x·arctg x − ln √(1 + x2)", "(−1)k+1 x2k / (2k(2k − 1))"})
        EXPECT_TRUE(text.contains(formula)) << formula;
    EXPECT_TRUE(text.contains("f Q ветвь rez 1,3 1 1 2,9739 5 1 0 Нет значения! Не испробована ветвь: 2."))
        << text.toStdString();
    const TSeriesTable& table = *form.PlottedTable().Table;
    const TSingleStory story = TellSingle(table.X(4), 10, table[4].Y, table.S(4));
    EXPECT_TRUE(text.contains("Разбор строки 5: x = 0,5, n = 10"));
    for (const std::string& told : {StopText(story, form.Format()), BudgetText(story, form.Format())})
        EXPECT_TRUE(text.contains(FromUtf8(told).simplified())) << told << "\n" << text.toStdString();
    EXPECT_TRUE(text.endsWith("Выводы " + fields.Conclusions)) << text.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("^Author:\\s+Иванов Иван$", QRegularExpression::MultilineOption)))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression("^Subject:\\s+Лабораторная работа № 3. Ветвления и степенные ряды — "
                                         "Численные методы$",
                                         QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(
        QRegularExpression("^Keywords:\\s+a = 0,1; b = 1,0; h = 0,1; n = 10$", QRegularExpression::MultilineOption)));
}

// Without fields, the title page has lines to fill in and the conclusions
// lines to write on; the row explained is the one the explanation shows.
TEST_F(Report, LeavesLinesForWhatIsNotFilledIn)
{
    Calculate("0,1", "1,0", "0,1", "10");
    form.StringGrid1->SelectRow(2);
    form.Explain(7);
    const QString text = SavedText().join(' ').simplified();
    EXPECT_TRUE(text.contains("Выполнил(а): ____________________")) << text.toStdString();
    EXPECT_TRUE(text.contains("В этом сеансе задача 1 не решалась."));
    EXPECT_TRUE(text.contains(QString("Разбор строки 7: x = ") + steppedXs.at(6))) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Выводы " + QStringList(5, QString(80, '_')).join(' '))) << text.toStdString();
}

// No page but the title page and the last is less than a third full,
// for the default table and for one of 402 rows (two pages of rows).
TEST_F(Report, LeavesNoPageMostlyEmpty)
{
    for (const auto& inputs :
         {std::vector<std::string>{"0,1", "1,0", "0,1", "10"}, std::vector<std::string>{"-2", "2,01", "0,01", "10"}}) {
        Calculate(inputs[0], inputs[1], inputs[2], inputs[3]);
        SavedText();
        const std::vector<double> filled = PagesFilled();
        ASSERT_EQ(filled.size(), static_cast<std::size_t>(pages));
        for (std::size_t page = 1; page + 1 < filled.size(); ++page)
            EXPECT_GE(filled[page], 1.0 / 3) << inputs[1] << ": page " << page + 1 << " of " << pages;
    }
}

// A PDF reader names the report by its heading; its paper is the user's
// territory's: A4 in Britain, Letter in the United States.
TEST_F(Report, IsTitledAndOnTheTerritorysPaper)
{
    const QLocale before;
    const struct {
        const char* locale;
        const char* pageSize;
    } cases[] = {{"en_GB", "595 x 842 pts (A4)"}, {"en_US", "612 x 792 pts (letter)"}};
    Calculate("0,1", "1,0", "0,1", "10");
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        SavedText();
        QLocale::setDefault(before);
        EXPECT_TRUE(info.contains(QRegularExpression("^Title:\\s+ЛР№3, версия 1.0: отчёт$", QRegularExpression::MultilineOption)))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QString("^Page size:\\s+") + QRegularExpression::escape(c.pageSize) + "$",
                                                     QRegularExpression::MultilineOption)))
            << c.locale << ": " << info.toStdString();
    }
}

// Rows the grid shows alike, at its one decimal, read apart in the report.
TEST_F(Report, GivesEveryXInFull)
{
    Calculate("0,1", "0,3", "0,05", "5");
    const QStringList lines = SavedText();
    EXPECT_EQ(form.StringGrid1->Cell(0, 2), form.StringGrid1->Cell(0, 3));  // "0,2" twice in the grid
    for (int row = 1; row < form.StringGrid1->RowCount(); ++row)
        EXPECT_TRUE(lines.contains(RowLine(row))) << RowLine(row).toStdString() << "\n" << lines.join('\n').toStdString();
    EXPECT_EQ(steppedXs.at(1), "0,15");
}

// A name stays on the line of its value: no line of the report ends in
// "n" (or any input's name) with its "= 10" on the next.
TEST_F(Report, KeepsEachInputWithItsValue)
{
    Calculate("0,1", "1,0", "0,1", "10");
    const QStringList lines = SavedText();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_FALSE(lines[i + 1].startsWith("= ")) << lines[i].toStdString() << " / " << lines[i + 1].toStdString();
        EXPECT_FALSE(lines[i].endsWith(" =")) << lines[i].toStdString() << " / " << lines[i + 1].toStdString();
    }
}

// A table longer than a page repeats its header at the top of each page
// it continues on.
TEST_F(Report, RepeatsTheTablesHeaderOnEveryPageItReaches)
{
    Calculate("0,1", "12,0", "0,1", "10");  // 120 rows, all given
    SavedText();
    const QString path = dir.filePath("отчёт.pdf");
    const QStringList pagesText = Poppler("pdftotext", {"-layout", path, "-"}).split('\f');
    int reached = 0;
    for (const QString& page : pagesText) {
        QStringList lines;
        for (const QString& line : page.split('\n'))
            lines.append(line.simplified());
        const bool hasRows = std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            for (int row = 1; row < form.StringGrid1->RowCount(); ++row)
                if (l == RowLine(row))
                    return true;
            return false;
        });
        if (!hasRows)
            continue;
        ++reached;
        EXPECT_TRUE(lines.contains("x Y(x) S(x) | Y(x)-S(x) |")) << page.toStdString();
    }
    EXPECT_GE(reached, 2);
}

// A million rows stay a few pages: the first and last rows, the count, and
// a line saying how many are left out.
TEST_F(Report, OfAMillionRowsGivesTheFirstAndLastAndSaysWhatIsLeftOut)
{
    Calculate("-1", "1", "0,000002", "10");
    const int rows = form.StringGrid1->RowCount() - 1;
    ASSERT_EQ(rows, 994150);
    const QStringList lines = SavedText();
    const QString text = lines.join(' ').simplified();
    EXPECT_TRUE(text.contains("Таблица: 994\u00A0150 строк.") || text.contains("Таблица: 994 150 строк."));
    for (int row : {1, 20, rows - 19, rows})
        EXPECT_TRUE(lines.contains(RowLine(row))) << RowLine(row).toStdString();
    EXPECT_FALSE(lines.contains(RowLine(21)));
    EXPECT_TRUE(lines.contains("… пропущено 994\u00A0110 строк …") || lines.contains("… пропущено 994 110 строк …"))
        << lines.join('\n').toStdString();
    EXPECT_LE(pages, 6);
}

// Printed, the report is the same document at the printer's resolution:
// what a print preview shows and a printer prints.
TEST_F(Report, PrintsTheSameDocument)
{
    Calculate("0,1", "1,0", "0,1", "10");
    const QString path = dir.filePath("печать.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    form.Report().Paint(printer);
    QStringList lines;
    for (const QString& line : Poppler("pdftotext", {"-layout", path, "-"}).split('\n'))
        lines.append(line.simplified());
    for (int row = 1; row < form.StringGrid1->RowCount(); ++row)
        EXPECT_TRUE(lines.contains(RowLine(row))) << RowLine(row).toStdString();
    EXPECT_TRUE(lines.join(' ').contains(FromUtf8(TableCaptions()[1]).simplified()));
    const int printedPages =
        Poppler("pdfinfo", {path}).section(QRegularExpression("Pages:\\s+"), 1).section('\n', 0, 0).toInt();
    SavedText();
    EXPECT_EQ(printedPages, pages);  // the charts as large on paper as in the saved file
}

// Both pictures, whatever the plot window shows: the table's plot, and the
// convergence of the grid's row, or of the row the plot window shows at
// the n it shows.
TEST_F(Report, HoldsTheTablesPlotAndARowsConvergence)
{
    Calculate("0,1", "1,0", "0,1", "10");
    form.StringGrid1->SelectRow(5);
    QString text = SavedText().join(' ').simplified();
    for (const std::string& caption : TableCaptions())
        EXPECT_TRUE(text.contains(FromUtf8(caption).simplified())) << caption;
    EXPECT_TRUE(text.contains("Сходимость при x = 0,5, n = 10")) << text.toStdString();
    // Every legend in full: the lower chart's, laid out before it is painted.
    for (const char* name : {"|x| < 1: ряд сходится", "|Y(x) − S(x)| = 0", "|Y(x) − S(k)|, S(k): сумма k слагаемых"})
        EXPECT_TRUE(text.contains(name)) << name;
    EXPECT_TRUE(text.contains("S в одинарной точности последний раз меняется при k = 9")) << text.toStdString();
    // Why: the terms against half the gap of S, the first lost for good last.
    EXPECT_TRUE(text.contains("k слагаемое k S(k − 1) S(k) ½ зазора S(k − 1) меняет S")) << text.toStdString();
    EXPECT_TRUE(text.contains("10 " + FromUtf8(ShortestDoubleText(LiteralTerm(0.5f, 10), form.Format())) + " " +
                              FromUtf8(ShortestFloatText(LiteralS(0.5f, 9), form.Format()))))
        << text.toStdString();

    form.OpenConvergence(10);
    form.PlotWindow()->ShowN(2147483647);
    WaitWhileWorking(*form.PlotWindow());
    text = SavedText().join(' ').simplified();
    for (const std::string& caption : TableCaptions())
        EXPECT_TRUE(text.contains(FromUtf8(caption).simplified())) << caption;
    EXPECT_TRUE(text.contains("Сходимость при x = 1,0000001, n = 2 147 483 647")) << text.toStdString();
    EXPECT_TRUE(text.contains(form.PlotWindow()->Caption1->text().simplified()))
        << form.PlotWindow()->Caption1->text().toStdString();
}

// A range without rows is reported as such, with no plot to draw.
TEST_F(Report, OfARangeWithoutRowsSaysSo)
{
    Calculate("2", "1", "0,1", "10");
    const QStringList lines = SavedText();
    EXPECT_TRUE(lines.join(' ').simplified().contains("Таблица: 0 строк.")) << lines.join('\n').toStdString();
    EXPECT_TRUE(form.PlotWindow() == nullptr || !form.PlotWindow()->isVisible());
    EXPECT_FALSE(lines.join(' ').contains("Сходимость при"));
    EXPECT_FALSE(lines.join(' ').contains("Разбор строки"));
}

// A report that cannot be written says so once and leaves no file.
TEST_F(Report, ThatCannotBeSavedIsRefusedWithTheReason)
{
    Calculate("0,1", "1,0", "0,1", "10");
    const std::string path = dir.filePath("нет такой папки/отчёт.pdf").toStdString();
    try {
        form.Report().SavePdf(path);
        FAIL() << "saved";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message().rfind("Не удалось сохранить отчёт в файл «" + path + "»: ", 0), 0u) << error.Message();
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace
