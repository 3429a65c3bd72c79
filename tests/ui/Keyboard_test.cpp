// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard, clipboard and screen-reader names of the windows.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>
#include <string>

#include "tests/support/WindowTest.h"
#include "ui/MainUnit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using Keyboard = WindowTest;

// Asks the accessibility interface a screen reader would use, not the widget's accessibleName
// property, which may be empty while the interface derives a name. The object must have an
// interface, as the result is used unchecked.
std::string AccessibleName(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name).toStdString();
}

TEST_F(Keyboard, EnterInAnyEditBoxCalculatesAndEscLeaves)
{
    TForm1 task1(Application);
    task1.Show();
    for (TEdit* edit : {task1.Edit3, task1.Edit1}) {
        // Wiping the last answer makes the check below prove that this box's key press calculated,
        // not an earlier one.
        task1.Label6->SetCaption("...");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(task1.Label6->Caption(), "2,9739") << edit->objectName().toStdString();
    }
    QTest::keyClick(task1.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(task1.isVisible());

    TForm2 task3(Application);
    task3.Show();
    for (TEdit* edit : {task3.Edit3, task3.Edit1, task3.Edit2, task3.Edit4}) {
        // Row 10 is the last of the default table, x from 0,1 to 1,0 in steps of 0,1. Emptied
        // first, it can hold "1,0" again only if this press filled it.
        task3.StringGrid1->Cells(0, 10) = "";
        QTest::keyClick(edit, Qt::Key_Enter);
        // The table may still be forming when the key press returns, so the cell is read after the
        // work has ended.
        WaitWhileWorking(task3);
        EXPECT_EQ(task3.StringGrid1->Cell(0, 10), "1,0") << edit->objectName().toStdString();
    }
    QTest::keyClick(task3.Edit4, Qt::Key_Escape);
    EXPECT_FALSE(task3.isVisible());
}

TEST_F(Keyboard, AFocusedButtonTakesEnterAndSpace)
{
    TMainForm menu(Application);
    menu.Show();
    ExpectNothingClipped(&menu);
    QTest::keyClick(menu.Button3, Qt::Key_Return);  // "Выход"
    EXPECT_FALSE(menu.isVisible());
    // The first key closed the menu, so it is shown again before the second key is tried.
    menu.Show();
    QTest::keyClick(menu.Button3, Qt::Key_Space);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(TabOrder(menu.Button1), (std::vector<std::string>{"Button1", "Button2", "Button3"}));
}

// Starts each test with a shown window and a finished default table. The form is a member, so it
// is built before SetUp runs.
class Clipboard : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form.Show();
        ClickAndWait(form);
        // The grid tells its view about new rows when the loop runs, so without this turn the
        // model's indexes could still describe the old table.
        RunLoopOnce();
    }
    std::string Pasted() { return QGuiApplication::clipboard()->text().toStdString(); }
    // View rows leave out the header: view row 0 is grid row 1, where x is 0,1.
    QModelIndex Index(int viewRow, int col) { return form.StringGrid1->model()->index(viewRow, col); }

    TForm2 form{Application};
};

TEST_F(Clipboard, CtrlCCopiesASelectedBlockAsTabSeparatedLines)
{
    // View rows 0 to 2 and columns 1 to 2 are Y(x) and S(x) for x = 0,1 to 0,3. A block that
    // covers part of a column is copied without headers.
    form.StringGrid1->selectionModel()->select(QItemSelection(Index(0, 1), Index(2, 2)), QItemSelectionModel::Select);
    QTest::keyClick(form.StringGrid1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Pasted(), "0,004992\t0,004992\n0,019869\t0,019869\n0,044348\t0,044348\n");
}

TEST_F(Clipboard, WholeColumnsBringTheirHeaders)
{
    QTest::keyClick(form.StringGrid1, Qt::Key_A, Qt::ControlModifier);
    form.StringGrid1->CopySelection();
    const std::string all = Pasted();
    // The inner find stops at the first line break and the outer one at the second; the + 1 keeps
    // that break, leaving the header line and the first row.
    EXPECT_EQ(all.substr(0, all.find('\n', all.find('\n') + 1) + 1),
              "x\tY(x)\tS(x)\t| Y(x)-S(x) |\n0,1\t0,004992\t0,004992\t0,000000\n");
    // One header line and ten rows, each ended by a line break.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 11);
    form.StringGrid1->selectionModel()->clearSelection();
    form.StringGrid1->selectColumn(0);
    EXPECT_EQ(form.StringGrid1->SelectionText(), "x\n0,1\n0,2\n0,3\n0,4\n0,5\n0,6\n0,7\n0,8\n0,9\n1,0\n");
}

TEST_F(Clipboard, CellsOutsideAScatteredSelectionStayEmpty)
{
    auto* selection = form.StringGrid1->selectionModel();
    selection->select(Index(0, 0), QItemSelectionModel::Select);
    selection->select(Index(1, 3), QItemSelectionModel::Select);
    // The text spans the rectangle around both cells, two rows by four columns. Each line
    // therefore has three tabs, whichever cells are selected, and pasted values keep their
    // columns.
    EXPECT_EQ(form.StringGrid1->SelectionText(), "0,1\t\t\t\n\t\t\t0,000000\n");
}

TEST_F(Clipboard, TheContextMenuOffersCopySelectAllSaveThePlotsAndTheReport)
{
    std::vector<std::string> texts;
    for (QAction* action : form.StringGrid1->actions())
        texts.push_back(action->text().toStdString() + " " + action->shortcut().toString().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Копировать Ctrl+C", "Выделить всё Ctrl+A", "Сохранить как CSV… Ctrl+S",
                                               "График… Ctrl+G", "Сходимость в строке… Ctrl+K",
                                               "Почему сумма останавливается… Ctrl+Shift+K", "Отчёт в PDF… Ctrl+Shift+P",
                                               "Печать отчёта… Ctrl+P"}));
    // Under this policy Qt builds the menu from the widget's actions, so the list compared above
    // is the menu, in its order.
    EXPECT_EQ(form.StringGrid1->contextMenuPolicy(), Qt::ActionsContextMenu);
}

using ScreenReader = WindowTest;

TEST_F(ScreenReader, NamesEveryBoxAndResultByItsPrompt)
{
    TForm1 task1(Application);
    TForm2 task3(Application);
    // The prompt on screen is "f = "; the name drops the equals sign. A result is named by its
    // prompt and value together.
    EXPECT_EQ(AccessibleName(task1.Edit3), "f");
    EXPECT_EQ(AccessibleName(task1.Edit1), "Q");
    EXPECT_EQ(AccessibleName(task1.Label6), "Ответ: rez = ...");
    EXPECT_EQ(AccessibleName(task1.Label8), "Номер ветви: ...");
    std::vector<std::string> names;
    for (TEdit* edit : {task3.Edit3, task3.Edit1, task3.Edit2, task3.Edit4})
        names.push_back(AccessibleName(edit));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "h", "n"}));
}

// That each change is also announced, the AT-SPI test hears from outside.
TEST_F(ScreenReader, EveryAnswerIsReadWithItsPrompt)
{
    TForm1 task1(Application);
    task1.Button1->Click();
    EXPECT_EQ(AccessibleName(task1.Label6), "Ответ: rez = 2,9739");
    EXPECT_EQ(AccessibleName(task1.Label8), "Номер ветви: 1");
    task1.Edit3->SetText("5");
    task1.Button1->Click();
    EXPECT_EQ(AccessibleName(task1.Label6), "Ответ: rez = Нет значения!");
    EXPECT_EQ(AccessibleName(task1.Label8), "Номер ветви: 0");
}

TEST_F(ScreenReader, TheGridTellsHowManyRowsTheTableHas)
{
    TForm2 task3(Application);
    RunLoopOnce();
    // Reads the description anew at each call; the tests turn the loop first so that it has caught
    // up with the table.
    const auto rows = [&] { return task3.StringGrid1->accessibleDescription().toStdString(); };
    EXPECT_EQ(rows(), "0 строк");  // ten empty rows are no table
    ClickAndWait(task3);
    RunLoopOnce();
    EXPECT_EQ(rows(), "10 строк");
    // With a also 0,1 the range is a single point.
    task3.Edit1->SetText("0,1");
    ClickAndWait(task3);
    RunLoopOnce();
    EXPECT_EQ(rows(), "1 строка");
    task3.Edit1->SetText("0,3");
    ClickAndWait(task3);
    RunLoopOnce();
    EXPECT_EQ(rows(), "4 строки");  // 0,1 to 0,4
    // The start 2 now lies beyond the end 0,3, which gives an empty table.
    task3.Edit3->SetText("2");
    ClickAndWait(task3);
    RunLoopOnce();
    EXPECT_EQ(rows(), "0 строк");
}

TEST_F(ScreenReader, TheGridExposesHeadersAndCells)
{
    TForm2 task3(Application);
    task3.Show();
    ClickAndWait(task3);
    RunLoopOnce();
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(task3.StringGrid1)->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->rowCount(), 10);
    // The header is not counted as a row, so row 9 is x = 1,0 and column 2 is S(x).
    QAccessibleInterface* cell = table->cellAt(9, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "0,437643");
    const auto headers = cell->tableCellInterface()->columnHeaderCells();  // ours to delete
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name).toStdString(), "S(x)");  // on screen "     S(x)"
    // Deletion goes by id, and an interface gets its id by being registered.
    for (QAccessibleInterface* header : headers)  // handed over unregistered
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
}

}  // namespace
