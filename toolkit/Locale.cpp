#include "toolkit/Locale.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

std::string DecimalSeparatorOfEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return QLocale(QString::fromLocal8Bit(value)).decimalPoint().toStdString();
    }
    return QLocale::c().decimalPoint().toStdString();
}
