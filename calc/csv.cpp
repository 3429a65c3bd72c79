// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/csv.h"

// Writes fields into a CSV line and splits such a line again; both directions must be given the
// same separator.
char CsvSeparatorFor(std::string_view decimalSeparator)
{
    return decimalSeparator == "," ? ';' : ',';
}

void AppendCsvField(std::string& out, std::string_view field, char separator, bool first)
{
    if (!first)
        out += separator;
    // The '\0' only ends the set for find_first_of, so a NUL within a field does not cause
    // quoting.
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

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, char separator)
{
    // Begins with one field, so an empty line gives one empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Tested before the lone quote, or a doubled one would toggle twice and vanish.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += '"', ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (quoted)
        return std::nullopt;
    return fields;
}
