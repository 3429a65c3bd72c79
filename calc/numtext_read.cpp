// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading: StrToFloat and StrToInt.
//
// The grammar is checked here, digit by digit; the value itself comes from
// std::from_chars, which rounds correctly and never looks at the C locale.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/Exception.h"
#include "calc/numtext.h"

namespace {

constexpr std::size_t kQuotedLength = 40;  // code points of the text shown in a message

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text as a message may quote it: at most kQuotedLength code points,
// control characters made visible, so that a pasted page stays readable.
// The quotation marks are the message's own, in its language.
std::string Quoted(std::string_view text)
{
    std::string out;
    std::size_t points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool startsPoint = (byte & 0xC0) != 0x80;
        if (startsPoint && ++points > kQuotedLength) {
            out += "…";
            break;
        }
        out += (byte < 0x20 || byte == 0x7F) ? '?' : text[i];
    }
    return out;
}

[[noreturn]] void ThrowNotANumber(std::string_view text)
{
    throw Exception(TMessage{USER_TEXT("Numbers", "«%1» не является числом."), {Quoted(text)}});
}

[[noreturn]] void ThrowTooLarge(std::string_view text, const TFormatSettings& fs)
{
    throw Exception(TMessage{USER_TEXT("Numbers", "«%1» не является числом одинарной точности: его модуль больше %2."),
                             {Quoted(text), FloatToStrF(std::numeric_limits<float>::max(), 2, 0, fs)}});
}

[[noreturn]] void ThrowNotAnInteger(std::string_view text)
{
    throw Exception(
        TMessage{USER_TEXT("Numbers", "«%1» не является целым числом от -2147483648 до 2147483647."), {Quoted(text)}});
}

std::string_view TrimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A decimal number rewritten for from_chars: the separator becomes '.'.
// The decimal exponent of its leading digit tells an underflow (a true
// zero) from an overflow (refused) when from_chars reports either.
struct PlainNumber {
    std::string ascii;
    bool negative = false;
    long long leadingExponent = 0;  // of the first nonzero digit; saturated
    bool isZero = true;
};

constexpr long long kExponentCap = 1'000'000'000;

// Returns false when `body` (trimmed, sign removed) is not a decimal number.
bool Normalize(std::string_view body, std::string_view separator, PlainNumber& out)
{
    std::size_t i = 0;
    long long digits = 0, integerDigits = -1, firstNonzero = -1;
    while (i < body.size()) {
        if (IsDigit(body[i])) {
            if (body[i] != '0' && firstNonzero < 0)
                firstNonzero = digits;
            out.ascii += body[i++];
            ++digits;
        } else if (integerDigits < 0 && body.substr(i, separator.size()) == separator) {
            integerDigits = digits;
            out.ascii += '.';
            i += separator.size();
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (integerDigits < 0)
        integerDigits = digits;
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        out.ascii += body[i++];
        bool negativeExponent = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            negativeExponent = body[i] == '-';
            out.ascii += body[i++];
        }
        const std::size_t exponentStart = i;
        while (i < body.size() && IsDigit(body[i])) {
            exponent = std::min(kExponentCap, exponent * 10 + (body[i] - '0'));
            out.ascii += body[i++];
        }
        if (i == exponentStart)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    out.isZero = firstNonzero < 0;
    out.leadingExponent = integerDigits - 1 - firstNonzero + exponent;
    return i == body.size();
}

}  // namespace

double StrToFloat(std::string_view text, const TFormatSettings& fs)
{
    std::string_view body = TrimSpaces(text);
    PlainNumber number;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        number.negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (!Normalize(body, fs.DecimalSeparator, number))
        ThrowNotANumber(text);

    double magnitude = 0.0;
    const char* first = number.ascii.data();
    const char* last = first + number.ascii.size();
    const auto [end, error] = std::from_chars(first, last, magnitude);
    if (end != last)
        ThrowNotANumber(text);
    if (error == std::errc::result_out_of_range) {
        // Beyond the double range: far below it is a zero, far above is refused.
        if (number.isZero || number.leadingExponent >= 0)
            ThrowTooLarge(text, fs);
        magnitude = 0.0;
    }
    if (std::isinf(static_cast<float>(magnitude)))
        ThrowTooLarge(text, fs);
    return number.negative ? -magnitude : magnitude;
}

int StrToInt(std::string_view text)
{
    std::string_view body = TrimSpaces(text);
    // from_chars takes a minus but no plus; spaces and "0x" it refuses itself.
    if (!body.empty() && body.front() == '+') {
        body.remove_prefix(1);
        if (body.empty() || !IsDigit(body.front()))
            ThrowNotAnInteger(text);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (error != std::errc() || end != body.data() + body.size())
        ThrowNotAnInteger(text);
    return value;
}

// The hint for each pair of this locale's separator and the other one the
// text holds; a separator other than a comma or a point is shown as it is.
TMessage FieldHint(std::string_view field, std::string_view text, const TFormatSettings& fs)
{
    const std::string name(field);
    const std::string& ours = fs.DecimalSeparator;
    const auto holds = [&](std::string_view other) {
        return ours != other && text.find(other) != std::string_view::npos;
    };
    // The text has our separator and the other mark too: that mark groups
    // the digits ("1.000,5"), which the fields do not read.
    if (text.find(ours) != std::string_view::npos && (holds(".") || holds(",")))
        return {USER_TEXT("Numbers", "Поле «%1»: цифры здесь не делят на группы: пишите 1000%25."), {name, ours}};
    if (holds(".") && ours == ",")
        return {USER_TEXT("Numbers", "Поле «%1»: здесь дробную часть отделяет запятая (0,5), а не точка."), {name}};
    if (holds(",") && ours == ".")
        return {USER_TEXT("Numbers", "Поле «%1»: здесь дробную часть отделяет точка (0.5), а не запятая."), {name}};
    if (holds("."))
        return {USER_TEXT("Numbers", "Поле «%1»: здесь дробную часть отделяет «%2» (0%25), а не точка."), {name, ours}};
    if (holds(","))
        return {USER_TEXT("Numbers", "Поле «%1»: здесь дробную часть отделяет «%2» (0%25), а не запятая."), {name, ours}};
    return {USER_TEXT("Numbers", "Поле «%1»."), {name}};
}

TMessage EmptyFieldMessage(std::string_view field)
{
    return {USER_TEXT("Numbers", "Поле «%1» пустое."), {std::string(field)}};
}

bool IsBlank(std::string_view text)
{
    return TrimSpaces(text).empty();
}
