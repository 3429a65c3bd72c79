// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class TStringGrid;

// The grid's selection as tab-separated lines, the header row first when
// whole columns are selected: a spreadsheet takes it cell by cell.
std::string SelectionText(const TStringGrid& grid);
// Puts it on the clipboard: what Ctrl+C does.
void CopySelection(const TStringGrid& grid);
