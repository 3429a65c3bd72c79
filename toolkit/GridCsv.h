// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class TStringGrid;

// Writes the whole table, header trimmed, as CSV in UTF-8 with the field
// separator of the grid's locale. The file is replaced only once it is
// complete: a failure leaves any earlier file as it was and raises
// Exception naming the file and the reason.
void SaveCsv(const TStringGrid& grid, const std::string& path);
// A file dialog first.
void AskAndSaveCsv(TStringGrid& grid);
