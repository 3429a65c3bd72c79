// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/workers.h"

// The cores this process may run on: a container or taskset may give it
// fewer than the machine has. At least one.
unsigned UsableCores();

// The windows' workers: one for each usable core, the others at a lower
// priority than the thread that answers the user.
TWorkers WindowWorkers();
