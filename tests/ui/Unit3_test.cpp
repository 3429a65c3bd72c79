// SPDX-License-Identifier: GPL-3.0-or-later
// The plot window over Task 3: opened from the grid's menu, drawn from the
// rows' single values, closed by Esc, its picture saved or refused whole.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QTransform>
#include <QAccessible>
#include <QImage>
#include <QScrollBar>
#include <QCategoryAxis>
#include <QXYSeries>
#include <climits>
#include <cmath>
#include <QApplication>
#include <QDir>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QFile>
#include <QFontInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <string>
#include <tuple>
#include <vector>

#include "calc/numtext.h"
#include "calc/series_convergence.h"
#include "calc/series_exact.h"
#include "tests/support/LiteralSeries.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

class PlotWindow : public WindowTest {
protected:
    void Calculate(const std::string& a, const std::string& b, const std::string& h, const std::string& n)
    {
        task3.Edit3->SetText(a);
        task3.Edit1->SetText(b);
        task3.Edit2->SetText(h);
        task3.Edit4->SetText(n);
        ClickAndWait(task3);
        RunLoopOnce();
    }
    QAction* Action(const std::string& text)
    {
        for (QAction* action : task3.StringGrid1->actions())
            if (action->text().toStdString() == text)
                return action;
        ADD_FAILURE() << "no action " << text;
        return nullptr;
    }
    static std::vector<std::string> Legend(TChart* chart)
    {
        std::vector<std::string> names;  // a line's pieces past its breaks are not in it
        for (QLegendMarker* marker : chart->chart()->legend()->markers())
            if (marker->isVisible())
                names.push_back(marker->series()->name().toStdString());
        return names;
    }
    // The points of a line and of its pieces past its breaks, along x,
    // as the chart shows them.
    static std::vector<QPointF> LinePoints(TChart* chart, const std::string& name)
    {
        std::vector<QPointF> points;
        for (const QList<QPointF>& piece : chart->ShownPieces(QString::fromStdString(name)))
            points.insert(points.end(), piece.begin(), piece.end());
        if (points.empty())
            ADD_FAILURE() << "nothing shown of " << name;
        return points;
    }
    // The labels of an axis, in order along it.
    static std::vector<std::string> Labels(TChart* chart, Qt::Orientation orientation)
    {
        std::vector<std::string> labels;
        auto* axis = static_cast<QCategoryAxis*>(chart->chart()->axes(orientation).at(0));
        for (const QString& label : axis->categoriesLabels())
            labels.push_back(label.toStdString());
        return labels;
    }
    // The series of a chart named so, which the legend shows and which
    // holds its pen and marks.
    static QXYSeries* Named(TChart* chart, const std::string& name)
    {
        for (QAbstractSeries* s : chart->chart()->series())
            if (s->name().toStdString() == name)
                return static_cast<QXYSeries*>(s);
        ADD_FAILURE() << "no series " << name;
        return nullptr;
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            RunLoopOnce();
    }

    TForm2 task3{Application};
};

TEST_F(PlotWindow, TheMenuItemsWaitForRows)
{
    RunLoopOnce();
    EXPECT_FALSE(Action("График…")->isEnabled());
    EXPECT_FALSE(Action("Сходимость в строке…")->isEnabled());
    ClickAndWait(task3);
    RunLoopOnce();
    EXPECT_TRUE(Action("График…")->isEnabled());
    Calculate("2", "1", "0,1", "10");  // no row
    EXPECT_FALSE(Action("График…")->isEnabled());
}

TEST_F(PlotWindow, DrawsTheTableInTwoChartsNamedAsTheGrid)
{
    task3.Show();
    ClickAndWait(task3);
    RunLoopOnce();
    task3.OpenPlot();
    RunLoopOnce();
    task3.PlotWindow()->Close();
    Calculate("-2", "2", "0,01", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    ASSERT_NE(plot, nullptr);
    RunLoopOnce();
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(plot->Caption(), "График: a = -2; b = 2; h = 0,01; n = 10");
    EXPECT_TRUE(plot->Chart1->isVisible());
    EXPECT_GT(plot->Chart1->height(), plot->height() / 3);
    EXPECT_TRUE(plot->Chart2->isVisible());
    EXPECT_EQ(plot->Chart1->chart()->axes().size(), 2);
    EXPECT_EQ(plot->Chart2->chart()->axes().size(), 2);
    EXPECT_EQ(Legend(plot->Chart1), (std::vector<std::string>{"|x| < 1: ряд сходится", "Y(x)", "S(x)", "S(x) за краем шкалы"}));
    // The band is named once, above: the lower row holds its own lines.
    EXPECT_EQ(Legend(plot->Chart2), (std::vector<std::string>{"|Y(x) − S(x)|", "|Y(x) − S(x)| = 0"}));
    const std::vector<std::size_t> counts = plot->Chart1->ShownPointCounts();
    EXPECT_EQ(counts[0], 402u);  // fewer rows than pixel columns: every one
    EXPECT_EQ(counts[1], 402u - 129u);  // S within the scale; beyond it, marks at its edge
    EXPECT_EQ(static_cast<QScatterSeries*>(Named(plot->Chart1, "S(x) за краем шкалы"))->markerShape(),
              QScatterSeries::MarkerShapeTriangle);
    task3.Close();
}

// The points are the rows' single values, not the texts read back.
TEST_F(PlotWindow, DrawsTheRowsSingleValues)
{
    Calculate("0,1", "1,0", "0,1", "10");
    task3.OpenPlot();
    RunLoopOnce();
    TForm3* plot = task3.PlotWindow();
    const std::vector<QPointF> s = LinePoints(plot->Chart1, "S(x)");
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[9], QPointF(static_cast<double>(std::nextafter(1.0f, 2.0f)),
                            static_cast<double>(EvaluateS(std::nextafter(1.0f, 2.0f), 10))));
    EXPECT_EQ(plot->accessibleDescription().toStdString(),
              "Y(x) и S(x) в 10 точках, x от 0,1 до 1,0000001; при |x| > 1 ряд расходится, а в таблице |x| доходит до "
              "1,0000001; последний x = 1,0000001, а не 1: каждое из 9 сложений h округлено до одинарной точности. "
              "Наибольшая |Y(x) − S(x)| = 0,001182 при x = 1,0000001; точно 0 в 3 точках.");
}

// Zeros of the gap lie apart from the smallest gaps, on a row of their own
// labelled 0, and are no point of the gap's line.
// The gap line breaks at exact zeros, where it has no value on its log
// axis: the default table's zeros at 0,2, 0,4 and 0,5 leave it in three
// pieces, 0,1 and 0,3 alone (their points shown) and 0,6 to 1,0.
TEST_F(PlotWindow, BreaksTheGapLineAtExactZeros)
{
    Calculate("0,1", "1,0", "0,1", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    QXYSeries* gap = Named(plot->Chart2, "|Y(x) − S(x)|");
    std::vector<std::vector<double>> pieces;
    for (QAbstractSeries* series : plot->Chart2->chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        if (line == nullptr || line->pen() != gap->pen() || line->count() == 0)
            continue;
        pieces.emplace_back();
        for (qsizetype i = 0; i < line->count(); ++i)
            pieces.back().push_back(line->at(i).x());
        if (line->count() == 1) {
            EXPECT_TRUE(line->pointsVisible());
        }
    }
    const auto x = [](float v) { return static_cast<double>(v); };
    EXPECT_EQ(pieces, (std::vector<std::vector<double>>{
                          {x(0.1f)}, {x(0.3f)}, {x(0.6f), x(0.70000005f), x(0.8000001f), x(0.9000001f), x(1.0000001f)}}));
    EXPECT_EQ(plot->Chart2->ShownPointCounts()[0], 7u);
}

TEST_F(PlotWindow, ShowsExactZerosApartFromSmallGaps)
{
    Calculate("0", "0,2", "0,1", "10");  // the gap is exactly 0 at x = 0 and 0,2, some 5E-10 at 0,1
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    QXYSeries* gap = Named(plot->Chart2, "|Y(x) − S(x)|");
    QXYSeries* zeros = Named(plot->Chart2, "|Y(x) − S(x)| = 0");
    ASSERT_EQ(gap->count(), 1);
    ASSERT_EQ(zeros->count(), 2);
    EXPECT_EQ(zeros->at(0).x(), 0);
    EXPECT_EQ(zeros->at(1).x(), static_cast<double>(0.2f));
    const std::vector<std::string> labels = Labels(plot->Chart2, Qt::Vertical);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "0");
    auto* axis = static_cast<QCategoryAxis*>(plot->Chart2->chart()->axes(Qt::Vertical).at(0));
    const double zeroAt = axis->endValue(axis->categoriesLabels().at(0));
    const double floorAt = axis->endValue(axis->categoriesLabels().at(1));
    EXPECT_EQ(zeros->at(0).y(), zeroAt);
    EXPECT_GE(floorAt - zeroAt, 1);  // a decade apart at least
    EXPECT_LE(floorAt, gap->at(0).y());
    // Below the fixed text's last digit the gap is written whole, not "0,000000" beside the axis's 1E-10.
    EXPECT_EQ(plot->Caption2->text().toStdString(),
              "Наибольшая |Y(x) − S(x)| = 4,656612873077393E-10 при x = 0,1; точно 0 в 2 точках.");
    EXPECT_EQ(Labels(plot->Chart1, Qt::Horizontal), (std::vector<std::string>{"0", "0,05", "0,1", "0,15", "0,2"}));
}

TEST_F(PlotWindow, MarksAndNamesInfiniteAndUndefinedGaps)
{
    Calculate("-3,4e38", "3,4e38", "1e38", "6");
    task3.OpenPlot();
    RunLoopOnce();
    TForm3* plot = task3.PlotWindow();
    EXPECT_EQ(Legend(plot->Chart2), (std::vector<std::string>{"|Y(x) − S(x)|", "|Y(x) − S(x)|: не число"}));
    EXPECT_EQ(Legend(plot->Chart1),
              (std::vector<std::string>{"|x| < 1: ряд сходится", "Y(x)", "S(x)", "S(x): не число", "Y(x) = ∞"}));
    const QColor undefinedS = Named(plot->Chart1, "S(x): не число")->color();
    const QColor undefinedGap = Named(plot->Chart2, "|Y(x) − S(x)|: не число")->color();
    Calculate("1", "3", "1", "80");  // at 2 and 3 S overflows to infinity, Y stays finite
    task3.OpenPlot();
    Settle();
    EXPECT_EQ(Legend(plot->Chart2), (std::vector<std::string>{"|Y(x) − S(x)|", "|Y(x) − S(x)| = ∞"}));
    EXPECT_EQ(plot->Chart2->ShownPointCounts(), (std::vector<std::size_t>{1, 2}));
    // The top chart marks them too, at its top edge.
    EXPECT_EQ(Legend(plot->Chart1), (std::vector<std::string>{"|x| < 1: ряд сходится", "Y(x)", "S(x)", "S(x) = ±∞"}));
    QXYSeries* infinite = Named(plot->Chart1, "S(x) = ±∞");
    ASSERT_EQ(infinite->count(), 2);
    EXPECT_EQ(infinite->at(0).x(), 2);
    EXPECT_EQ(infinite->at(0).y(), plot->Chart1->chart()->axes(Qt::Vertical).at(0)->property("max").toDouble());
    // ±∞ and "не число" in colours of their own, in both legends.
    EXPECT_NE(infinite->color(), undefinedS);
    EXPECT_NE(Named(plot->Chart2, "|Y(x) − S(x)| = ∞")->color(), undefinedGap);
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "Y(x) и S(x) в 3 точках, x от 1 до 3; при |x| = 1 ряд сходится медленно; при |x| > 1 ряд расходится, "
              "а в таблице |x| доходит до 3; S(x) не конечна в 2 точках.");
}

// Over the modal Task 3 window it takes input; Esc closes it; it closes
// with Task 3.
TEST_F(PlotWindow, OpensOverTheModalTaskWindowAndTakesInput)
{
    bool modal = false, visible = false, closedByEscape = false, closedWithTask = false;
    TForm3* plot = nullptr;
    QTimer::singleShot(0, [&] {
        ClickAndWait(task3);
        RunLoopOnce();
        task3.StringGrid1->setFocus();
        task3.OpenPlot();
        plot = task3.PlotWindow();
        // Qt lets a modal window's own windows take input.
        modal = QApplication::activeModalWidget() == &task3 && plot->parentWidget() == &task3;
        visible = plot->isVisible();
        QTest::keyClick(plot, Qt::Key_Escape);  // what a blocked window would never get
        closedByEscape = !plot->isVisible();
        task3.OpenConvergence(10);
        task3.Button2->Click();
        closedWithTask = !plot->isVisible();
    });
    task3.ShowModal();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(closedByEscape);
    EXPECT_TRUE(closedWithTask);
}

// Checked, a row's convergence splits its gap at each k: the rounding the
// single sum gathered against the truncation, with the k from which the
// rounding is the larger, found here from the literal loop's sums and the
// exact partial sums term by term.
TEST_F(PlotWindow, SplitsARowsGapIntoRoundingAndTruncation)
{
    constexpr int kN = 100000;
    Calculate("1", "1", "1", std::to_string(kN));
    task3.OpenConvergence(1);
    TForm3* plot = task3.PlotWindow();
    Settle();
    ASSERT_TRUE(plot->CheckBox1->isVisible());
    plot->CheckBox1->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return !plot->Working(); }, 60000));
    Settle();
    const TConvergence sums = Converge(1, kN);
    std::vector<long long> ks;
    for (const TConvergence::Point& p : sums.Points)
        ks.push_back(p.K);
    const std::vector<TExactValue> exact = ExactPartialSums(1, ks);
    const double y = ExactY(1).Value;
    long long from = 0;
    float S = 0;
    long long k = 0;
    std::vector<bool> above;
    for (std::size_t i = 0; i < ks.size(); ++i) {
        while (k < ks[i])
            ++k, S = static_cast<float>(LiteralTerm(1, k) + S);
        above.push_back(std::fabs(S - exact[i].Value) > std::fabs(y - exact[i].Value));
    }
    for (std::size_t i = above.size(); i-- > 0 && above[i];)
        from = ks[i];
    ASSERT_GT(from, 1);
    EXPECT_EQ(plot->Chart1->chart()->title().toStdString(), "Округление против усечения при x = 1, n = 100\u00A0000");
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "С k = " + GroupedIntText(from, kCommaSettings) +
                  " накопленное округление больше усечения в каждом показанном k: дальше погрешность суммы — от "
                  "одинарной точности, а не от n.");
    EXPECT_EQ(
        Legend(plot->Chart1),
        (std::vector<std::string>{"усечение |Y − S_точно(k)|", "округление |S(k) − S_точно(k)|",
                                  "с k = " + GroupedIntText(from, kCommaSettings) + " округление больше усечения"}));
    plot->CheckBox1->setChecked(false);
    EXPECT_EQ(plot->Chart1->chart()->title().toStdString(), "Сходимость при x = 1, n = 100\u00A0000");
}

TEST_F(PlotWindow, ShowsOneRowsConvergenceAndWhereItStops)
{
    Calculate("1", "1", "1", "2147483647");
    task3.OpenConvergence(1);
    TForm3* plot = task3.PlotWindow();
    Settle();
    EXPECT_EQ(plot->Caption(), "Сходимость: x = 1; n = 2147483647");
    EXPECT_EQ(plot->Chart1->chart()->title().toStdString(), "Сходимость при x = 1, n = 2\u00A0147\u00A0483\u00A0647");
    // The literal loop's sum last changes at k = 4096.
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "S в одинарной точности последний раз меняется при k = 4\u00A0096; при |x| = 1 ряд сходится медленно; "
              "с k = 4\u00A0097 каждое слагаемое меньше половины зазора одинарной точности у S.");
    // From k = 4097 every term is below half the gap of S: marked there,
    // beside the terms and the half gaps.
    const std::vector<QPointF> crossing = LinePoints(plot->Chart1, "с k = 4\u00A0097 слагаемое < ½ зазора S");
    ASSERT_EQ(crossing.size(), 1u);
    EXPECT_DOUBLE_EQ(crossing[0].x(), std::log10(4097.0));
    EXPECT_DOUBLE_EQ(crossing[0].y(), std::log10(0x1p-26));  // S = 0,4388…: singles 2^-25 apart
    const std::vector<QPointF> terms = LinePoints(plot->Chart1, "|слагаемое k|");
    const std::vector<QPointF> halfGaps = LinePoints(plot->Chart1, "половина зазора S(k)");
    ASSERT_FALSE(terms.empty() || halfGaps.empty());
    EXPECT_DOUBLE_EQ(terms.front().y(), std::log10(0.5));  // the first term, x²/2
    EXPECT_DOUBLE_EQ(halfGaps.back().y(), std::log10(0x1p-26));
    EXPECT_FALSE(plot->Chart2->isVisible());
    const std::vector<QPointF> sums = LinePoints(plot->Chart1, "|Y(x) − S(k)|, S(k): сумма k слагаемых");
    ASSERT_FALSE(sums.empty());
    EXPECT_DOUBLE_EQ(sums.back().x(), std::log10(2147483647.0));
    const std::vector<QPointF> stop = LinePoints(plot->Chart1, "S последний раз меняется при k = 4\u00A0096");
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_DOUBLE_EQ(stop[0].x(), std::log10(4096.0));
    EXPECT_EQ(Labels(plot->Chart1, Qt::Horizontal).back(), "2\u00A0147\u00A0483\u00A0647");  // n marked

    Calculate("1,5", "1,5", "1", "1000");
    task3.OpenConvergence(1);
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "Ряд расходится: с k = " + GroupedIntText(Converge(1.5f, 1000).EndK, kCommaSettings) +
                  " сумма не конечна; слагаемые убывают до k = 3, затем растут.");
    Calculate("1,5", "1,5", "1", "50");  // S grows to 10^13, still finite
    task3.OpenConvergence(1);
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "Сумма ещё меняется на последнем слагаемом, k = 50; при |x| > 1 ряд расходится; "
              "слагаемые убывают до k = 3, затем растут.");
}

// A long row's partial sums (x just above 1: some 10^7 terms that each
// change S) show as far as a moment takes them and go on on the worker;
// closing the window drops them.
TEST_F(PlotWindow, ALongSumShowsItsFirstSumsAndGoesOn)
{
    Calculate("1,00000012", "1,00000012", "1", "100000000");
    task3.OpenConvergence(1);
    TForm3* plot = task3.PlotWindow();
    EXPECT_TRUE(plot->Working());
    EXPECT_EQ(plot->Caption1->text().toStdString().rfind("Показаны суммы до k = ", 0), 0u)
        << plot->Caption1->text().toStdString();
    while (plot->Working())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "Сумма ещё меняется на последнем слагаемом, k = 100\u00A0000\u00A0000; при |x| > 1 ряд расходится; "
              "слагаемые убывают до k = 8\u00A0388\u00A0609, затем растут.");
    task3.OpenConvergence(1);
    EXPECT_TRUE(plot->Working());
    plot->Close();
    EXPECT_FALSE(plot->Working());
}

struct Caption {
    const char* x;
    const char* n;
    const char* text;
};

class ConvergenceCaptions : public WindowTest, public testing::WithParamInterface<Caption> {};

// The k named is where the literal loop's single sum last changes, for
// short sums too; n <= 0 adds nothing.
TEST_P(ConvergenceCaptions, SayWhereTheSumStops)
{
    TForm2 task3{Application};
    const Caption& c = GetParam();
    task3.Edit3->SetText(c.x);
    task3.Edit1->SetText(c.x);
    task3.Edit4->SetText(c.n);
    ClickAndWait(task3);
    task3.OpenConvergence(1);
    EXPECT_EQ(task3.PlotWindow()->Caption1->text().toStdString(), c.text);
    EXPECT_EQ(task3.PlotWindow()->Chart1->accessibleDescription().toStdString(), c.text);
    task3.Close();
}

INSTANTIATE_TEST_SUITE_P(Rows, ConvergenceCaptions,
                         testing::Values(Caption{"0,1", "10",
                                                 "S в одинарной точности последний раз меняется при k = 3; с k = 4 "
                                                 "каждое слагаемое меньше половины зазора одинарной точности у S."},
                                         Caption{"0,1", "2147483647",
                                                 "S в одинарной точности последний раз меняется при k = 3; с k = 4 "
                                                 "каждое слагаемое меньше половины зазора одинарной точности у S."},
                                         Caption{"0,5", "2147483647",
                                                 "S в одинарной точности последний раз меняется при k = 9; с k = 10 "
                                                 "каждое слагаемое меньше половины зазора одинарной точности у S."},
                                         Caption{"0,5", "5", "Сумма ещё меняется на последнем слагаемом, k = 5."},
                                         Caption{"0,5", "1", "Сумма ещё меняется на последнем слагаемом, k = 1."},
                                         Caption{"0,5", "0", "n = 0: ни одного слагаемого, S = 0."}));

TEST_F(PlotWindow, LabelsShortSumsWithWholeNumbersAndMarksN)
{
    Calculate("0,5", "0,5", "0,1", "7");
    task3.OpenConvergence(1);
    TForm3* plot = task3.PlotWindow();
    Settle();
    EXPECT_EQ(Labels(plot->Chart1, Qt::Horizontal), (std::vector<std::string>{"1", "2", "7"}));
    EXPECT_EQ(Labels(plot->Chart1, Qt::Vertical).back(), "1");  // above the first term, 0,125
    // A single point shows as a point.
    Calculate("0,5", "0,5", "0,1", "1");
    task3.OpenConvergence(1);
    EXPECT_TRUE(Named(plot->Chart1, "|Y(x) − S(k)|, S(k): сумма k слагаемых")->pointsVisible());
    EXPECT_EQ(plot->Chart1->chart()->axes(Qt::Vertical).at(0)->titleText().toStdString(), "|Y(x) − S(k)|");
}

// A failed save names the file and its reason once and leaves nothing.
TEST_F(PlotWindow, ARefusedSaveLeavesNoFile)
{
    ClickAndWait(task3);
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    QTemporaryDir dir;
    const std::string good = dir.filePath("график.svg").toStdString();
    plot->SaveImage(good);
    plot->SaveImage(dir.filePath("график.png").toStdString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"график.png", "график.svg"}));
    const std::string missing = dir.filePath("нет/график.png").toStdString();
    Application->Dispatch([&] { plot->SaveImage(missing); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Не удалось сохранить изображение в файл «" + missing + "»: ", 0), 0u) << shown[0];
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"график.png", "график.svg"}));
}

TEST_F(PlotWindow, CopiesItsPictureToTheClipboard)
{
    ClickAndWait(task3);
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    QGuiApplication::clipboard()->clear();
    for (QAction* action : plot->actions())
        if (action->text() == QStringLiteral("Копировать изображение"))
            action->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), plot->Picture1->grab().size());  // the charts, not the n that chooses them
    EXPECT_LT(copied.height(), plot->grab().height());
    EXPECT_TRUE(shown.empty());
}

TEST_F(PlotWindow, FollowsADarkPalette)
{
    ClickAndWait(task3);
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    plot->setPalette(dark);
    EXPECT_EQ(plot->Chart1->chart()->theme(), QChart::ChartThemeDark);
    EXPECT_EQ(plot->Chart1->chart()->titleBrush().color(), QColor(230, 230, 230));
}

}  // namespace

namespace {

// Where the value x lies across the window, as a chart draws it.
double WindowX(TChart* chart, QWidget* window, double x)
{
    QAbstractSeries* any = chart->chart()->series().back();
    const QPointF inChart = chart->chart()->mapToPosition(QPointF(x, 0), any);
    const QPoint inView = chart->mapFromScene(chart->chart()->mapToScene(inChart));
    return chart->mapTo(window, inView).x();
}

TEST_F(PlotWindow, ReadingStraightDownLandsOnTheSameX)
{
    task3.Show();
    for (const char* b : {"2", "1,0"}) {
        Calculate("-2", b, "0,01", "10");
        task3.OpenPlot();
        TForm3* plot = task3.PlotWindow();
        for (int i = 0; i < 5; ++i)
            RunLoopOnce();
        const QRectF upper = plot->Chart1->chart()->plotArea(), lower = plot->Chart2->chart()->plotArea();
        // Margins are whole pixels: the edges agree to less than one.
        const auto left = [plot](TChart* chart, const QRectF& area) { return chart->mapTo(plot, QPoint(0, 0)).x() + area.left(); };
        EXPECT_LT(std::fabs(left(plot->Chart1, upper) - left(plot->Chart2, lower)), 1);
        EXPECT_LT(std::fabs(upper.width() - lower.width()), 1);
        for (double x : {-1.0, 0.0, 1.0})
            EXPECT_NEAR(WindowX(plot->Chart1, plot, x), WindowX(plot->Chart2, plot, x), 1) << b << " x " << x;
        plot->resize(plot->width() + 37, plot->height());
        for (int i = 0; i < 5; ++i)
            RunLoopOnce();
        EXPECT_NEAR(WindowX(plot->Chart1, plot, -1), WindowX(plot->Chart2, plot, -1), 1) << "resized";
    }
}

}  // namespace

namespace {

// The SVG's texts are as large as on screen, each line one run, and the
// picture says which table it shows: its charts, titles and captions, not
// the slider, the n box and the readout that choose and point at them.
TEST_F(PlotWindow, SavesAnSvgAsTheScreenShowsIt)
{
    Calculate("0,1", "1,0", "0,1", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    QTemporaryDir dir;
    const QString path = dir.filePath("график.svg");
    plot->SaveImage(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    const QRegularExpression inputs(QString::fromUtf8(R"re(font-size="([0-9.]+)"[^>]*>a = 0,1; b = 1,0; h = 0,1; n = 10</text>)re"));
    const QRegularExpressionMatch found = inputs.match(svg);
    ASSERT_TRUE(found.hasMatch()) << svg.left(2000).toStdString();
    EXPECT_NEAR(found.captured(1).toDouble(), QFontInfo(plot->Label1->font()).pointSizeF() * plot->logicalDpiY() / 72.0, 0.5);
    EXPECT_TRUE(svg.contains(QStringLiteral(">Y(x) и S(x) при n = 10</text>")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">|Y(x) − S(x)| при n = 10, логарифмическая шкала</text>")));
    EXPECT_TRUE(svg.contains(plot->Caption2->text().toHtmlEscaped()));
    EXPECT_FALSE(svg.contains(QRegularExpression(">n =\\s*</text>"))) << "the n box's label";
    const QRect area = plot->Picture1->rect();
    EXPECT_TRUE(svg.contains(QString(R"(viewBox="0 0 %1 %2")").arg(area.width()).arg(area.height())))
        << svg.left(400).toStdString();
    EXPECT_FALSE(plot->Picture1->isAncestorOf(plot->SpinBox1));
    EXPECT_TRUE(plot->Picture1->isAncestorOf(plot->Caption2));

    // Another program finds the fonts Qt drew with: each family named first is installed.
    const QRegularExpression families(QStringLiteral(R"re(font-family="([^",]*))re"));
    for (auto it = families.globalMatch(svg); it.hasNext();) {
        const QString first = it.next().captured(1);
        EXPECT_TRUE(QFontDatabase::families().contains(first)) << first.toStdString();
    }

    const QString png = dir.filePath("график.png");
    plot->SaveImage(png.toStdString());
    EXPECT_EQ(QImage(png).height(), area.height() * plot->devicePixelRatio());
}

// Every point an SVG draws (paths, polylines, circles), in the picture's
// coordinates: each group's transform applied.
std::vector<QPointF> SvgPoints(const QString& svg)
{
    static const QRegularExpression tag(QStringLiteral(R"re(<(/?)(g|path|polyline|polygon|circle)\b([^>]*)>)re"));
    static const QRegularExpression matrix(QStringLiteral(R"re(transform="matrix\(([^)]*)\)")re"));
    static const QRegularExpression pair(QStringLiteral(R"re((-?[\d.]+(?:[eE][-+]?\d+)?),(-?[\d.]+(?:[eE][-+]?\d+)?))re"));
    static const QRegularExpression shape(QStringLiteral(R"re(\b(?:d|points)="([^"]*)")re"));
    static const QRegularExpression centre(QStringLiteral(R"re(\bcx="([^"]*)" cy="([^"]*)")re"));
    std::vector<QTransform> transforms{QTransform()};
    std::vector<QPointF> points;
    for (auto it = tag.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString attributes = m.captured(3);
        if (m.captured(2) == "g") {
            if (!m.captured(1).isEmpty()) {
                transforms.pop_back();
                continue;
            }
            QTransform local;
            if (const QRegularExpressionMatch t = matrix.match(attributes); t.hasMatch()) {
                const QStringList v = t.captured(1).split(',');
                local = QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                                   v[5].toDouble());
            }
            transforms.push_back(local * transforms.back());
            if (attributes.endsWith('/'))
                transforms.pop_back();
            continue;
        }
        if (const QRegularExpressionMatch d = shape.match(attributes); d.hasMatch())
            for (auto p = pair.globalMatch(d.captured(1)); p.hasNext();) {
                const QRegularExpressionMatch xy = p.next();
                points.push_back(transforms.back().map(QPointF(xy.captured(1).toDouble(), xy.captured(2).toDouble())));
            }
        if (const QRegularExpressionMatch c = centre.match(attributes); c.hasMatch())
            points.push_back(transforms.back().map(QPointF(c.captured(1).toDouble(), c.captured(2).toDouble())));
    }
    return points;
}

// Nothing an SVG draws lies outside its picture, which another program
// does not clip: where S leaves the scale (a = -2, b = 2, h = 0,01: S runs
// to some 5E+5 on a scale to 1,5) its line stops at the edge, and triangles
// beyond the edge say where it went.
TEST_F(PlotWindow, DrawsNothingOfAnSvgOutsideThePicture)
{
    Calculate("-2", "2", "0,01", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    QTemporaryDir dir;
    const QString path = dir.filePath("график.svg");
    plot->SaveImage(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QPointF> points = SvgPoints(QString::fromUtf8(file.readAll()));
    ASSERT_GT(points.size(), 400u);
    constexpr double kPen = 12;  // a marker or a pen's width past the edge
    const QRectF picture = QRectF(plot->Picture1->rect()).adjusted(-kPen, -kPen, kPen, kPen);
    for (const QPointF& p : points)
        ASSERT_TRUE(picture.contains(p)) << p.x() << ", " << p.y();
}

// At any scale the charts keep room for their titles and four ticks each;
// where the screen is too small for both, they scroll, and the n below them
// stays in view.
TEST_F(PlotWindow, KeepsItsChartsReadableAtAnyScale)
{
    Calculate("-2", "2", "0,01", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    constexpr int kReadable = 200;  // logical pixels: titles, axis titles and four ticks
    EXPECT_GE(plot->Chart1->height(), kReadable);
    EXPECT_GE(plot->Chart2->height(), kReadable);
    const QRect window = plot->rect();
    EXPECT_TRUE(window.contains(QRect(plot->SpinBox1->mapTo(plot, QPoint()), plot->SpinBox1->size())));
    const bool fits = plot->Picture1->height() <= plot->Scroll1->viewport()->height();
    EXPECT_EQ(plot->Scroll1->verticalScrollBar()->isVisible(), !fits);
}

// A screen reader meets only the charts and captions the view shows: the
// table's lower chart leaves the tree in a row's convergence, under its old
// name no more, and comes back with the table.
TEST_F(PlotWindow, LeavesHiddenChartsOutOfTheAccessibilityTree)
{
    Calculate("0,1", "1,0", "0,1", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    const auto names = [plot] {
        std::vector<std::string> found;
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(plot->Picture1);
        for (int i = 0; i < picture->childCount(); ++i) {
            QAccessibleInterface* child = picture->child(i);
            EXPECT_EQ(picture->indexOfChild(child), i);
            EXPECT_FALSE(child->state().invisible) << child->text(QAccessible::Name).toStdString();
            found.push_back(child->text(QAccessible::Name).toStdString());
        }
        return found;
    };
    EXPECT_EQ(names().size(), 5u);  // the inputs, two charts, two captions
    task3.OpenConvergence(1);
    Settle();
    const std::vector<std::string> row = names();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[1], "Сходимость при x = 0,1, n = 10");
    task3.OpenPlot();
    Settle();
    EXPECT_EQ(names().size(), 5u);
}

TEST_F(PlotWindow, NamesTheInputsAsTyped)
{
    Calculate("-1", "1", "0,000002", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    EXPECT_EQ(plot->Caption(), "График: a = -1; b = 1; h = 0,000002; n = 10");
    EXPECT_EQ(plot->Label1->text().toStdString(), "a = -1; b = 1; h = 0,000002; n = 10");
    EXPECT_TRUE(plot->grab().rect().contains(plot->Label1->geometry()));
}

// Y and S keep their colours in a dark palette.
TEST_F(PlotWindow, KeepsItsColoursInEveryTheme)
{
    ClickAndWait(task3);
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    const QColor y = Named(plot->Chart1, "Y(x)")->pen().color(), s = Named(plot->Chart1, "S(x)")->pen().color();
    EXPECT_NE(y, s);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    plot->setPalette(dark);
    RunLoopOnce();
    EXPECT_EQ(plot->Chart1->chart()->theme(), QChart::ChartThemeDark);
    EXPECT_EQ(Named(plot->Chart1, "Y(x)")->pen().color(), y);
    EXPECT_EQ(Named(plot->Chart1, "S(x)")->pen().color(), s);
    plot->setPalette(QPalette());
}

// A running-away S does not flatten Y: the range follows Y.
TEST_F(PlotWindow, KeepsYReadableWhenSRunsAway)
{
    Calculate("-2", "2", "0,01", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    auto* axis = static_cast<QCategoryAxis*>(plot->Chart1->chart()->axes(Qt::Vertical).at(0));
    EXPECT_GT(axis->min(), -0.2);
    EXPECT_LT(axis->max(), 1.6);
    EXPECT_EQ(Labels(plot->Chart1, Qt::Vertical), (std::vector<std::string>{"0", "0,5", "1"}));
    EXPECT_EQ(Labels(plot->Chart1, Qt::Horizontal), (std::vector<std::string>{"-2", "-1", "0", "1", "2"}));
    EXPECT_NEAR(static_cast<QCategoryAxis*>(plot->Chart1->chart()->axes(Qt::Horizontal).at(0))->min(), -2.08, 0.01);
    const std::vector<QPointF> clipped = LinePoints(plot->Chart1, "S(x) за краем шкалы");
    ASSERT_FALSE(clipped.empty());
    for (const QPointF& p : clipped)
        EXPECT_EQ(p.y(), axis->min());
}

// An open plot shows the table the grid shows.
TEST_F(PlotWindow, FollowsTheGridsTable)
{
    Calculate("0,1", "1,0", "0,1", "20");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Calculate("0,1", "1,0", "0,1", "3");
    EXPECT_EQ(plot->Caption(), "График: a = 0,1; b = 1,0; h = 0,1; n = 3");
    EXPECT_EQ(LinePoints(plot->Chart1, "S(x)").at(9).y(),
              static_cast<double>(EvaluateS(std::nextafter(1.0f, 2.0f), 3)));
    task3.OpenConvergence(4);
    Calculate("0,1", "1,0", "0,1", "5");
    EXPECT_EQ(plot->Caption(), "Сходимость: x = 0,4; n = 5");
    Calculate("0,1", "1,0", "0,1", "5");
    plot->Close();
    Calculate("0,1", "1,0", "0,1", "7");
    EXPECT_FALSE(plot->isVisible());  // a closed plot stays closed
}

// Checked, the lower chart splits the gap in two, each part exact to the
// double: truncation (what n costs) and rounding (what single costs), for
// the default table and for one past |x| = 1 both ways.
TEST_F(PlotWindow, SplitsTheGapIntoTruncationAndRounding)
{
    const TFormatSettings fs{","};
    for (const auto& [a, b, h, rows] : {std::tuple{"0,1", "1,0", "0,1", 10}, std::tuple{"-2", "2", "0,01", 402}}) {
        Calculate(a, b, h, "10");
        task3.OpenPlot();
        TForm3* plot = task3.PlotWindow();
        plot->CheckBox1->setChecked(true);
        EXPECT_NE(plot->Caption2->text().toStdString().find("; вычисляются усечение и округление…"), std::string::npos);
        ASSERT_TRUE(QTest::qWaitFor([plot] { return !plot->Working(); }, 60000));
        Settle();
        EXPECT_EQ(plot->Chart2->chart()->title().toStdString(), "Усечение и округление при n = 10, логарифмическая шкала");
        EXPECT_EQ(Legend(plot->Chart2),
                  (std::vector<std::string>{"усечение |Y − S_точно(n)|", "округление |S(x) − S_точно(n)|"}));
        const auto& table = *task3.PlottedTable().Table;
        ASSERT_EQ(static_cast<int>(table.Size()), rows);
        std::vector<QPointF> truncation, rounding;
        std::size_t widestT = 0, widestR = 0;
        std::vector<TGapSplit> splits;
        for (std::size_t i = 0; i < table.Size(); ++i) {
            const TGapSplit split = SplitGap(table[i].X, 10, table[i].Y, table[i].S);
            splits.push_back({split.Y, split.Sum, split.YRounding, Size(split.Truncation), Size(split.Rounding)});
            truncation.push_back(QPointF(table[i].X, std::log10(splits[i].Truncation.Value)));
            rounding.push_back(QPointF(table[i].X, std::log10(splits[i].Rounding.Value)));
            widestT = splits[i].Truncation.Value > splits[widestT].Truncation.Value ? i : widestT;
            widestR = splits[i].Rounding.Value > splits[widestR].Rounding.Value ? i : widestR;
        }
        if (rows == 10) {  // every point drawn: fewer than a pixel column each
            EXPECT_EQ(LinePoints(plot->Chart2, "усечение |Y − S_точно(n)|"), truncation);
            EXPECT_EQ(LinePoints(plot->Chart2, "округление |S(x) − S_точно(n)|"), rounding);
        }
        EXPECT_EQ(plot->Caption2->text().toStdString(),
                  "Наибольшее усечение = " + ReadoutText(splits[widestT].Truncation.Value, false, fs) +
                      " при x = " + ShortestFloatText(table[widestT].X, fs) +
                      "; наибольшее округление = " + ReadoutText(splits[widestR].Rounding.Value, false, fs) +
                      " при x = " + ShortestFloatText(table[widestR].X, fs) + ".");
        EXPECT_EQ(plot->Chart2->accessibleDescription(), plot->Caption2->text());
        plot->CheckBox1->setChecked(false);
        EXPECT_EQ(plot->Chart2->chart()->title().toStdString(), "|Y(x) − S(x)| при n = 10, логарифмическая шкала");
    }
}

// The slider's n redraws S_n over the table's x as the table would form
// it with that n; the grid keeps its table.
TEST_F(PlotWindow, ShowsTheSumsOfAnotherN)
{
    Calculate("-1,5", "1,5", "0,01", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    plot->ShowN(37);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return plot->ShownN() == 37 && !plot->Working(); }, 60000));
    // Every S within the scale is on its line (the others are marked at its edge).
    const QAbstractAxis* values = plot->Chart1->chart()->axes(Qt::Vertical).at(0);
    const double low = values->property("min").toDouble(), high = values->property("max").toDouble();
    std::vector<QPointF> expected;
    TabulateRows(-1.5f, 1.5f, 0.01f, 37, [&](const TTableRow& r) {
        if (r.S >= low && r.S <= high)
            expected.push_back(QPointF(r.X, r.S));
    }, TFormatSettings{","});
    EXPECT_EQ(LinePoints(plot->Chart1, "S(x)"), expected);
    EXPECT_EQ(plot->Label1->text().toStdString(), "a = -1,5; b = 1,5; h = 0,01; n = 10; показано n = 37");
    EXPECT_EQ(plot->Chart1->accessibleName().toStdString(), "Y(x) и S(x) при n = 37");
    EXPECT_EQ(plot->SpinBox1->value(), 37);
    EXPECT_EQ(std::string(task3.StringGrid1->Cells(2, 1)), FloatToStrF(EvaluateS(-1.5f, 10), 8, 6, TFormatSettings{","}));
    // The newest n wins; the table's own n needs no work.
    plot->ShowN(500);
    plot->ShowN(3);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return !plot->Working(); }, 60000));
    EXPECT_EQ(plot->ShownN(), 3);
    plot->Slider1->setValue(0);
    EXPECT_EQ(plot->SpinBox1->value(), 1);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return plot->ShownN() == 1 && !plot->Working(); }, 60000));
    plot->ShowN(10);
    EXPECT_EQ(plot->ShownN(), 10);
    EXPECT_EQ(plot->Label1->text().toStdString(), "a = -1,5; b = 1,5; h = 0,01; n = 10");
}

// The n box refuses what it cannot take as the edit boxes do: one message
// naming it, the n shown kept, the text selected to be typed over; a good n
// typed is shown.
TEST_F(PlotWindow, TheNBoxRefusesWhatItCannotTake)
{
    Calculate("0,1", "1,0", "0,1", "10");
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    const struct {
        const char* typed;
        std::string message;
    } cases[] = {
        {"0", "В поле «n» число от 1 до 2147483647, а не 0."},
        {"-5", "В поле «n» число от 1 до 2147483647, а не -5."},
        {"abc", "«abc» не является целым числом от -2147483648 до 2147483647.\nПоле «n»."},
        {"3000000000", "«3000000000» не является целым числом от -2147483648 до 2147483647.\nПоле «n»."},
    };
    for (const auto& c : cases) {
        shown.clear();
        plot->SpinBox1->setFocus();
        plot->SpinBox1->selectAll();
        QTest::keyClicks(plot->SpinBox1, c.typed);
        QTest::keyClick(plot->SpinBox1, Qt::Key_Return);
        Settle();
        ASSERT_EQ(shown.size(), 1u) << c.typed;
        EXPECT_EQ(shown[0], c.message);
        EXPECT_EQ(plot->SpinBox1->value(), 10) << c.typed;
        EXPECT_EQ(plot->ShownN(), 10) << c.typed;
        EXPECT_TRUE(plot->focusWidget() == plot->SpinBox1 ||
                    plot->focusWidget() == plot->SpinBox1->findChild<QLineEdit*>())
            << c.typed;
    }
    shown.clear();
    plot->SpinBox1->selectAll();
    QTest::keyClicks(plot->SpinBox1, "30");
    QTest::keyClick(plot->SpinBox1, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return plot->ShownN() == 30 && !plot->Working(); }, 60000));
    EXPECT_TRUE(shown.empty()) << shown[0];
}

TEST_F(PlotWindow, ShowsTheConvergenceOfAnotherN)
{
    Calculate("0,5", "0,5", "0,1", "5");
    task3.OpenConvergence(1);
    TForm3* plot = task3.PlotWindow();
    plot->ShowN(1000);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return plot->ShownN() == 1000 && !plot->Working(); }, 60000));
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "S в одинарной точности последний раз меняется при k = 9; с k = 10 каждое слагаемое меньше половины "
              "зазора одинарной точности у S.");
    EXPECT_EQ(plot->Caption(), "Сходимость: x = 0,5; n = 1000");
    // The slider reaches all the box takes, on its log scale.
    plot->Slider1->setValue(plot->Slider1->maximum());
    EXPECT_EQ(plot->SpinBox1->value(), INT_MAX);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return plot->ShownN() == INT_MAX && !plot->Working(); }, 60000));
    EXPECT_EQ(plot->Caption1->text().toStdString(),
              "S в одинарной точности последний раз меняется при k = 9; с k = 10 каждое слагаемое меньше половины "
              "зазора одинарной точности у S.");
    plot->ShowN(1000);
    EXPECT_EQ(plot->Slider1->value(), static_cast<int>(std::round(3 * plot->Slider1->maximum() / std::log10(INT_MAX))));
}

// The readout names the row under the mouse in the table's texts, and a
// click picks that row in the grid.
TEST_F(PlotWindow, ReadsOutAndPicksTheRowUnderTheMouse)
{
    task3.Show();
    ClickAndWait(task3);
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    Settle();
    EXPECT_EQ(plot->Readout1->accessibleName().toStdString(), "Значения под указателем: наведите его на график");
    QChart* chart = plot->Chart1->chart();
    const QPointF at = chart->mapToPosition(QPointF(0.5, 0.2), chart->series().back());
    const QPoint onView = plot->Chart1->mapFromScene(chart->mapToScene(at));
    QTest::mouseMove(plot->Chart1->viewport(), onView);
    QMouseEvent move(QEvent::MouseMove, onView, plot->Chart1->viewport()->mapToGlobal(onView), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot->Chart1->viewport(), &move);
    const auto cell = [this](int col) -> std::string { return task3.StringGrid1->Cells(col, 5); };
    EXPECT_EQ(plot->Readout1->text().toStdString(), "строка 5: x = " + cell(0) + "; Y(x) = " + cell(1) + "; S(x) = " +
                                                         cell(2) + "; |Y(x) − S(x)| = " + cell(3) +
                                                         "; x точно = 0,5");  // 0,1 + 4·0,1 rounded each time: here exactly
    EXPECT_EQ(plot->Readout1->accessibleName(), plot->Readout1->text());
    QTest::mouseClick(plot->Chart1->viewport(), Qt::LeftButton, Qt::NoModifier, onView);
    EXPECT_EQ(task3.StringGrid1->CurrentRow(), 5);
}

TEST_F(PlotWindow, FitsTheScreen)
{
    ClickAndWait(task3);
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(plot->frameGeometry())) << screen.width() << "x" << screen.height();
}

}  // namespace

namespace {

TEST_F(PlotWindow, ReadsOutTheKUnderTheMouse)
{
    task3.Show();
    Calculate("0,5", "0,5", "0,1", "7");
    task3.OpenConvergence(1);
    TForm3* plot = task3.PlotWindow();
    Settle();
    QChart* chart = plot->Chart1->chart();
    const QPointF at = chart->mapToPosition(QPointF(std::log10(3.0), -3), chart->series().back());
    const QPoint onView = plot->Chart1->mapFromScene(chart->mapToScene(at));
    QMouseEvent move(QEvent::MouseMove, onView, plot->Chart1->viewport()->mapToGlobal(onView), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot->Chart1->viewport(), &move);
    const TConvergence c = Converge(0.5f, 7);
    const TFormatSettings comma{","};
    EXPECT_EQ(plot->Readout1->text().toStdString(), "k = 3: S(k) = " + FloatToStrF(c.Points[2].S, 8, 6, comma) +
                                                        "; |Y(x) − S(k)| = " + FloatToStrF(c.Points[2].Gap, 8, 6, comma));

    // Between the sampled k (x = 1 settles at k = 4 096), the k under the
    // mouse itself, with its own S(k), formed as the table forms it.
    Calculate("1", "1", "1", "100000");
    task3.OpenConvergence(1);
    Settle();
    const TConvergence one = Converge(1.0f, 100000);
    auto* line = static_cast<QXYSeries*>(chart->series().front());
    QPoint there = plot->Chart1->mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(std::log10(2000.0), -3), line)));
    long long k = 0;
    for (;; there.rx() += 1) {  // a pixel whose k was not sampled
        const QPointF inChart = chart->mapFromScene(plot->Chart1->mapToScene(there));
        k = std::llround(std::pow(10.0, chart->mapToValue(inChart, line).x()));
        if (std::none_of(one.Points.begin(), one.Points.end(), [k](const auto& p) { return p.K == k; }))
            break;
    }
    QMouseEvent moveThere(QEvent::MouseMove, there, plot->Chart1->viewport()->mapToGlobal(there), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot->Chart1->viewport(), &moveThere);
    const float S = EvaluateS(1.0f, static_cast<int>(k));
    EXPECT_EQ(plot->Readout1->text().toStdString(),
              "k = " + GroupedIntText(k, kCommaSettings) + ": S(k) = " + ReadoutText(S, true, comma) +
                  "; |Y(x) − S(k)| = " + ReadoutText(Gap(one.Y, S), false, comma));
}

}  // namespace
