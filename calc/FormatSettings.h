#pragma once

#include <string>

// How numbers are written and read: the user's decimal separator. The
// application object keeps the settings the program runs with, read from
// the desktop's locale at start-up, and every conversion is handed the
// settings it uses; the calculations never ask the C library, whose locale
// Qt changes at will.
struct TFormatSettings {
    std::string DecimalSeparator = ",";  // UTF-8, usually one byte
};

// A comma: the separator the windows' designed texts are written with.
inline const TFormatSettings kCommaSettings{","};
