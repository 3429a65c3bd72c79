#pragma once

#include <string>

// The decimal separator of the desktop's locale settings: LC_ALL, then
// LC_NUMERIC, then LANG, as the C library would look, but from Qt's locale
// data, so that it works where no C locale is compiled for the language.
std::string DecimalSeparatorOfEnvironment();
