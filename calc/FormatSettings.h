// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/Message.h"

inline constexpr TSource kNaNSource = USER_TEXT("Numbers", "не число");

// How numbers are written and read: the user's decimal separator, the
// separator of a count's groups of three digits, and the word for a value
// that is not a number, in the user's language. The
// application object keeps the settings the program runs with, read from
// the desktop's locale at start-up, and every conversion is handed the
// settings it uses; the calculations never ask the C library, whose locale
// Qt changes at will.
struct TFormatSettings {
    std::string DecimalSeparator = ",";  // UTF-8, usually one byte
    std::string DigitGroupSeparator{kDigitGroupSeparator};
    std::string NaNText = kNaNSource.Text;
};

// A comma: the separator the windows' designed texts are written with.
inline const TFormatSettings kCommaSettings{","};
