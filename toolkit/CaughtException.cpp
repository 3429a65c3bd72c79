// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/CaughtException.h"

#include <exception>
#include <new>
#include <string>
#include <system_error>

// Turns whatever is being handled in a catch block into one Exception worded for the user: the
// exception is thrown again locally, and the first handler that matches picks the message.
TMessage OutOfMemoryMessage()
{
    return {USER_TEXT("CaughtException", "Недостаточно памяти для этой операции: закройте другие программы и повторите.")};
}

Exception CaughtException(const TMessage& outOfMemory)
{
    try {
        // Rethrows the caller's current exception; with none being handled, this would end in
        // std::terminate.
        throw;
    } catch (const Exception& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return Exception(outOfMemory);
    } catch (const std::system_error& error) {
        // The system's own words come in the C library's language: say it in ours.
        const std::error_code code = error.code();
        // Comparing with std::errc matches by meaning, so EAGAIN from a std::thread that could not
        // start lands here.
        if (code == std::errc::resource_unavailable_try_again || code == std::errc::not_enough_memory)
            return Exception(TMessage{USER_TEXT("CaughtException",
                                                "Системе не хватило ресурсов для этой операции (потоков или "
                                                "памяти): закройте другие программы и повторите.")});
        return Exception(
            TMessage{USER_TEXT("CaughtException", "Операция прервана системной ошибкой %1."), {std::to_string(code.value())}});
    } catch (const std::exception& error) {
        // Must stay below the bad_alloc and system_error handlers: both derive from std::exception
        // and would be caught here first.
        return Exception(TMessage{USER_TEXT("CaughtException", "Операция прервана внутренней ошибкой программы: %1."),
                                  {error.what()}});
    } catch (...) {
        return Exception(TMessage::Verbatim(""));
    }
}
