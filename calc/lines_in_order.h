// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "calc/workers.h"

// A long text of many lines (a table copied or saved) formed on several
// threads and handed over in order, a piece of whole lines at a time, on
// the calling thread. `line(i, out)` appends line i to out and is called
// from several threads at once; `piece(text)` takes the next piece, in
// order. Only a few pieces a thread are formed ahead of the one taken, so
// that the whole text never stands in memory unless `piece` keeps it. What
// either throws stops the others and is thrown on.
void FormLinesInOrder(std::size_t lines, const TWorkers& workers,
                      const std::function<void(std::size_t, std::string&)>& line,
                      const std::function<void(std::string&)>& piece);
