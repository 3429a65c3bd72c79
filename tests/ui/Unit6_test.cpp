// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's check from Task 3's window: the files the program saves
// pass, a changed one is shown row by row, what is no table is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "tests/support/WindowTest.h"
#include "toolkit/Utf8Text.h"
#include "ui/Unit2.h"
#include "ui/Unit6.h"

namespace {

class TableCheck : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form.Show();
        form.Edit3->SetText("0,1");
        form.Edit1->SetText("1,0");
        form.Edit2->SetText("0,1");
        form.Edit4->SetText("10");
        ClickAndWait(form);
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
    std::string Verdict() const { return form.CheckWindow()->Label1->text().toStdString(); }
    void Check(const std::string& path)
    {
        Application->Dispatch([&] { form.CheckTable(path); });
    }

    TForm2 form{Application};
    QTemporaryDir dir;
};

TEST_F(TableCheck, PassesTheProgramsOwnFilesOfBothKinds)
{
    for (const TCsvKind kind : {TCsvKind::AsShown, TCsvKind::FullPrecision}) {
        form.StringGrid1->SaveCsv(Path("таблица.csv"), kind);
        Check(Path("таблица.csv"));
        ASSERT_TRUE(shown.empty()) << shown[0];
        EXPECT_EQ(Verdict(), "Совпадает: файл «таблица.csv» — та же таблица, 10 строк.");
        EXPECT_EQ(form.CheckWindow()->Label2->text().toStdString(),
                  std::string("Сравнено с таблицей программы при a = 0,1; b = 1,0; h = 0,1; n = 10: строк в таблице "
                              "10, в файле 10; файл ") +
                      (kind == TCsvKind::AsShown ? "с числами, как показаны" : "со всеми цифрами значений") +
                      ", разделитель «;».");
        EXPECT_FALSE(form.CheckWindow()->StringGrid1->isVisibleTo(form.CheckWindow()));
    }
}

// A digit changed: the verdict, and the row that shows where and what.
TEST_F(TableCheck, ShowsADifferenceWhereItIs)
{
    form.StringGrid1->SaveCsv(Path("таблица.csv"));
    QFile file(QString::fromStdString(Path("таблица.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const std::string s4 = form.StringGrid1->Cell(2, 4);
    std::string changed = s4;
    changed.back() = changed.back() == '9' ? '0' : static_cast<char>(changed.back() + 1);
    const auto line = [&](const std::string& s) {
        return QByteArray::fromStdString(form.StringGrid1->Cell(0, 4) + ";" + form.StringGrid1->Cell(1, 4) + ";" + s +
                                         ";" + form.StringGrid1->Cell(3, 4) + "\r\n");
    };
    ASSERT_EQ(bytes.count(line(s4)), 1);
    bytes.replace(line(s4), line(changed));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    Check(Path("таблица.csv"));
    ASSERT_TRUE(shown.empty()) << shown[0];
    EXPECT_EQ(Verdict(), "Не совпадает: в файле «таблица.csv» различий: 1.");
    const TStringGrid& grid = *form.CheckWindow()->StringGrid1;
    EXPECT_TRUE(grid.isVisibleTo(form.CheckWindow()));
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "5");
    EXPECT_EQ(grid.Cell(1, 1), "4");
    EXPECT_EQ(grid.Cell(2, 1), "ячейка «S(x)»");
    EXPECT_EQ(grid.Cell(3, 1), s4);
    EXPECT_EQ(grid.Cell(4, 1), changed);
    ExpectNothingClipped(form.CheckWindow());
}

// What is no table of the program: one message naming the line, and the
// window as it was; no table yet: the inputs are asked for first.
TEST_F(TableCheck, RefusesWhatIsNoTable)
{
    QFile file(QString::fromStdString(Path("рисунок.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x,y\n1,2\n");
    file.close();
    const std::string before = form.StringGrid1->Cell(1, 1);
    Check(Path("рисунок.csv"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Строка 1 файла: ожидался заголовок «x;Y(x);S(x);| Y(x)-S(x) |», а в файле «x,y».");
    EXPECT_EQ(form.CheckWindow(), nullptr);
    EXPECT_EQ(form.StringGrid1->Cell(1, 1), before);

    shown.clear();
    Check(Path("нет такого.csv"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Не удалось прочитать файл «" + Path("нет такого.csv") + "»: ", 0), 0u) << shown[0];

    shown.clear();
    TForm2 fresh(Application);
    Application->Dispatch([&] { fresh.AskAndCheckTable(); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Сначала вычислите таблицу с входными данными студента: файл сравнивается с ней.");
}

// A report carries its inputs and its table: checked at the same inputs it
// matches, at others it names both, and a report of more rows than it
// carries sends the teacher to the CSV.
TEST_F(TableCheck, ReadsAReportsInputsAndTable)
{
    form.Report().SavePdf(Path("отчёт.pdf"));
    Check(Path("отчёт.pdf"));
    ASSERT_TRUE(shown.empty()) << shown[0];
    EXPECT_EQ(Verdict(), "Совпадает: файл «отчёт.pdf» — та же таблица, 10 строк.");

    form.Edit4->SetText("11");
    ClickAndWait(form);
    Check(Path("отчёт.pdf"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0],
        "Отчёт «" + Path("отчёт.pdf") +
            "» — о таблице при a = 0,1; b = 1,0; h = 0,1; n = 10, а в окне "
            "таблица при a = 0,1; b = 1,0; h = 0,1; n = 11: введите входные данные отчёта и нажмите «Вычислить».");

    shown.clear();
    form.Edit3->SetText("-1");
    form.Edit1->SetText("1");
    form.Edit2->SetText("0,000002");
    form.Edit4->SetText("10");
    ClickAndWait(form);
    form.Report().SavePdf(Path("большой.pdf"));
    Check(Path("большой.pdf"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "В отчёте «" + Path("большой.pdf") +
                            "» нет копии таблицы: её несут отчёты до 200\u00A0000 строк. "
                            "Проверьте файл CSV этой таблицы.");
}

// The table a report carries is the one a PDF reader lists and extracts.
TEST_F(TableCheck, TheReportsTableIsAnAttachmentOfThePdf)
{
    if (QStandardPaths::findExecutable("pdfdetach").isEmpty())
        GTEST_SKIP() << "no pdfdetach (poppler-utils)";
    form.Report().SavePdf(Path("отчёт.pdf"));
    QProcess::execute("pdfdetach", {"-save", "1", "-o", QString::fromStdString(Path("из отчёта.csv")),
                                    QString::fromStdString(Path("отчёт.pdf"))});
    QFile file(QString::fromStdString(Path("из отчёта.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), form.StringGrid1->Csv());
}

}  // namespace
