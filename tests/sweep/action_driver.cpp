// SPDX-License-Identifier: GPL-3.0-or-later
// One action of the program, in-process and offscreen, for the sweeps that
// run it under a memory limit or onto a full or read-only disk:
//   action_driver ACTION [FILE]
// where ACTION is program (the whole program's start-up, its main window
// shown and closed), start, click, copy, csv, check (the table saved beside
// FILE and checked), plot, convergence, png, svg or pdf (the saves write
// FILE), which work on the 994 150-row table (a = -1, b = 1, h = 0,000002,
// n = 5), or window, explain, fields, savedialog, preview or box, which open a new window, a dialog or a message box
// over the default table and close it as a user would. Before the action the Task 3 window holds the default table; a
// click on the grid and keys follow the action. Exit codes: 0 the action succeeded; 3 it was refused with one message
// and the window and FILE are as they were; 5 Qt could not go on, and the program said so in one message and ended with
// FILE as it was; 1 anything else (a wrong message, a changed table or file, more than one message, a crash in our
// code); 4 a crash inside a library, named on stderr.

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "tests/support/WaitWhileWorking.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TApplication.h"
#include "ui/MainUnit.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

std::vector<std::string> shown;

enum : int { kSucceeded = 0, kFailed = 1, kRefused = 3, kCrashInLibrary = 4, kQtEnded = 5 };

// Where a crash happened: the first frame past the handler's own, the
// signal's trampoline and the C and C++ runtimes (abort, std::terminate).
// Our code is linked into this program; a library's frame is a library's.
void OnCrash(int signal)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    const char* where = "an unknown place";
    bool pastHandler = false;
    for (int i = 1; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr)
            continue;
        const char* name = info.dli_fname;
        if (std::strstr(name, "libc.so") || std::strstr(name, "libstdc++") || std::strstr(name, "libgcc_s")) {
            pastHandler = true;
            continue;
        }
        if (pastHandler) {
            where = name;
            break;
        }
    }
    const bool ours = std::strstr(where, ".so") == nullptr;
    char line[512];
    const int length = std::snprintf(line, sizeof line, "crash: signal %d in %s\n", signal, where);
    if (length > 0)
        (void)!write(2, line, static_cast<std::size_t>(length));
    _exit(ours ? kFailed : kCrashInLibrary);
}

void CatchCrashes()
{
    void* warm[1];
    backtrace(warm, 1);  // loads what backtrace needs now, not in the handler
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS})
        std::signal(signal, OnCrash);
}

QByteArray Contents(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool KnownRefusal(const std::string& message)
{
    for (const char* start : {"Недостаточно памяти", "Системе не хватило ресурсов", "Не удалось сохранить"})
        if (message.rfind(start, 0) == 0)
            return true;
    return false;
}

// "Вычислить", as a click does it, until the table has arrived or been refused.
void Calculate(TForm2& form)
{
    Application->Dispatch([&] { form.Button1->Click(); });
    WaitWhileWorking(form);
}

bool QtEnded()
{
    for (const std::string& message : shown)
        if (message.find("Qt не может продолжать работу") != std::string::npos)
            return true;
    return false;
}

// What the action did, from what it showed: nothing, one refusal with the
// table and the file kept, or the end of the program that Qt could not
// carry on, told in one message with the file kept.
int Outcome(TForm2& form, int rowsBefore, const std::string& file, const QByteArray& fileBefore, bool tableChanges)
{
    QApplication::processEvents();
    if (shown.empty())
        return kSucceeded;
    for (const std::string& message : shown)
        std::fprintf(stderr, "shown: %s\n", message.c_str());

    const bool kept = !tableChanges || form.StringGrid1->RowCount() == rowsBefore;
    const bool fileKept = file.empty() || Contents(file) == fileBefore;
    if (shown.size() != 1 || !KnownRefusal(shown[0]) || !fileKept)
        return kFailed;
    if (QtEnded())
        return kQtEnded;
    return kept ? kRefused : kFailed;
}

// A user goes on after an action: a click on a row of the grid, Ctrl+A
// (which has Qt record the selection of every row in memory of its own), a
// click again and a key. Each is refused at most with one message of its
// own; the window stays open and its table as it was.
int GoOn(TForm2& form, const std::string& file, const QByteArray& fileBefore)
{
    TStringGrid& grid = *form.StringGrid1;
    const int rows = grid.RowCount();
    const QPoint cell = grid.visualRect(grid.model()->index(1, 1)).center();
    using Input = std::function<void()>;
    for (const Input& input : {Input([&] { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell); }),
                               Input([&] { QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier); }),
                               Input([&] { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell); }),
                               Input([&] { QTest::keyClick(&grid, Qt::Key_Down); })}) {
        shown.clear();
        input();
        const int outcome = Outcome(form, rows, file, fileBefore, true);
        if (outcome == kFailed || outcome == kQtEnded)
            return outcome;
        if (!form.isVisible())
            return kFailed;
    }
    return kSucceeded;
}

// The action's outcome, unless what follows it fails or ends the program.
int Finish(TForm2& form, int rowsBefore, const std::string& file, const QByteArray& fileBefore, bool tableChanges)
{
    const int outcome = Outcome(form, rowsBefore, file, fileBefore, tableChanges);
    if (outcome != kSucceeded && outcome != kRefused)
        return outcome;
    const int after = GoOn(form, file, fileBefore);
    return after == kSucceeded ? outcome : after;
}

// Closes the dialog or box the action opens, as Esc does, once it has been
// shown and drawn for a moment.
void CloseEveryDialogShown(QObject& owner)
{
    auto* closer = new QTimer(&owner);
    closer->setInterval(50);
    QObject::connect(closer, &QTimer::timeout, [ticks = 0]() mutable {
        if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr && ++ticks % 3 == 0)
            dialog->close();
    });
    closer->start();
}

// An action that opens a window over the default table.
bool OpenOverDefaultTable(TForm2& form, const std::string& action)
{
    if (action == "window")
        form.OpenPlot();
    else if (action == "explain")
        form.Explain(1);
    else if (action == "fields")
        form.AskWriteUpFields();
    else if (action == "savedialog")
        form.AskAndSaveReport();
    else if (action == "preview")
        form.PrintReport();
    else if (action == "box")
        ShowErrorBox(&form, "ЛР№3", "Сообщение");
    else
        return false;
    QApplication::processEvents();
    return true;
}

// The program as it starts from its entry, ended as the user ends it:
// started, or refused with one message and code 1.
int WholeProgram()
{
    QTimer::singleShot(300, [] { Application->Dispatch([] { MainForm->Close(); }); });
    const int code = GuardedEntry(StartUp);
    for (const std::string& message : shown)
        std::fprintf(stderr, "shown: %s\n", message.c_str());
    if (shown.empty())
        return code == 0 ? kSucceeded : kFailed;
    return shown.size() == 1 && KnownRefusal(shown[0]) && code == 1 ? kRefused : kFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    CatchCrashes();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the sweep may run it on a display
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    const std::string action = argv[1];
    const std::string file = argc > 2 ? argv[2] : "";
    const QByteArray fileBefore = file.empty() ? QByteArray() : Contents(file);
    TApplication application(argc, argv);
    Application->SetExceptionObserver([](const std::string& message) { shown.push_back(message); });
    if (action == "program")
        return WholeProgram();
    Application->Initialize();
    TForm2 form(Application);
    form.Show();
    Calculate(form);  // the default table: what a refused click must keep
    if (action == "start")
        return Finish(form, form.StringGrid1->RowCount(), file, fileBefore, false);
    CloseEveryDialogShown(form);
    std::fprintf(stderr, "available before the action: %llu MiB\n", AvailableMemory() >> 20);  // for the log
    bool opened = false;
    Application->Dispatch([&] { opened = OpenOverDefaultTable(form, action); });
    if (opened || !shown.empty())
        return Finish(form, form.StringGrid1->RowCount(), file, fileBefore, true);

    const int before = form.StringGrid1->RowCount();
    form.Edit3->SetText("-1");
    form.Edit1->SetText("1");
    form.Edit2->SetText("0,000002");
    form.Edit4->SetText("5");
    Calculate(form);
    if (action == "click" || !shown.empty())
        return Finish(form, before, file, fileBefore, true);

    const int rows = form.StringGrid1->RowCount();
    Application->Dispatch([&] {
        if (action == "copy") {
            form.StringGrid1->selectAll();
            form.StringGrid1->CopySelection();
        } else if (action == "csv") {
            form.StringGrid1->SaveCsv(file);
        } else if (action == "check") {  // the teacher's check of the table saved beside FILE
            form.StringGrid1->SaveCsv(file + ".student.csv");
            form.CheckTable(file + ".student.csv");
        } else if (action == "plot" || action == "png" || action == "svg") {
            form.OpenPlot();
            QApplication::processEvents();
            if (action != "plot")
                form.PlotWindow()->SaveImage(file);
        } else if (action == "pdf") {
            form.Report().SavePdf(file);
        } else if (action == "convergence") {
            form.OpenConvergence(rows / 2);
        } else {
            throw Exception(TMessage::Verbatim("unknown action " + action));
        }
    });
    return Finish(form, rows, file, fileBefore, true);
}
