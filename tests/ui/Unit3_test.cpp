// The plot window over Task 3: opened from the grid's menu, drawn from the
// rows' single values, closed by Esc, its picture saved or refused whole.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLogValueAxis>
#include <QXYSeries>
#include <climits>
#include <cmath>
#include <QApplication>
#include <QDir>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <string>
#include <vector>

#include "calc/numtext.h"
#include "calc/series_convergence.h"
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
        task3.Button1->Click();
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
    std::vector<std::string> Legend(TChart* chart)
    {
        std::vector<std::string> names;
        for (QAbstractSeries* s : chart->chart()->series())
            names.push_back(s->name().toStdString());
        return names;
    }

    TForm2 task3{Application};
};

TEST_F(PlotWindow, TheMenuItemsWaitForRows)
{
    RunLoopOnce();
    EXPECT_FALSE(Action("График…")->isEnabled());
    EXPECT_FALSE(Action("Сходимость в строке…")->isEnabled());
    task3.Button1->Click();
    RunLoopOnce();
    EXPECT_TRUE(Action("График…")->isEnabled());
    Calculate("2", "1", "0,1", "10");  // no row
    EXPECT_FALSE(Action("График…")->isEnabled());
}

TEST_F(PlotWindow, DrawsTheTableInTwoChartsNamedAsTheGrid)
{
    task3.Show();
    task3.Button1->Click();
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
    EXPECT_EQ(Legend(plot->Chart1), (std::vector<std::string>{"Y(x)", "S(x)"}));
    EXPECT_EQ(Legend(plot->Chart2), (std::vector<std::string>{"| Y(x)-S(x) |"}));
    for (std::size_t count : plot->Chart1->ShownPointCounts())
        EXPECT_EQ(count, 402u);  // fewer rows than pixel columns: every one
    task3.Close();
}

// The points are the rows' single values, not the texts read back.
TEST_F(PlotWindow, DrawsTheRowsSingleValues)
{
    Calculate("0,1", "1,0", "0,1", "10");
    task3.OpenPlot();
    RunLoopOnce();
    TForm3* plot = task3.PlotWindow();
    const auto* s = static_cast<QXYSeries*>(plot->Chart1->chart()->series().at(1));
    ASSERT_EQ(s->count(), 10);
    EXPECT_EQ(s->at(9), QPointF(static_cast<double>(std::nextafter(1.0f, 2.0f)), static_cast<double>(EvaluateS(std::nextafter(1.0f, 2.0f), 10))));
    EXPECT_EQ(plot->accessibleDescription().toStdString(),
              "Y(x) и S(x) в 10 точках, x от 0,1 до 1,0; наибольшая | Y(x)-S(x) | = 0,001182 при x = 1,0.");
    EXPECT_TRUE(plot->Chart1->chart()->localizeNumbers());
    EXPECT_EQ(plot->Chart1->chart()->locale().decimalPoint(), QStringLiteral(","));

    Calculate("0", "0,2", "0,1", "10");  // at x = 0 the gap is zero
    task3.OpenPlot();
    RunLoopOnce();
    const auto* gap = static_cast<QXYSeries*>(plot->Chart2->chart()->series().at(0));
    const auto* axis = static_cast<QLogValueAxis*>(plot->Chart2->chart()->axes(Qt::Vertical).at(0));
    ASSERT_EQ(gap->count(), 3);
    EXPECT_EQ(gap->at(0), QPointF(0, axis->min()));  // drawn at the floor, not dropped
}

TEST_F(PlotWindow, MarksAndNamesInfiniteAndUndefinedGaps)
{
    Calculate("-3,4e38", "3,4e38", "1e38", "6");
    task3.OpenPlot();
    RunLoopOnce();
    TForm3* plot = task3.PlotWindow();
    EXPECT_EQ(Legend(plot->Chart2), (std::vector<std::string>{"| Y(x)-S(x) |", "| Y(x)-S(x) |: не число"}));
    Calculate("1", "3", "1", "80");  // at 2 and 3 S overflows to infinity, Y stays finite
    task3.OpenPlot();
    RunLoopOnce();
    EXPECT_EQ(Legend(plot->Chart2), (std::vector<std::string>{"| Y(x)-S(x) |", "| Y(x)-S(x) | = ∞"}));
    EXPECT_EQ(plot->Chart2->ShownPointCounts(), (std::vector<std::size_t>{1, 2}));
}

// Over the modal Task 3 window it takes input; Esc closes it; it closes
// with Task 3.
TEST_F(PlotWindow, OpensOverTheModalTaskWindowAndTakesInput)
{
    bool modal = false, visible = false, closedByEscape = false, closedWithTask = false;
    TForm3* plot = nullptr;
    QTimer::singleShot(0, [&] {
        task3.Button1->Click();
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

TEST_F(PlotWindow, ShowsOneRowsConvergenceAndWhereItStops)
{
    Calculate("1", "1", "1", "2147483647");
    task3.OpenConvergence(1);
    TForm3* plot = task3.PlotWindow();
    RunLoopOnce();
    EXPECT_EQ(plot->Caption(), "Сходимость: x = 1; n = 2147483647");
    const TConvergence c = Converge(1.0f, INT_MAX);
    const std::string stop = "с k = " + GroupedIntText(c.EndK) + " сумма в одинарной точности не меняется";
    EXPECT_EQ(plot->Chart1->chart()->title().toStdString(), "Сходимость при x = 1: " + stop);
    EXPECT_FALSE(plot->Chart2->isVisible());
    const auto* sums = static_cast<QXYSeries*>(plot->Chart1->chart()->series().at(0));
    EXPECT_EQ(sums->at(sums->count() - 1).x(), 2147483647.0);
    EXPECT_EQ(Legend(plot->Chart1).back(), stop);
    Calculate("1,5", "1,5", "1", "1000");
    task3.OpenConvergence(1);
    EXPECT_EQ(plot->Chart1->chart()->title().toStdString(),
              "Сходимость при x = 1,5: ряд расходится: с k = " + GroupedIntText(Converge(1.5f, 1000).EndK) +
                  " сумма не конечна");
}

// A failed save names the file and its reason once and leaves nothing.
TEST_F(PlotWindow, ARefusedSaveLeavesNoFile)
{
    task3.Button1->Click();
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
    task3.Button1->Click();
    task3.OpenPlot();
    TForm3* plot = task3.PlotWindow();
    QGuiApplication::clipboard()->clear();
    for (QAction* action : plot->actions())
        if (action->text() == QStringLiteral("Копировать изображение"))
            action->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), plot->grab().size());
    EXPECT_TRUE(shown.empty());
}

TEST_F(PlotWindow, FollowsADarkPalette)
{
    task3.Button1->Click();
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
