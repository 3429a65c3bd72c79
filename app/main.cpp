// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry. The application object outlives the start-up and
// destroys the windows when the entry returns.

#include "app/StartUp.h"
#include "toolkit/TApplication.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    return GuardedEntry(StartUp);
}
