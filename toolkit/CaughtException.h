// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Exception.h"

// The exception being handled, as the Exception the error box shows: our own
// as it is; running out of memory with `outOfMemory` (the advice of the
// window it happened in), and any other standard exception, with a message
// of their own; anything else thrown as an empty Exception. Call it only
// inside a catch block.
Exception CaughtException(const TMessage& outOfMemory);

// What running out of memory is told with where a window has no advice of its own.
TMessage OutOfMemoryMessage();
