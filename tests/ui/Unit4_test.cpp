// SPDX-License-Identifier: GPL-3.0-or-later
// Why a row's sum stops: opened from Task 3's grid, told from the literal
// loop's own terms and sums, in whole texts.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <climits>
#include <cmath>
#include <string>

#include "calc/numtext.h"
#include "tests/support/LiteralSeries.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

namespace {

class ExplainWindow : public WindowTest {
protected:
    TForm4& Explain(const std::string& a, const std::string& b, const std::string& h, const std::string& n, int row)
    {
        task3.Edit3->SetText(a);
        task3.Edit1->SetText(b);
        task3.Edit2->SetText(h);
        task3.Edit4->SetText(n);
        ClickAndWait(task3);
        task3.StringGrid1->SelectRow(row);
        for (QAction* action : task3.StringGrid1->actions())
            if (action->text() == QStringLiteral("Почему сумма останавливается…"))
                action->trigger();
        TForm4* explain = task3.ExplainWindow();
        EXPECT_NE(explain, nullptr);
        WaitWhileWorking(*explain);
        return *explain;
    }
    static std::string Text(const QLabel* label) { return label->text().toStdString(); }

    void SetUp() override
    {
        WindowTest::SetUp();
        task3.Show();
    }

    TForm2 task3{Application};
    const TFormatSettings fs{","};
};

// The default table's last row: x is 1 + 2^-23, not 1, and says why.
TEST_F(ExplainWindow, TellsTheRowsXExactly)
{
    TForm4& explain = Explain("0,1", "1,0", "0,1", "10", 10);
    EXPECT_EQ(explain.Caption(), "Почему сумма останавливается: x = 1,0000001; n = 10");
    EXPECT_EQ(Text(explain.Label1), "x = 1,0000001, n = 10: строка 10 таблицы a = 0,1; b = 1,0; h = 0,1; n = 10");
    EXPECT_EQ(Text(explain.Label2),
              "x = 1,00000011920928955078125 точно; кратчайшая запись, читаемая в то же число одинарной точности: "
              "1,0000001.\nx получен из a 9 сложениями h, каждое округлено до одинарной точности; от a + 9·h "
              "(точных a и h) он отстоит на 0,00000010430812835693359375. Без этих округлений x был бы 1.");
    EXPECT_EQ(explain.Label2->accessibleName(), explain.Label2->text());  // read as it changes
    Explain("0,1", "1,0", "0,1", "10", 1);
    EXPECT_EQ(Text(explain.Label2), "x = 0,100000001490116119384765625 точно; кратчайшая запись, читаемая в то же "
                                    "число одинарной точности: 0,1.\nЭто первая строка: x = a.");
}

// Every step the grid lists is the literal loop's: k, the term, S before
// and after, half the gap, and whether S changed; up to the first term
// lost for good.
TEST_F(ExplainWindow, ListsTheLiteralLoopsSteps)
{
    TForm4& explain = Explain("0,5", "0,5", "0,1", "12", 1);
    ASSERT_EQ(explain.StringGrid2->RowCount(), 11);
    EXPECT_EQ(explain.StringGrid2->Cell(7, 1), "0,125");  // the first sum, x²/2, exactly
    float S = 0;
    double inDouble = 0;
    for (int k = 1; k <= 10; ++k) {
        const double term = LiteralTerm(0.5f, k);
        const auto next = static_cast<float>(term + S);
        const double halfGap = std::min(std::nextafter(S, INFINITY) - S, S - std::nextafter(S, -INFINITY)) / 2.0;
        inDouble += term;
        const std::string expected[] = {IntToStr(k), ShortestDoubleText(term, fs), ShortestFloatText(S, fs),
                                        ShortestFloatText(next, fs), ShortestDoubleText(halfGap, fs),
                                        next != S ? "да" : "нет", ShortestDoubleText(inDouble, fs)};
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(explain.StringGrid2->Cell(col, k), expected[col]) << "k = " << k << ", column " << col;
        S = next;
    }
    EXPECT_EQ(explain.StringGrid1->Cell(1, 1), ShortestFloatText(LiteralS(0.5f, 12), fs));
    EXPECT_EQ(explain.StringGrid1->Cell(2, 1), "9");
    EXPECT_EQ(Text(explain.Label6),
              "S в одинарной точности последний раз меняется при k = 9; с k = 10 каждое слагаемое меньше половины "
              "шага одинарной точности у S, а слагаемые только убывают: дальше S не меняется.");
}

// x = 1 with every n the box takes: the single sum stops at k = 4096; in
// double much later; the exact sum is Y's within its bound.
TEST_F(ExplainWindow, ComparesThePrecisions)
{
    TForm4& explain = Explain("1", "1", "1", "2147483647", 1);
    EXPECT_EQ(explain.StringGrid2->Cell(0, explain.StringGrid2->RowCount() - 1), "4097");
    EXPECT_EQ(explain.StringGrid2->Cell(5, explain.StringGrid2->RowCount() - 1), "нет");
    EXPECT_EQ(explain.StringGrid1->Cell(2, 1), "4\u00A0096");
    EXPECT_EQ(explain.StringGrid1->Cell(3, 3), "0,43882457311747564");  // π/4 − ln(2)/2 = 0,438824573117475654…
    const long long doubleStop = std::stoll(QString::fromStdString(explain.StringGrid1->Cell(2, 2)).remove(QChar(0xA0)).toStdString());
    EXPECT_GT(doubleStop, 10'000'000);  // where 1/(4k²) falls below half the gap of S in double
    EXPECT_EQ(Text(explain.Label4).rfind("Погрешность таблицы |Y(x) − S(x)| = " +
                                             ShortestDoubleText(Gap(EvaluateY(1), LiteralS(1, 5000)), fs) + "; ",
                                         0),
              0u)
        << Text(explain.Label4);
    // Known to some 13 digits: past 2^20 terms the rest is bounded by the next one.
    EXPECT_NE(Text(explain.Label4).find("; усечение |Y − S_точно(n)| < 3,5E-13 — "), std::string::npos) << Text(explain.Label4);
    EXPECT_NE(Text(explain.Label4).find("; округление |S(n) − S_точно(n)| = 3,18926"), std::string::npos) << Text(explain.Label4);
}

// No term at all: nothing to list, and that is said.
TEST_F(ExplainWindow, OfNoTermsSaysSo)
{
    TForm4& explain = Explain("0,5", "0,5", "0,1", "0", 1);
    EXPECT_EQ(explain.StringGrid2->RowCount(), 1);
    EXPECT_EQ(Text(explain.Label6), "n = 0: ни одного слагаемого, S = 0.");
    EXPECT_EQ(explain.StringGrid1->Cell(1, 3), "0");
    EXPECT_EQ(explain.StringGrid1->Cell(2, 1), "—");
}

// Esc closes it; it follows the grid's new table, and closes with Task 3.
TEST_F(ExplainWindow, FollowsTheGridAndClosesWithIt)
{
    TForm4& explain = Explain("0,1", "1,0", "0,1", "10", 3);
    ASSERT_TRUE(explain.isVisible());
    task3.Edit4->SetText("2");
    ClickAndWait(task3);
    WaitWhileWorking(explain);
    EXPECT_EQ(explain.Caption(), "Почему сумма останавливается: x = 0,3; n = 2");
    QTest::keyClick(&explain, Qt::Key_Escape);
    EXPECT_FALSE(explain.isVisible());
    Explain("0,1", "1,0", "0,1", "10", 3);
    task3.Button2->Click();
    EXPECT_FALSE(explain.isVisible());
    EXPECT_FALSE(explain.Working());
}

}  // namespace
