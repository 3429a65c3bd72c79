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
#include "calc/series_double.h"
#include "calc/series_exact.h"
#include "calc/summation_orders.h"
#include "tests/support/LiteralSeries.h"
#include "tests/support/WindowTest.h"
#include "ui/ExactValueText.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

namespace {

// Drives Task 3's window as a user would and checks every text, grid cell and number line read
// back from the window that explains one row's sum. A test calls Explain, which types the inputs,
// computes the table, selects a row, triggers the grid's action and returns once the window has
// finished working, so its labels can be read at once. Expected values are either recomputed here
// with the literal loop and the calc functions or written out as whole Russian texts. The tests
// share task3 and the comma format fs, and gtest builds both anew for each test.
class ExplainWindow : public WindowTest {
protected:
    // Explained, with the other ways of summing stopped at once where
    // `otherWays` is false (at the largest n they take some 45 s).
    TForm4& Explain(const std::string& a, const std::string& b, const std::string& h, const std::string& n, int row,
                    bool otherWays = true)
    {
        // The edits do not follow the order of the parameters: Edit3 takes a, Edit1 b, Edit2 h and
        // Edit4 n.
        task3.Edit3->SetText(a);
        task3.Edit1->SetText(b);
        task3.Edit2->SetText(h);
        task3.Edit4->SetText(n);
        ClickAndWait(task3);
        // The action carries no row of its own, so the row has to be selected before it is
        // triggered. Rows count from 1, and row 1 is x = a.
        task3.StringGrid1->SelectRow(row);
        // The action is found by its visible text, so renaming the menu entry means changing this
        // literal too; with no match nothing is triggered.
        for (QAction* action : task3.StringGrid1->actions())
            if (action->text() == QStringLiteral("Почему сумма останавливается…"))
                action->trigger();
        TForm4* explain = task3.ExplainWindow();
        EXPECT_NE(explain, nullptr);
        // The click has to come before the wait: it ends the long sums, and the wait below then
        // lasts only as long as the rest of the work.
        if (!otherWays)
            explain->Button1->click();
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
    // Handed to the number formatters so that the expected texts carry the same decimal comma as
    // the window's.
    const TFormatSettings fs{","};
};

// The default table's last row: x is 1 + 2^-23, not 1, and says why.
TEST_F(ExplainWindow, TellsTheRowsXExactly)
{
    TForm4& explain = Explain("0,1", "1,0", "0,1", "10", 10);
    EXPECT_EQ(explain.Caption(), "Почему сумма останавливается: x = 1,0000001; n = 10");
    EXPECT_EQ(Text(explain.Label1), "x = 1,0000001, n = 10: строка 10 таблицы a = 0,1; b = 1,0; h = 0,1; n = 10");
    // The distance is taken from the stored singles, not from the typed decimals: a and h are both
    // 0,100000001490116119384765625, so a + 9·h is 1,00000001490116119384765625, and x lies
    // 0,00000010430812835693359375 above it.
    EXPECT_EQ(Text(explain.Label2),
              "x = 1,00000011920928955078125 точно; кратчайшая запись, читаемая в то же число одинарной точности: "
              "1,0000001.\nx получен из a 9 сложениями h, каждое округлено до одинарной точности; от a + 9·h "
              "(точных a и h) он отстоит на 0,00000010430812835693359375. Без этих округлений x был бы 1.");
    EXPECT_EQ(explain.Label2->accessibleName(), explain.Label2->text());  // read as it changes
    // The result is dropped and the first reference read again, so the test relies on task3
    // refilling the same window instead of opening another.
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
    // One header row and ten steps, though n = 12: the list ends with k = 10, the first term that
    // leaves S as it was.
    ASSERT_EQ(explain.StringGrid2->RowCount(), 11);
    // Cell takes the column first, then the row. Column 7 is checked for the first step alone; the
    // loop below covers columns 0 to 6.
    EXPECT_EQ(explain.StringGrid2->Cell(7, 1), "0,125");  // the first sum, x²/2, exactly
    float S = 0;
    double inDouble = 0;
    for (int k = 1; k <= 10; ++k) {
        const double term = LiteralTerm(0.5f, k);
        // The term is a double, so the addition is done in double and rounded to single once, on
        // the way into next. Rounding the term first could give another S.
        const auto next = static_cast<float>(term + S);
        // Below a power of two the singles lie twice as close as above it, so the smaller gap is
        // the one taken. After the first term S = 0,125: the gap is 2⁻²⁶ above and 2⁻²⁷ below, and
        // half the smaller is 2⁻²⁸. Dividing by a double keeps the half from vanishing at S = 0,
        // where the gap is the smallest single there is.
        const double halfGap = std::min(std::nextafter(S, INFINITY) - S, S - std::nextafter(S, -INFINITY)) / 2.0;
        // The same terms added up without rounding to single, for the grid's last compared column.
        inDouble += term;
        const std::string expected[] = {IntToStr(k), ShortestDoubleText(term, fs), ShortestFloatText(S, fs),
                                        ShortestFloatText(next, fs), ShortestDoubleText(halfGap, fs),
                                        next != S ? "да" : "нет", ShortestDoubleText(inDouble, fs)};
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(explain.StringGrid2->Cell(col, k), expected[col]) << "k = " << k << ", column " << col;
        // Comes after the comparison, because the row shows S as it was before the term.
        S = next;
    }
    // The sum of all 12 terms equals the one after 9, since terms 10 to 12 change nothing.
    EXPECT_EQ(explain.StringGrid1->Cell(1, 1), ShortestFloatText(LiteralS(0.5f, 12), fs));
    EXPECT_EQ(explain.StringGrid1->Cell(2, 1), "9");
    EXPECT_EQ(Text(explain.Label6),
              "S в одинарной точности последний раз меняется при k = 9; с k = 10 каждое слагаемое меньше половины "
              "зазора одинарной точности у S, а слагаемые только убывают: дальше S не меняется.");
}

// x = 1 with every n the box takes: the single sum stops at k = 4096; in
// double much later; the exact sum is Y's within its bound.
TEST_F(ExplainWindow, ComparesThePrecisions)
{
    // This n is the largest a 32-bit int holds. The last argument stops the other ways of summing,
    // yet the single, double and exact rows of StringGrid1 are still filled in and checked below.
    TForm4& explain = Explain("1", "1", "1", "2147483647", 1, false);
    EXPECT_EQ(explain.StringGrid2->Cell(0, explain.StringGrid2->RowCount() - 1), "4097");
    EXPECT_EQ(explain.StringGrid2->Cell(5, explain.StringGrid2->RowCount() - 1), "нет");
    // Half the gap at S is 2⁻²⁶ = 1/8192². The term at k = 4096 is 1/(8192·8191), just above it,
    // and still moves S; at k = 4097 it is 1/(8194·8193), just below, and is lost.
    EXPECT_EQ(explain.StringGrid1->Cell(2, 1), "4\u00A0096");
    EXPECT_EQ(explain.StringGrid1->Cell(3, 3), "0,43882457311747564");  // π/4 − ln(2)/2 = 0,438824573117475654…
    // The no-break spaces must go before parsing: stoll stops at the first character that is no
    // digit and would read 94 out of 94 906 265.
    const long long doubleStop = std::stoll(QString::fromStdString(explain.StringGrid1->Cell(2, 2)).remove(QChar(0xA0)).toStdString());
    EXPECT_GT(doubleStop, 10'000'000);  // where 1/(4k²) falls below half the gap of S in double
    // The double sum's stop, derived beneath the single's: 94 906 266 = ⌈√(2⁵³)⌉.
    const std::string derived = Text(explain.Label8);
    // Only the paragraph after the first line break is compared, the double's. Without a line
    // break find gives npos, npos + 1 wraps to 0, and the whole text is compared and shown in the
    // failure.
    EXPECT_EQ(derived.substr(derived.find('\n') + 1),
              "В двойной точности: S = 0,4388245731174908 лежит между 2⁻² и 2⁻¹ (0,25 ≤ |S| < 0,5): соседние числа "
              "двойной точности там отстоят на зазор 2⁻⁵⁴ ≈ 5,55E-17. Слагаемое меньше половины зазора, 2⁻⁵⁵ ≈ "
              "2,78E-17, не меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = |x|^(2k)/(2k(2k − "
              "1)) убывают и впервые меньше половины зазора при k = 94\u00A0906\u00A0266: |a(94\u00A0906\u00A0266)| ≈ "
              "2,7756E-17, это 0,999999997 половины зазора; а |a(94\u00A0906\u00A0265)| ≈ 2,7756E-17, это 1,00000002 "
              "половины зазора. При |x| = 1 слагаемое 1/(2k(2k − 1)) чуть больше 1/(4k²), а 1/(4k²) < 2⁻⁵⁵ при 4k² > "
              "2⁵⁵, то есть k² > 2⁵³ и k > √(2⁵³) ≈ 94\u00A0906\u00A0265,6. Значит, с k = 94\u00A0906\u00A0266 ни одно "
              "слагаемое не меняет S; в цикле S последний раз меняется при k = 94\u00A0906\u00A0265.");
    // The parts telescope: Y_точно and S_точно(n) each enter once with plus and once with minus,
    // so the three add up to Y(x) − S(x). The truncation is negative because n is odd: the last
    // term added was positive and left the exact sum above Y. Its size is about half the next
    // term, 1/(8n²) ≈ 2,7E-20.
    EXPECT_EQ(Text(explain.Label4),
              "Погрешность таблицы Y(x) − S(x) = -3,2782554626464844E-07 складывается из трёх частей: округление Y "
              "до одинарной точности Y(x) − Y_точно = -8,898954536742982E-09; усечение Y_точно − S_точно(n) = "
              "-2,710505433107027E-20 — цена остановки на n слагаемых; округление суммы S_точно(n) − S(x) = "
              "-3,1892659172787837E-07 — цена одинарной точности.");
}

// One case of the derivation: what is typed into Task 3 and the whole text expected in Label8.
struct TDerived {
    // Typed as both a and b, with the decimal comma, so that the table has the single row x.
    const char* X;
    const char* N;
    // Two paragraphs parted by a line break, the single's and then the double's; for x = 0 just
    // one sentence.
    const char* Text;
};

// Takes WithParamInterface and not TestWithParam, which would bring in a second testing::Test base
// beside the one from ExplainWindow.
class DerivesTheStop : public ExplainWindow, public ::testing::WithParamInterface<TDerived> {};

// The derivation of the stop in whole texts, the double's beneath the single's.
TEST_P(DerivesTheStop, FromTheFormulaOfTheTerm)
{
    const TDerived& row = GetParam();
    // With a = b, row 1 is x as typed, rounded to single but with no additions of h behind it.
    TForm4& explain = Explain(row.X, row.X, "1", row.N, 1);
    EXPECT_EQ(Text(explain.Label8), row.Text);
}

// The cases cover each ending of the text. For x = 1, n = 100000 runs out long before the double's
// stop at k = 94 906 266. For 0,5, 0,1 and -0,9 both sums stop within n. For 1,0000001 = 1 + 2⁻²³
// the terms shrink only while k is below about 2²³, where the growth of x^(2k) overtakes 1/(2k(2k
// − 1)); the smallest is near e²/2⁴⁸ ≈ 2,6E-14, far above the double's half gap. For x = 0 there
// is nothing to derive.
INSTANTIATE_TEST_SUITE_P(
    Rows, DerivesTheStop,
    ::testing::Values(
        TDerived{
            "1", "100000",
            "S = 0,4388249 лежит между 2⁻² и 2⁻¹ (0,25 ≤ |S| < 0,5): соседние числа одинарной точности там "
            "отстоят на зазор 2⁻²⁵ ≈ 2,98E-08. Слагаемое меньше половины зазора, 2⁻²⁶ ≈ 1,49E-08, не меняет "
            "S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и "
            "впервые меньше половины зазора при k = 4\u00A0097: |a(4\u00A0097)| ≈ 1,4896E-08, это 0,999634 половины "
            "зазора; а |a(4\u00A0096)| ≈ 1,4903E-08, это 1,00012 половины зазора. При |x| = 1 слагаемое 1/(2k(2k "
            "− 1)) чуть больше 1/(4k²), а 1/(4k²) < 2⁻²⁶ при 4k² > 2²⁶, то есть k² > 2²⁴ и k > √(2²⁴) = 2¹² "
            "= 4\u00A0096. Значит, с k = 4\u00A0097 ни одно слагаемое не меняет S; в цикле S последний раз меняется "
            "при k = 4\u00A0096.\n"
            "В двойной точности: S = 0,4388245731049823 лежит между 2⁻² и 2⁻¹ (0,25 ≤ |S| < 0,5): соседние "
            "числа двойной точности там отстоят на зазор 2⁻⁵⁴ ≈ 5,55E-17. Слагаемое меньше половины зазора, "
            "2⁻⁵⁵ ≈ 2,78E-17, не меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = "
            "|x|^(2k)/(2k(2k − 1)) убывают и впервые меньше половины зазора при k = 94\u00A0906\u00A0266: "
            "|a(94\u00A0906\u00A0266)| ≈ 2,7756E-17, это 0,999999997 половины зазора; а |a(94\u00A0906\u00A0265)| ≈ "
            "2,7756E-17, "
            "это 1,00000002 половины зазора. При |x| = 1 слагаемое 1/(2k(2k − 1)) чуть больше 1/(4k²), а "
            "1/(4k²) < 2⁻⁵⁵ при 4k² > 2⁵⁵, то есть k² > 2⁵³ и k > √(2⁵³) ≈ 94\u00A0906\u00A0265,6. Слагаемых всего n = "
            "100\u00A0000: все они не меньше половины зазора, и S может меняться до конца."},
        TDerived{"0,5", "100",
                 "S = 0,12025203 лежит между 2⁻⁴ и 2⁻³ (0,0625 ≤ |S| < 0,125): соседние числа одинарной точности "
                 "там отстоят на зазор 2⁻²⁷ ≈ 7,45E-09. Слагаемое меньше половины зазора, 2⁻²⁸ ≈ 3,73E-09, не "
                 "меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) "
                 "убывают и впервые меньше половины зазора при k = 10: |a(10)| ≈ 2,5097E-09, это 0,673684 "
                 "половины зазора; а |a(9)| ≈ 1,2466E-08, это 3,34641 половины зазора. Значит, с k = 10 ни одно "
                 "слагаемое не меняет S; в цикле S последний раз меняется при k = 9.\n"
                 "В двойной точности: S = 0,12025202884329818 лежит между 2⁻⁴ и 2⁻³ (0,0625 ≤ |S| < 0,125): "
                 "соседние числа двойной точности там отстоят на зазор 2⁻⁵⁶ ≈ 1,39E-17. Слагаемое меньше половины "
                 "зазора, 2⁻⁵⁷ ≈ 6,94E-18, не меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = "
                 "|x|^(2k)/(2k(2k − 1)) убывают и впервые меньше половины зазора при k = 23: |a(23)| ≈ "
                 "6,8651E-18, это 0,989372 половины зазора; а |a(22)| ≈ 3,0044E-17, это 4,32981 половины зазора. "
                 "Значит, с k = 23 ни одно слагаемое не меняет S; в цикле S последний раз меняется при k = 22."},
        TDerived{"0,1", "10",
                 "S = 0,0049917004 лежит между 2⁻⁸ и 2⁻⁷ (0,00390625 ≤ |S| < 0,0078125): соседние числа одинарной "
                 "точности там отстоят на зазор 2⁻³¹ ≈ 4,66E-10. Слагаемое меньше половины зазора, 2⁻³² ≈ "
                 "2,33E-10, не меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = "
                 "|x|^(2k)/(2k(2k − 1)) убывают и впервые меньше половины зазора при k = 4: |a(4)| ≈ 1,7857E-10, "
                 "это 0,766959 половины зазора; а |a(3)| ≈ 3,3333E-08, это 143,166 половины зазора. Значит, с k = "
                 "4 ни одно слагаемое не меняет S; в цикле S последний раз меняется при k = 3.\n"
                 "В двойной точности: S = 0,004991699971050028 лежит между 2⁻⁸ и 2⁻⁷ (0,00390625 ≤ |S| < "
                 "0,0078125): соседние числа двойной точности там отстоят на зазор 2⁻⁶⁰ ≈ 8,67E-19. Слагаемое "
                 "меньше половины зазора, 2⁻⁶¹ ≈ 4,34E-19, не меняет S: S + слагаемое округляется обратно к S. "
                 "Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и впервые меньше половины зазора при k = 8: "
                 "|a(8)| ≈ 4,1667E-19, это 0,960768 половины зазора; а |a(7)| ≈ 5,4945E-17, это 126,695 половины "
                 "зазора. Значит, с k = 8 ни одно слагаемое не меняет S; в цикле S последний раз меняется при k = "
                 "7."},
        TDerived{"-0,9", "1000",
                 "S = 0,3628702 лежит между 2⁻² и 2⁻¹ (0,25 ≤ |S| < 0,5): соседние числа одинарной точности там "
                 "отстоят на зазор 2⁻²⁵ ≈ 2,98E-08. Слагаемое меньше половины зазора, 2⁻²⁶ ≈ 1,49E-08, не меняет "
                 "S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и "
                 "впервые меньше половины зазора при k = 44: |a(44)| ≈ 1,2284E-08, это 0,824362 половины зазора; "
                 "а |a(43)| ≈ 1,5883E-08, это 1,0659 половины зазора. Значит, с k = 44 ни одно слагаемое не "
                 "меняет S; в цикле S последний раз меняется при k = 43.\n"
                 "В двойной точности: S = 0,3628701514973153 лежит между 2⁻² и 2⁻¹ (0,25 ≤ |S| < 0,5): соседние "
                 "числа двойной точности там отстоят на зазор 2⁻⁵⁴ ≈ 5,55E-17. Слагаемое меньше половины зазора, "
                 "2⁻⁵⁵ ≈ 2,78E-17, не меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = "
                 "|x|^(2k)/(2k(2k − 1)) убывают и впервые меньше половины зазора при k = 129: |a(129)| ≈ "
                 "2,3605E-17, это 0,850475 половины зазора; а |a(128)| ≈ 2,9601E-17, это 1,06647 половины зазора. "
                 "Значит, с k = 129 ни одно слагаемое не меняет S; в цикле S последний раз меняется при k = 128."},
        TDerived{
            "1,0000001", "100000",
            "S = 0,4388249 лежит между 2⁻² и 2⁻¹ (0,25 ≤ |S| < 0,5): соседние числа одинарной точности там "
            "отстоят на зазор 2⁻²⁵ ≈ 2,98E-08. Слагаемое меньше половины зазора, 2⁻²⁶ ≈ 1,49E-08, не меняет "
            "S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и "
            "впервые меньше половины зазора при k = 4\u00A0099: |a(4\u00A0099)| ≈ 1,4896E-08, это 0,999635 половины "
            "зазора; а |a(4\u00A0098)| ≈ 1,4903E-08, это 1,00012 половины зазора. Значит, с k = 4\u00A0099 и пока "
            "слагаемые убывают (до k = 8\u00A0388\u00A0609) ни одно из них не меняет S; в цикле S последний раз "
            "меняется при k = 4\u00A0098.\n"
            "В двойной точности: S = 0,43882466673143383 лежит между 2⁻² и 2⁻¹ (0,25 ≤ |S| < 0,5): соседние "
            "числа двойной точности там отстоят на зазор 2⁻⁵⁴ ≈ 5,55E-17. Слагаемое меньше половины зазора, "
            "2⁻⁵⁵ ≈ 2,78E-17, не меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = "
            "|x|^(2k)/(2k(2k − 1)) убывают только до k = 8\u00A0388\u00A0609 и не опускаются ниже половины зазора: "
            "дальше они растут, и S меняется."},
        TDerived{"0", "5", "При x = 0 все слагаемые равны 0, и S = 0."}));

// The same terms summed other ways, each row its way's sum and its
// distances from the exact sum and from Y; a long sum of them tells how
// far it has come, and Стоп stops it.
TEST_F(ExplainWindow, SumsTheTermsOtherWays)
{
    TForm4& explain = Explain("1", "1", "1", "100000", 1);
    // The calc functions are called straight from the test, so what is checked is that each result
    // reaches its own row and column of the grid.
    const TOtherSums other = SumOtherWays(1, 100000);
    const TDoubleSum twice = SumInDouble(1, 100000);
    // The order is that of the grid's rows: literal, backward, Kahan, pairwise, double. The lists
    // of texts and last changes below must keep it. Singles widen to double exactly, so the
    // distances are those of the singles themselves.
    const std::vector<double> sums = {LiteralS(1, 100000), other.Backward, other.Kahan, other.Pairwise, twice.S};
    const std::vector<TDistances> distances = DistancesFromExact(1, 100000, sums);
    const std::vector<std::string> texts = {ShortestFloatText(LiteralS(1, 100000), fs),
                                            ShortestFloatText(other.Backward, fs), ShortestFloatText(other.Kahan, fs),
                                            ShortestFloatText(other.Pairwise, fs), ShortestDoubleText(twice.S, fs)};
    // The backward and pairwise rows show a dash where the others name the last k that changed the
    // sum.
    const std::vector<std::string> lastChanges = {"4\u00A0096", "—",
                                                  GroupedIntText(other.KahanLastChange, kCommaSettings), "—",
                                                  GroupedIntText(twice.LastChange, kCommaSettings)};
    for (int row = 1; row <= 5; ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        EXPECT_EQ(explain.StringGrid3->Cell(1, row), texts[i]) << row;
        EXPECT_EQ(explain.StringGrid3->Cell(2, row), ExactCellText(distances[i].FromSum, fs)) << row;
        EXPECT_EQ(explain.StringGrid3->Cell(3, row), ExactCellText(distances[i].FromY, fs)) << row;
        EXPECT_EQ(explain.StringGrid3->Cell(4, row), lastChanges[i]) << row;
    }
    // At the largest n they tell how far they have come, and Стоп stops them.
    TForm4& longer = Explain("1", "1", "1", "2147483647", 1, false);
    task3.StringGrid1->SelectRow(1);
    // Called directly and not through the helper, which would wait for the work to end; here the
    // sums must still be running when the progress is read.
    longer.Explain(task3.PlottedTable(), 1);
    // qWaitFor keeps the event loop turning, so the window can show its Стоп button; it gives up
    // after 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return longer.Button1->isVisible(); }, 10000));
    // How many terms have been added depends on the machine, so only the text before and after
    // that number is compared.
    EXPECT_EQ(Text(longer.Label10).rfind("Другие способы: сложено ", 0), 0u) << Text(longer.Label10);
    // The total is three ways of 2 147 483 647 terms each, 6 442 450 941, which is more than a
    // 32-bit int can hold.
    EXPECT_NE(Text(longer.Label10).find(" слагаемых из 6\u00A0442\u00A0450\u00A0941…"), std::string::npos)
        << Text(longer.Label10);
    longer.Button1->click();
    WaitWhileWorking(longer);
    // Rows 2 to 4 are the three ways that were stopped; the literal sum in row 1 keeps its value.
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(longer.StringGrid3->Cell(1, row), "остановлено") << row;
    EXPECT_FALSE(longer.Label10->isVisible());
    // 4097 terms stand in for all 2 147 483 647: S last changes at k = 4096, so the sum is the
    // same and the test need not add two billion terms.
    EXPECT_EQ(longer.StringGrid3->Cell(1, 1), ShortestFloatText(LiteralS(1, 4097), fs));
}

// The number line follows the grid's current step, by keys and clicks, and
// says it in words; Ctrl+End goes to the first term lost for good.
TEST_F(ExplainWindow, DrawsTheCurrentStepOnANumberLine)
{
    TForm4& explain = Explain("1", "1", "1", "100000", 1);
    const std::string lost =
        "k = 4\u00A0097: S(k − 1) = 0,4388249, соседи 0,43882486 и 0,43882492; слагаемое 1,489570577954278E-08 меньше "
        "половины зазора 1,4901161193847656E-08, и S(k) = 0,4388249: S не меняется.";
    // No key has been pressed yet: the window opens with the last step current, the first term
    // lost.
    EXPECT_EQ(explain.NumberLine1->accessibleName().toStdString(), lost);
    explain.StringGrid2->setFocus();
    QTest::keyClick(explain.StringGrid2, Qt::Key_Up);
    // The term at an even k is negative. Its size, 1,49030E-08, is just over the half gap
    // 1,49012E-08, so S moves down by one neighbour, from 0,43882492 to 0,4388249.
    EXPECT_EQ(
        explain.NumberLine1->accessibleName().toStdString(),
        "k = 4\u00A0096: S(k − 1) = 0,43882492, соседи 0,4388249 и 0,43882495; слагаемое -1,4902980405322915E-08 не "
        "меньше половины зазора 1,4901161193847656E-08, и S(k) = 0,4388249: S меняется.");
    QTest::keyClick(explain.StringGrid2, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(explain.NumberLine1->accessibleName().toStdString(), lost);
    // The click needs the first step inside the viewport; after Ctrl+End its rectangle may lie
    // above the visible part.
    explain.StringGrid2->scrollToTop();
    // The model's index takes the row first and does not count the header, so model row 0 is the
    // step k = 1, which Cell calls row 1.
    QTest::mouseClick(explain.StringGrid2->viewport(), Qt::LeftButton, {},
                      explain.StringGrid2->visualRect(explain.StringGrid2->model()->index(0, 1)).center());
    EXPECT_EQ(explain.NumberLine1->accessibleName().toStdString().rfind("k = 1: S(k − 1) = 0, ", 0), 0u)
        << explain.NumberLine1->accessibleName().toStdString();
}

// The budget says where its parts cancel: at x = 0,2, n = 10 the table's
// Y and S are the same single, though Y's rounding and the sum's are not 0.
TEST_F(ExplainWindow, SaysWhereThePartsCancel)
{
    TForm4& explain = Explain("0,2", "0,2", "1", "10", 1);
    // Y's rounding and the sum's have opposite signs and differ by 8,78E-19, just what the
    // truncation makes up, so the three parts add up to exactly 0.
    EXPECT_EQ(Text(explain.Label4),
              "Погрешность таблицы Y(x) − S(x) = 0 складывается из трёх частей: округление Y до одинарной "
              "точности Y(x) − Y_точно = -2,6851491734288177E-10; усечение Y_точно − S_точно(n) = "
              "8,784629176414585E-19 — цена остановки на n слагаемых; округление суммы S_точно(n) − S(x) = "
              "2,6851491646441885E-10 — цена одинарной точности. Части гасят друг друга: Y(x) = S(x), хотя не "
              "все части равны 0.");
}

// No term at all: nothing to list, and that is said.
TEST_F(ExplainWindow, OfNoTermsSaysSo)
{
    TForm4& explain = Explain("0,5", "0,5", "0,1", "0", 1);
    // The header row alone.
    EXPECT_EQ(explain.StringGrid2->RowCount(), 1);
    EXPECT_EQ(Text(explain.Label6), "n = 0: ни одного слагаемого, S = 0.");
    EXPECT_EQ(explain.StringGrid1->Cell(1, 3), "0");
    // A dash and not 0, as no k changed S; the exact sum above is still given as 0.
    EXPECT_EQ(explain.StringGrid1->Cell(2, 1), "—");
}

// Esc closes it; it follows the grid's new table, and closes with Task 3.
TEST_F(ExplainWindow, FollowsTheGridAndClosesWithIt)
{
    TForm4& explain = Explain("0,1", "1,0", "0,1", "10", 3);
    ASSERT_TRUE(explain.isVisible());
    // Only n changes and Explain is not called again: the open window has to take up the new table
    // for the same row by itself.
    task3.Edit4->SetText("2");
    ClickAndWait(task3);
    // ClickAndWait covers Task 3's own work; the explanation is worked out anew after it and needs
    // a wait of its own.
    WaitWhileWorking(explain);
    EXPECT_EQ(explain.Caption(), "Почему сумма останавливается: x = 0,3; n = 2");
    QTest::keyClick(&explain, Qt::Key_Escape);
    EXPECT_FALSE(explain.isVisible());
    // Opened again after Esc, so that closing Task 3 finds it visible.
    Explain("0,1", "1,0", "0,1", "10", 3);
    task3.Button2->Click();
    // The reference is read after Task 3 has closed, so the window must be hidden then and not
    // destroyed.
    EXPECT_FALSE(explain.isVisible());
    EXPECT_FALSE(explain.Working());
}

}  // namespace
