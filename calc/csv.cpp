// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/csv.h"

// Chooses a field separator by locale and builds a CSV line field by field, quoting where needed.
char CsvSeparatorFor(std::string_view decimalSeparator)
{
    return decimalSeparator == "," ? ';' : ',';
}

void AppendCsvField(std::string& out, std::string_view field, char separator, bool first)
{
    if (!first)
        out += separator;
    // The closing '\0' ends the set, which find_first_of reads as a C string.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (field.find_first_of(special) == std::string_view::npos) {
        out.append(field);
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}
