// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Locale.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

#include "toolkit/Translations.h"

std::string DecimalSeparatorOfEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return QLocale(QString::fromLocal8Bit(value)).decimalPoint().toStdString();
    }
    return QLocale::c().decimalPoint().toStdString();
}

namespace {

QString Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? QString() : QString::fromLocal8Bit(value);
}

bool IsCLocale(const QString& locale)
{
    return locale == QLatin1String("C") || locale == QLatin1String("POSIX") || locale.startsWith(QLatin1String("C."));
}

}  // namespace

QStringList UiLanguagesOfEnvironment()
{
    QString messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (messages = Variable(variable); !messages.isEmpty())
            break;
    QStringList languages;
    if (!messages.isEmpty() && !IsCLocale(messages))
        languages = Variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!messages.isEmpty())
        languages.push_back(messages);
    return languages;
}

TFormatSettings FormatOfEnvironment()
{
    TFormatSettings settings;
    settings.DecimalSeparator = DecimalSeparatorOfEnvironment();
    settings.NaNText = Translated(kNaNSource).toStdString();
    return settings;
}
