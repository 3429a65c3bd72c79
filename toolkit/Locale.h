// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringList>
#include <string>

#include "calc/FormatSettings.h"

// The decimal separator of the desktop's locale settings: LC_ALL, then
// LC_NUMERIC, then LANG, as the C library would look, but from Qt's locale
// data, so that it works where no C locale is compiled for the language.
std::string DecimalSeparatorOfEnvironment();

// The user's languages for messages, most wanted first: GNU's LANGUAGE list
// (except in the C locale, which speaks English), then the locale of
// LC_ALL, LC_MESSAGES or LANG, whichever is set first.
QStringList UiLanguagesOfEnvironment();

// The locale a document's dates and paper follow: the language its texts
// are in ("en", "ru") and the user's territory, so that an English report
// in Germany is dated "Wednesday, 30 December 2026".
QLocale LocaleOfTexts(const QString& language, const QLocale& user);

// The settings the windows read and write numbers with: the desktop's
// decimal separator, and the word for an undefined value in the language
// the translations speak.
TFormatSettings FormatOfEnvironment();
