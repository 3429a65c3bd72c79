#pragma once

// The cores this process may run on: a container or taskset may give it
// fewer than the machine has. At least one.
unsigned UsableCores();
