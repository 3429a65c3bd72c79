// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// CSV as spreadsheets read it (RFC 4180): fields separated by one
// character, a field quoted (its quotes doubled) when it holds the
// separator, a quote or a line break, lines ended by CR LF.

// The field separator a spreadsheet of this locale expects: ';' where the
// decimal separator is a comma (so that numbers need no quotes), ',' elsewhere.
char CsvSeparatorFor(std::string_view decimalSeparator);

// Appends one field, preceded by the separator unless it starts the line.
void AppendCsvField(std::string& out, std::string_view field, char separator, bool first);

// One line's fields, their quotes undone; none where a quote is left open.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, char separator);

inline constexpr std::string_view kCsvLineEnd = "\r\n";
