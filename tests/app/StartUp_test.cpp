// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program in-process, offscreen: start-up, the main window's
// buttons and every way out. Each test makes its own application object.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ProgramIdentity.h"
#include "app/StartUp.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/WaitWhileWorking.h"
#include "toolkit/TApplication.h"
#include "ui/MainUnit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

int argc = 1;
char name[] = "startup_tests";
char* argv[] = {name, nullptr};

// Runs `whileRunning` once the message loop runs, then the program to its end.
int RunProgram(const std::function<void()>& whileRunning)
{
    TApplication application(argc, argv);
    QTimer::singleShot(0, whileRunning);
    return GuardedEntry(StartUp);
}

std::vector<std::string> Names(const std::vector<TForm*>& forms)
{
    std::vector<std::string> names;
    for (TForm* form : forms)
        names.push_back(form->objectName().toStdString());
    return names;
}

TEST(StartUp, CreatesTheThreeWindowsInOrderWithOnlyTheMainOneShown)
{
    std::vector<std::string> names;
    bool mainShown = false, task1Shown = true, task3Shown = true;
    std::string header;
    const int code = RunProgram([&] {
        names = Names(Application->Forms());
        mainShown = MainForm->isVisible();
        task1Shown = Form1->isVisible();
        task3Shown = Form2->isVisible();
        header = Form2->StringGrid1->Cell(3, 0);
        MainForm->Button3->Click();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"MainForm", "Form1", "Form2"}));
    EXPECT_TRUE(mainShown);
    EXPECT_FALSE(task1Shown);
    EXPECT_FALSE(task3Shown);
    EXPECT_EQ(header, " | Y(x)-S(x) |");
}

TEST(StartUp, EveryWindowCarriesTheProgramsIconAndDesktopName)
{
    std::vector<bool> drawn;
    std::string desktopName;
    const int code = RunProgram([&] {
        for (TForm* form : Application->Forms())
            drawn.push_back(!form->windowIcon().pixmap(32, 32).isNull());
        desktopName = QGuiApplication::desktopFileName().toStdString();
        MainForm->Close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(desktopName, kDesktopId);
}

TEST(StartUp, TheMainWindowIsLaidOutAsDesigned)
{
    QSize size;
    std::vector<std::string> captions;
    QRect third;
    const int code = RunProgram([&] {
        size = MainForm->frameGeometry().size();  // the designed size is the outer one
        for (TButton* button : {MainForm->Button1, MainForm->Button2, MainForm->Button3})
            captions.push_back(button->Caption());
        third = MainForm->Button3->geometry();
        MainForm->Close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(size, QSize(247, 246));
    EXPECT_EQ(captions, (std::vector<std::string>{"Задача 1", "Задача 2", "Выход"}));
    EXPECT_EQ(third, QRect(32, 144, 177, 49));
}

TEST(StartUp, TaskOneOpensWithoutBlockingAndTaskThreeModally)
{
    bool task1Open = false, mainFree = false, task3Modal = false, task3ClosedAfter = false;
    const int code = RunProgram([&] {
        MainForm->Button1->Click();
        MainForm->Button1->Click();  // already open: brought forward, not doubled
        task1Open = Form1->isVisible();
        mainFree = QApplication::activeModalWidget() == nullptr;
        QTimer::singleShot(0, [&] {  // runs inside the modal showing
            // Qt blocks input to every other window while this one is
            // the active modal one (the end-to-end test clicks in vain).
            task3Modal = QApplication::activeModalWidget() == Form2 &&
                         Form2->windowModality() == Qt::ApplicationModal;
            Form2->Button2->Click();
        });
        MainForm->Button2->Click();  // returns once Task 3 is closed
        task3ClosedAfter = !Form2->isVisible();
        MainForm->Button3->Click();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(task1Open);
    EXPECT_TRUE(mainFree);
    EXPECT_TRUE(task3Modal);
    EXPECT_TRUE(task3ClosedAfter);
}

TEST(StartUp, ClosingTheMainWindowEndsTheProgramWhateverIsOpen)
{
    const int code = RunProgram([] {
        MainForm->Button1->Click();
        MainForm->close();  // as the window frame does
    });
    EXPECT_EQ(code, 0);
}

// A start-up that failed is said once and ends with code 1, not as a success.
TEST(StartUp, WhatEscapesToTheTopIsShownAndTheCodeIsOne)
{
    TApplication application(argc, argv);
    std::vector<std::string> shown;
    Application->SetExceptionObserver([&](const std::string& message) { shown.push_back(message); });
    EXPECT_EQ(GuardedEntry([] { throw Exception(TMessage::Verbatim("Сбой при запуске")); }), 1);
    EXPECT_EQ(GuardedEntry([] { throw std::runtime_error("no font"); }), 1);
    EXPECT_EQ(GuardedEntry([] { throw 42; }), 1);
    EXPECT_EQ(GuardedEntry([] {}), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"Сбой при запуске",
                                               "Операция прервана внутренней ошибкой программы: no font.", ""}));
}

TEST(StartUp, TheGlobalsPointNowhereOnceTheWindowsAreGone)
{
    const int code = RunProgram([] { MainForm->Close(); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form2, nullptr);
}

// Memory runs out while a large selection is copied from the modal Task 3
// window, by the keys and by the grid's menu: each time the error box tells
// it in Russian, the clipboard keeps what it had, and the window stays
// modal and open until "Выход" closes it as usual.
TEST(StartUp, AnAllocationFailureInACopyLeavesTheModalWindowWorking)
{
    std::vector<std::string> shown;
    std::vector<bool> stillModal;
    std::string clipboard;
    bool closedByExit = false;
    const int code = RunProgram([&] {
        Application->SetExceptionObserver([&](const std::string& message) { shown.push_back(message); });
        QGuiApplication::clipboard()->setText("до копирования");
        QTimer::singleShot(0, [&] {
            TStringGrid* grid = Form2->StringGrid1;
            Form2->Edit1->SetText("100");  // 991 rows, tens of kilobytes of text
            ClickAndWait(*Form2);
            grid->setFocus();
            grid->selectAll();
            FailNextAllocationOf(16384);
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            stillModal.push_back(QApplication::activeModalWidget() == Form2 && Form2->isVisible());
            FailNextAllocationOf(16384);
            grid->actions().at(0)->trigger();  // "Копировать"
            stillModal.push_back(QApplication::activeModalWidget() == Form2 && Form2->isVisible());
            clipboard = QGuiApplication::clipboard()->text().toStdString();
            Form2->Button2->Click();
        });
        MainForm->Button2->Click();  // returns once Task 3 is closed
        closedByExit = !Form2->isVisible() && QApplication::activeModalWidget() == nullptr;
        MainForm->Button3->Click();
    });
    EXPECT_EQ(code, 0);
    const std::string outOfMemory =
        "Недостаточно памяти для этой операции: закройте другие программы или уменьшите таблицу "
        "(увеличьте шаг h или сузьте отрезок [a; b]).";
    EXPECT_EQ(shown, (std::vector<std::string>{outOfMemory, outOfMemory}));
    EXPECT_EQ(stillModal, (std::vector<bool>{true, true}));
    EXPECT_EQ(clipboard, "до копирования");
    EXPECT_TRUE(closedByExit);
}

// Qt's own code that fails half-way through an event (here an object that
// throws from its handling of an event, as an allocation inside Qt's
// selection or header code would) is told once, and every loop ends, the
// modal Task 3 window's with it: nothing unwinds through Qt's loops, and
// the entry returns as usual.
TEST(StartUp, AFailureInsideQtIsToldOnceAndEndsTheProgram)
{
    class FailingInQt : public QObject {
    public:
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::User)
                throw std::bad_alloc();
            return QObject::event(event);
        }
    };
    FailingInQt failing;
    std::vector<std::string> shown;
    bool modalLoopLeft = false;
    bool loopRanOn = false;
    const int code = RunProgram([&] {
        Application->SetExceptionObserver([&](const std::string& message) { shown.push_back(message); });
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));  // handled in Task 3's loop
        MainForm->Button2->Click();  // returns once the failure has ended the loops
        modalLoopLeft = true;
        QTimer::singleShot(0, [&] { loopRanOn = true; });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Недостаточно памяти для этой операции: закройте другие программы или уменьшите таблицу "
                         "(увеличьте шаг h или сузьте отрезок [a; b]).\n"
                         "Qt не может продолжать работу после этого сбоя: программа закрывается, сохранённые файлы не "
                         "изменены."}));
    EXPECT_TRUE(modalLoopLeft);
    EXPECT_FALSE(loopRanOn);  // the main loop ended too
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
