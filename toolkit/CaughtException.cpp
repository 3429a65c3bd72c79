#include "toolkit/CaughtException.h"

#include <exception>
#include <new>
#include <string>
#include <system_error>

Exception CaughtException()
{
    try {
        throw;
    } catch (const Exception& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return Exception("Недостаточно памяти для этой операции: закройте другие программы "
                         "или уменьшите таблицу (увеличьте шаг h или сузьте отрезок [a; b]).");
    } catch (const std::system_error& error) {
        // The system's own words come in the C library's language: say it in ours.
        const std::error_code code = error.code();
        if (code == std::errc::resource_unavailable_try_again || code == std::errc::not_enough_memory)
            return Exception("Системе не хватило ресурсов для этой операции (потоков или памяти): закройте "
                             "другие программы и повторите.");
        return Exception("Операция прервана системной ошибкой " + std::to_string(code.value()) + ".");
    } catch (const std::exception& error) {
        return Exception(std::string("Операция прервана внутренней ошибкой программы: ") + error.what() + ".");
    } catch (...) {
        return Exception("");
    }
}
