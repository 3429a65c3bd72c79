#pragma once

#include <string>

// How numbers are written and read: the user's decimal separator.
// The window layer fills it from the desktop's locale at start-up; the
// calculations never ask the C library, whose locale Qt changes at will.
struct TFormatSettings {
    std::string DecimalSeparator = ",";  // UTF-8, usually one byte
};

// The settings the program runs with (a comma until start-up says otherwise).
TFormatSettings& FormatSettings();
