// SPDX-License-Identifier: GPL-3.0-or-later
// A box not being edited shows the start of its text, and a text wider
// than the box whole in its tooltip: at the designed width n's box holds
// "2147483647" only in part.

#include <QApplication>
#include <QTest>

#include "tests/support/WindowTest.h"
#include "ui/Unit2.h"

namespace {

// Qt keeps the cursor in view: a cursor at 0 shows the text from its start.
class EditBox : public WindowTest {
protected:
    TForm2 form{Application};
};

TEST_F(EditBox, ShowsTheStartOfATextTooWideAndAllOfItInTheTooltip)
{
    form.Show();
    QApplication::processEvents();
    form.Edit4->SetText("2147483647");
    EXPECT_EQ(form.Edit4->cursorPosition(), 0);
    EXPECT_EQ(form.Edit4->toolTip().toStdString(), "2147483647");
    form.Edit4->SetText("10");
    EXPECT_EQ(form.Edit4->toolTip().toStdString(), "");
    form.Edit1->SetText("1,00000012");
    EXPECT_EQ(form.Edit1->cursorPosition(), 0);
    EXPECT_EQ(form.Edit1->toolTip().toStdString(), "1,00000012");
}

TEST_F(EditBox, ShowsTheStartAgainWhenTheUserLeavesIt)
{
    form.Show();
    QApplication::setActiveWindow(&form);
    form.Edit4->setFocus();
    QApplication::processEvents();
    form.Edit4->selectAll();
    QTest::keyClicks(form.Edit4, "2147483647");
    EXPECT_EQ(form.Edit4->cursorPosition(), 10);  // typing: the end, where the cursor is
    form.Edit3->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.Edit4->text().toStdString(), "2147483647");
    EXPECT_EQ(form.Edit4->cursorPosition(), 0);
    EXPECT_EQ(form.Edit4->toolTip().toStdString(), "2147483647");
}

}  // namespace
