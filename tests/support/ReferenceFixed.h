// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An independent fixed-point text for checking FloatToStrF: the exact
// decimal expansion of the double (to_chars writes every digit when asked
// for enough of them), rounded half away from zero on the digit string.

#include <charconv>
#include <cmath>
#include <string>

inline std::string ReferenceFixed(double value, int precision, int digits, const std::string& sep = ",")
{
    char buffer[1200];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 1080).ptr;
    std::string text(buffer, end);
    const auto point = text.find('.');
    std::string all = text.substr(0, point) + text.substr(point + 1);  // digits; point after `point` of them
    const auto firstNonzero = all.find_first_not_of('0');
    // Index (in `all`) of the last digit kept.
    long last = static_cast<long>(point) + digits - 1;
    if (firstNonzero != std::string::npos)
        last = std::min(last, static_cast<long>(firstNonzero) + precision - 1);
    std::string kept = all.substr(0, static_cast<std::size_t>(last + 1));
    if (all[static_cast<std::size_t>(last + 1)] >= '5') {
        long i = last;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    const std::size_t integerDigits = kept.size() - (static_cast<std::size_t>(last + 1) - point);
    kept.append(static_cast<std::size_t>(point) + static_cast<std::size_t>(digits) - static_cast<std::size_t>(last + 1), '0');
    std::string integer = kept.substr(0, integerDigits);
    const std::string fraction = kept.substr(integerDigits);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    const bool zero = (integer + fraction).find_first_not_of('0') == std::string::npos;
    return (std::signbit(value) && !zero ? "-" : "") + integer + (digits > 0 ? sep + fraction : "");
}
