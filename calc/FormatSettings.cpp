/*
 * Holds the one settings object the whole process shares, built on first call.
 */
#include "calc/FormatSettings.h"

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}
