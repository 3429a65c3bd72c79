// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartUp.h"

#include <QTimer>

#include "app/ProgramIdentity.h"
#include "calc/helper_threads.h"
#include "calc/series_table.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"
#include "toolkit/Workers.h"
#include "ui/MainUnit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// What a table's warm-up may take of the room left: far less than a window.
constexpr unsigned long long kWarmUpRoom = kNewWindowBytes;
// Long enough for the main window's first paint, shorter than any way to a
// table's click (a window opened, its inputs typed).
constexpr int kWarmUpDelayMs = 500;

// The first table a user asks for meets warm threads, code and pages: a
// table formed and dropped in the background once the main window shows,
// where it delays no start-up. A warm-up that fails is only not warm.
void WarmUpWhenShown()
{
    QTimer::singleShot(kWarmUpDelayMs, [] {
        Application->Dispatch([] {
            if (AvailableMemory() < kWarmUpRoom)
                return;
            THelperThreads::LendOne(WindowWorkers(), [] {
                try {
                    WarmUpSeriesTables(WindowWorkers());
                } catch (...) {
                }
            });
        });
    });
}

}  // namespace

void StartUp()
{
    ShowAsInstalled();
    Application->Initialize();
    Application->Title = Translated(USER_TEXT("Program", "ЛР№3"));
    // The windows are made (their workers started) before the main one is
    // shown and checks its own room: below what a new window needs, making
    // them would fail half-way inside Qt.
    RefuseUnlessAvailable(kNewWindowBytes);
    Application->CreateForm(MainForm);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);  // writes the grid headers
    WarmUpWhenShown();
    Application->Run();
}

int GuardedEntry(const std::function<void()>& startUp)
{
    bool started = false;
    Application->Dispatch([&] {
        startUp();
        started = true;
    });
    return started ? 0 : 1;
}
