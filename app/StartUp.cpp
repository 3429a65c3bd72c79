// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartUp.h"

#include "app/ProgramIdentity.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"
#include "ui/MainUnit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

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
