// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>

class GridModel;

// What a CSV file holds: the texts as the grid shows them, or every value
// with every digit it needs, so that the file reads back to the same numbers.
enum class TCsvKind { AsShown, FullPrecision };

// Writes the whole table, header trimmed, as CSV in UTF-8 with the field
// separator given. The file is replaced only once it is complete: a
// failure leaves any earlier file as it was and raises Exception naming
// the file and the reason.
void SaveCsv(const GridModel& cells, char separator, TCsvKind kind, const std::string& path);
// The same file's bytes.
QByteArray CsvBytes(const GridModel& cells, char separator, TCsvKind kind);
