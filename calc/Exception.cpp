// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Exception.h"

Exception::Exception(std::vector<TMessage> lines) : lines_(std::move(lines))
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        message_ += (i > 0 ? "\n" : "") + lines_[i].Filled();
}

// This exception stays as it was; building a new one joins the message afresh, so its text matches
// its lines.
Exception Exception::WithLine(TMessage line) const
{
    std::vector<TMessage> lines = lines_;
    lines.push_back(std::move(line));
    return Exception(std::move(lines));
}
