// The plot window over Task 3: opened from the grid's menu, drawn from the
// rows' single values, closed by Esc, its picture saved or refused whole.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QApplication>
#include <QDir>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <string>
#include <vector>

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
    RunLoopOnce();
    plot->grab().save("/tmp/plot_offscreen.png");
    task3.Close();
}

}  // namespace
