// Number writing: FloatToStrF (fixed format) and IntToStr.
//
// A double is m·2^e with an integer m below 2^53. Scaled by 10^digits it is
// below 2^117 whenever its integer part fits the precision (at most 18
// digits), so one unsigned 128-bit integer carries the exact value and the
// rounding never sees a decimal that was rounded before.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/numtext.h"

namespace {

__extension__ using u128 = unsigned __int128;

constexpr int kMaxPrecision = 18;
constexpr int kMaxDigits = 18;

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

constexpr std::array<u128, 39> kPow10Wide = [] {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

int DigitCount(u128 v)
{
    int n = 0;
    while (n < 39 && v >= kPow10Wide[static_cast<std::size_t>(n)])
        ++n;
    return n;
}

// Quotient and remainder; 128-bit division is a slow library call, and the
// formats in use never need it.
struct QuotientRemainder {
    u128 quotient, remainder;
};

QuotientRemainder Divide(u128 v, std::uint64_t divisor)
{
    if ((v >> 64) == 0) {
        const auto narrow = static_cast<std::uint64_t>(v);
        return {narrow / divisor, narrow % divisor};
    }
    return {v / divisor, v % divisor};
}

void AppendDecimal(std::string& out, u128 v, int minimumDigits)
{
    char buffer[40];
    int length = 0;
    do {
        const auto [q, r] = Divide(v, 10);
        buffer[length++] = static_cast<char>('0' + static_cast<int>(r));
        v = q;
    } while (v != 0 || length < minimumDigits);
    while (length > 0)
        out += buffer[--length];
}

// The exact value |v|·10^digits as a 128-bit integer part and whether the
// fraction that was cut is at least one half. |v| < 10^18 on entry.
struct Scaled {
    u128 integer;
    bool halfOrMore;
};

Scaled ScaleExactly(double magnitude, int digits)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // subnormal
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const u128 x = u128{mantissa} * kPow10[static_cast<std::size_t>(digits)];
    if (exponent >= 0)
        return {x << exponent, false};
    const int shift = -exponent;
    if (shift >= 128)  // x < 2^117: far below one half
        return {0, false};
    const u128 fraction = x & ((u128{1} << shift) - 1);
    return {x >> shift, fraction >= (u128{1} << (shift - 1))};
}

// The value rounded half away from zero, in units of 10^-digits, at the
// place the precision or the digits reach first.
u128 RoundFixed(double magnitude, int precision, int digits)
{
    const Scaled s = ScaleExactly(magnitude, digits);
    const int length = DigitCount(s.integer);
    if (length <= precision)  // the digits after the separator cut first
        return s.integer + (s.halfOrMore ? 1 : 0);
    // The precision cuts first: the fraction is below one unit of the place
    // kept, so the dropped integer digits alone decide the rounding.
    const std::uint64_t place = kPow10[static_cast<std::size_t>(length - precision)];
    const auto [kept, dropped] = Divide(s.integer, place);
    return (kept + (dropped >= place / 2 ? 1 : 0)) * place;
}

// Digits of the exact value, enough that every double is written in full.
std::string ExactScientificDigits(double magnitude, int& decimalExponent)
{
    std::array<char, 800> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, 770);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto e = text.find('e');
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    decimalExponent);
    std::string digits;
    digits += text[0];
    digits.append(text.substr(2, e - 2));
    return digits;
}

// "d,dddE+n" with `precision` significant digits, rounded half away from
// zero: for values whose integer part is longer than the precision.
std::string Scientific(double magnitude, int precision, const std::string& separator)
{
    int exponent = 0;
    std::string digits = ExactScientificDigits(magnitude, exponent);
    std::string kept = digits.substr(0, static_cast<std::size_t>(precision));
    if (digits[static_cast<std::size_t>(precision)] >= '5') {
        int i = precision - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    std::string out(1, kept[0]);
    if (precision > 1)
        out += separator + kept.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    out += std::to_string(std::abs(exponent));
    return out;
}

}  // namespace

std::string FloatToStrF(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (std::isnan(value))
        return std::string(kNaNText);
    if (std::isinf(value))
        return std::string(value < 0 ? kNegativeInfinityText : kInfinityText);
    precision = std::clamp(precision, 1, kMaxPrecision);
    digits = std::clamp(digits, 0, kMaxDigits);

    const double magnitude = std::fabs(value);
    const bool negative = std::signbit(value);
    // 10^precision is exact in a double for every precision allowed.
    const bool fits = magnitude < static_cast<double>(kPow10[static_cast<std::size_t>(precision)]);
    const u128 units = fits ? RoundFixed(magnitude, precision, digits) : 0;
    const auto [integerPart, fractionPart] = Divide(units, kPow10[static_cast<std::size_t>(digits)]);
    if (!fits || DigitCount(integerPart) > precision)
        return (negative ? "-" : "") + Scientific(magnitude, precision, fs.DecimalSeparator);

    std::string out;
    if (negative && units != 0)
        out += '-';
    AppendDecimal(out, integerPart, 1);
    if (digits > 0) {
        out += fs.DecimalSeparator;
        AppendDecimal(out, fractionPart, digits);
    }
    return out;
}

std::string IntToStr(long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
