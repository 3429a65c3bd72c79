// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontInfo>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/WindowTest.h"
#include "ui/Unit1.h"

namespace {

// googletest builds the fixture anew for each test, so a text typed or an answer shown in one test
// does not reach the next. A test types and clicks through Calculate, then compares what Shows
// returns.
class Task1Window : public WindowTest {
protected:
    // Both fields are set before the single click, so that one press reads the new pair; the
    // labels are read right after it, with no wait.
    void Calculate(const std::string& f, const std::string& Q)
    {
        form.Edit3->SetText(f);
        form.Edit1->SetText(Q);
        form.Button1->Click();
    }
    std::vector<std::string> Shows() const
    {
        return {form.Edit3->Text(), form.Edit1->Text(), form.Label8->Caption(), form.Label6->Caption()};
    }

    TForm1 form{Application};
};

TEST_F(Task1Window, IsLaidOutAsDesigned)
{
    EXPECT_EQ(form.Caption(), "Задача № 1. Ветвления.");
    EXPECT_EQ(form.size(), QSize(297, 251));  // no frame offscreen: the outer size
    EXPECT_EQ(form.Edit3->geometry(), QRect(43, 12, 86, 28));
    EXPECT_EQ(form.Edit1->geometry(), QRect(43, 44, 86, 28));
    EXPECT_EQ(form.Button1->geometry(), QRect(52, 168, 75, 25));
    EXPECT_EQ(form.Button2->geometry(), QRect(164, 168, 75, 25));
    EXPECT_EQ(form.Label4->pos(), QPoint(40, 96));
    EXPECT_EQ(form.Label8->pos(), QPoint(169, 128));
    EXPECT_TRUE(form.Label4->font().bold());
    EXPECT_EQ(form.Label4->font().pointSize(), 12);
    EXPECT_EQ(form.Button1->font().pointSize(), 8);
    EXPECT_EQ(form.Button1->Caption(), "Вычислить");
    EXPECT_EQ(form.Button2->Caption(), "Выход");
    EXPECT_EQ(TabOrder(form.Edit3), (std::vector<std::string>{"Edit3", "Button1", "Button2", "Edit1"}));
}

TEST_F(Task1Window, NothingIsClipped)
{
    form.Show();
    ExpectNothingClipped(&form);
    Calculate("0,8", "0,1");  // the longest answer, "Нет значения!"
    ExpectNothingClipped(&form);
    // 1e30 lies above 5|Q| = 7,5e29 and within 7,5|Q| = 1,125e30, so branch 2 answers here: ln
    // |2f² − 3Q|, about 138,8.
    Calculate("-1e30", "1,5e29");
    ExpectNothingClipped(&form);
    form.Close();
}

TEST_F(Task1Window, ShowsDotsBeforeTheFirstCalculation)
{
    EXPECT_EQ(Shows(), (std::vector<std::string>{"1,3", "1", "...", "..."}));
}

TEST_F(Task1Window, DefaultInputsGiveBranchOne)
{
    form.Button1->Click();
    EXPECT_EQ(Shows(), (std::vector<std::string>{"1,3", "1", "1", "2,9739"}));
    EXPECT_TRUE(shown.empty());
}

TEST_F(Task1Window, BranchZeroReplacesAnEarlierAnswer)
{
    // 7,5 is exactly 7,5|Q|, which branch 2 still includes: ln(2 · 56,25 − 3) = ln 109,5 = 4,6959.
    Calculate("7,5", "1");
    EXPECT_EQ(form.Label6->Caption(), "4,6959");
    // 5 is exactly 5|Q|: branch 1 needs |f| below it and branch 2 above it, so neither applies,
    // and words must take the place of the earlier number.
    Calculate("5", "1");
    EXPECT_EQ(Shows(), (std::vector<std::string>{"5", "1", "0", "Нет значения!"}));
}

TEST_F(Task1Window, ABadInputIsReportedAndChangesNoLabel)
{
    // A good calculation comes first, so that the labels hold an answer which a refused input
    // could wrongly clear or overwrite.
    form.Button1->Click();
    Calculate("1.3", "1");
    Calculate("1,3", "один");
    Calculate("x", "y");  // f is read first
    // A lone space counts as an empty field, not as a text that is no number.
    Calculate("1,3", " ");
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "«1.3» не является числом.\nПоле «f»: здесь дробную часть отделяет запятая (0,5), а не точка.",
                         "«один» не является числом.\nПоле «Q».", "«x» не является числом.\nПоле «f».",
                         "Поле «Q» пустое."}));
    EXPECT_EQ(form.Label8->Caption(), "1");
    EXPECT_EQ(form.Label6->Caption(), "2,9739");
}

TEST_F(Task1Window, HidingAndReopeningKeepsEverything)
{
    form.Show();
    Calculate("0,6", "0,1");
    const auto before = Shows();
    form.Button2->Click();
    EXPECT_FALSE(form.isVisible());
    form.Show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Shows(), before);
    EXPECT_EQ(before, (std::vector<std::string>{"0,6", "0,1", "2", "-0,8675"}));
    form.Close();
}

// A window made in a comma locale keeps its texts when the locale changes
// under it: a point locale refuses the comma, in its own language, and says
// which separator it reads.
TEST_F(Task1Window, APointLocaleRefusesACommaAndSaysWhichSeparatorItReads)
{
    // The form already holds "1,3", written with a comma; only the reading changes from here on.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    Application->Initialize();
    form.Button1->Click();
    // The environment belongs to the whole process and outlives this test, so the comma locale is
    // put back before anything is checked.
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    Application->Initialize();
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "“1,3” is not a number.\nField “f”: here a point separates the fraction (0.5), not a comma."}));
    EXPECT_EQ(form.Label6->Caption(), "...");
}

}  // namespace
