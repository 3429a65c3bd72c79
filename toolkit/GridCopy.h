// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class GridModel;
class QItemSelectionModel;

// The cells selected in a grid's view as tab-separated lines, the header
// row first when whole columns are selected: a spreadsheet takes it cell
// by cell. Texts are formed from the grid's rows, a long selection's on
// every core.
std::string SelectionText(const GridModel& cells, const QItemSelectionModel& selected);
