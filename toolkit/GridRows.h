// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Rows that a grid shows below its header, formed elsewhere and only read:
// the grid asks for a cell's text when a view shows it, or when the rows
// are copied or saved. Texts may be asked for from several threads at once.
class TGridRows {
public:
    virtual ~TGridRows() = default;

    virtual int Count() const = 0;
    // The text of a cell; rows from 0, the first below the header.
    virtual std::string Text(int col, int row) const = 0;
    // The same cell with every digit its value needs, as a file of full
    // precision writes it; the shown text where it has no other.
    virtual std::string FullText(int col, int row) const { return Text(col, row); }
    // A few texts of the column, among them its widest.
    virtual std::vector<std::string> WidestTexts(int col) const = 0;
};
