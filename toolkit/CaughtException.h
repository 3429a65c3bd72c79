#pragma once

#include "calc/Exception.h"

// The exception being handled, as the Exception the error box shows: our own
// as it is; running out of memory, and any other standard exception, with a
// Russian message of their own; anything else thrown as an empty Exception.
// Call it only inside a catch block.
Exception CaughtException();
