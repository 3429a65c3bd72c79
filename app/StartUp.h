// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// The program's start-up: the windows' icon and desktop name, the
// application object's set-up, the three windows in order (the first is the
// main one), and the message loop.
void StartUp();

// Runs the start-up and shows whatever escapes it; the exit code is 0 once
// the main window has closed, 1 when start-up failed (too little memory
// for the windows, say), said once.
int GuardedEntry(const std::function<void()>& startUp);
