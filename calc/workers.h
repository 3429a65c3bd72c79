// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The threads that share a long calculation, the calling thread included,
// and what each other one does first as it starts (the windows lower its
// priority: the calling thread, which answers the user, goes first when the
// cores are shared).
struct TWorkers {
    unsigned Count = 1;
    void (*OnStart)() = nullptr;
};
