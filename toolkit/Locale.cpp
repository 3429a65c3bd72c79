// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Locale.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

#include "toolkit/Translations.h"

namespace {

QString Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? QString() : QString::fromLocal8Bit(value);
}

// The locale of a category as the C library looks for it: LC_ALL, then the
// category's own variable, then LANG; empty where none is set.
QString LocaleOf(const char* category)
{
    // A variable set to an empty text counts as unset, so an empty LC_ALL lets the next one
    // decide.
    for (const char* variable : {"LC_ALL", category, "LANG"})
        if (QString value = Variable(variable); !value.isEmpty())
            return value;
    return QString();
}

bool IsCLocale(const QString& locale)
{
    // The prefix takes in forms with an encoding, such as C.UTF-8.
    return locale == QLatin1String("C") || locale == QLatin1String("POSIX") || locale.startsWith(QLatin1String("C."));
}

// The locale whose numbers the user reads: LC_NUMERIC's, as above.
QLocale NumbersLocaleOfEnvironment()
{
    const QString numbers = LocaleOf("LC_NUMERIC");
    return numbers.isEmpty() ? QLocale::c() : QLocale(numbers);
}

}  // namespace

std::string DecimalSeparatorOfEnvironment()
{
    return NumbersLocaleOfEnvironment().decimalPoint().toStdString();
}

QStringList UiLanguagesOfEnvironment()
{
    const QString messages = LocaleOf("LC_MESSAGES");
    QStringList languages;
    // LANG=de_DE.UTF-8 with LANGUAGE=de:fr gives de, fr, de_DE.UTF-8; LANG=C gives just C,
    // whatever LANGUAGE holds. With no locale set the list stays empty.
    if (!messages.isEmpty() && !IsCLocale(messages))
        languages = Variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!messages.isEmpty())
        languages.push_back(messages);
    return languages;
}

TFormatSettings FormatOfEnvironment()
{
    TFormatSettings settings;
    const QLocale numbers = NumbersLocaleOfEnvironment();
    settings.DecimalSeparator = numbers.decimalPoint().toStdString();
    settings.DigitGroupSeparator = numbers.groupSeparator().toStdString();
    settings.NaNText = Translated(kNaNSource).toStdString();
    return settings;
}

QLocale LocaleOfTexts(const QString& language, const QLocale& user)
{
    return QLocale(QLocale(language).language(), user.territory());
}
