#pragma once

#include <exception>
#include <string>
#include <utility>

// The one failure type of the program. A handler lets it escape and the
// message loop shows Message in the standard error box; the calculations
// raise it too, so it lives here, free of any window toolkit.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}

    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;  // UTF-8
};
