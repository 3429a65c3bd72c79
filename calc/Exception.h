// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "calc/Message.h"

// The one failure type of the program. A handler lets it escape and the
// message loop shows its lines, translated, in the standard error box; the
// calculations raise it too, so it lives here, free of any window toolkit.
class Exception : public std::exception {
public:
    explicit Exception(TMessage line) : Exception(std::vector<TMessage>{std::move(line)}) {}
    explicit Exception(std::vector<TMessage> lines);

    // The same failure with one more line below, such as the box it was read from.
    Exception WithLine(TMessage line) const;

    const std::vector<TMessage>& Lines() const { return lines_; }

    // The lines untranslated, one under another (UTF-8).
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::vector<TMessage> lines_;
    std::string message_;
};
