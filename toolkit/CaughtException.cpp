#include "toolkit/CaughtException.h"

#include <exception>
#include <new>

Exception CaughtException()
{
    try {
        throw;
    } catch (const Exception& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return Exception("Недостаточно памяти для этой операции: закройте другие программы "
                         "или уменьшите таблицу (увеличьте шаг h или сузьте отрезок [a; b]).");
    } catch (const std::exception& error) {
        return Exception(std::string("Операция прервана внутренней ошибкой программы: ") + error.what() + ".");
    } catch (...) {
        return Exception("");
    }
}
