// SPDX-License-Identifier: GPL-3.0-or-later
// One action of the program, in-process and offscreen, for the sweeps that
// run it under a memory limit or onto a full or read-only disk:
//   action_driver ACTION [FILE]
// where ACTION is start, click, copy, csv, plot, convergence, png or svg
// (the saves write FILE). Before the action the Task 3 window holds the
// default table; the action works on the 994 150-row one (a = -1, b = 1,
// h = 0,000002, n = 5). Exit codes: 0 the action succeeded; 3 it was refused
// with one message and the window and FILE are as they were; 1 anything else
// (a wrong message, a changed table or file, more than one message).

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/TApplication.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

std::vector<std::string> shown;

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

int Finish(TForm2& form, int rowsBefore, const std::string& file, const QByteArray& fileBefore, bool tableChanges)
{
    QApplication::processEvents();
    if (shown.empty())
        return 0;
    for (const std::string& message : shown)
        std::fprintf(stderr, "shown: %s\n", message.c_str());

    const bool kept = !tableChanges || form.StringGrid1->RowCount() == rowsBefore;
    const bool fileKept = file.empty() || Contents(file) == fileBefore;
    return shown.size() == 1 && KnownRefusal(shown[0]) && kept && fileKept ? 3 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    const std::string action = argv[1];
    const std::string file = argc > 2 ? argv[2] : "";
    const QByteArray fileBefore = file.empty() ? QByteArray() : Contents(file);
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetExceptionObserver([](const std::string& message) { shown.push_back(message); });
    TForm2 form(Application);
    form.Show();
    form.Button1->Click();  // the default table: what a refused click must keep
    QApplication::processEvents();
    if (action == "start")
        return Finish(form, form.StringGrid1->RowCount(), file, fileBefore, false);

    const int before = form.StringGrid1->RowCount();
    form.Edit3->SetText("-1");
    form.Edit1->SetText("1");
    form.Edit2->SetText("0,000002");
    form.Edit4->SetText("5");
    Application->Dispatch([&] { form.Button1->Click(); });
    if (action == "click" || !shown.empty())
        return Finish(form, before, file, fileBefore, true);

    const int rows = form.StringGrid1->RowCount();
    Application->Dispatch([&] {
        if (action == "copy") {
            form.StringGrid1->selectAll();
            form.StringGrid1->CopySelection();
        } else if (action == "csv") {
            form.StringGrid1->SaveCsv(file);
        } else if (action == "plot" || action == "png" || action == "svg") {
            form.OpenPlot();
            QApplication::processEvents();
            if (action != "plot")
                form.PlotWindow()->SaveImage(file);
        } else if (action == "convergence") {
            form.OpenConvergence(rows / 2);
        } else {
            throw Exception("unknown action " + action);
        }
    });
    return Finish(form, rows, file, fileBefore, true);
}
