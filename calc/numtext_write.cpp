// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/numtext.h"

namespace {

#ifdef __SIZEOF_INT128__
__extension__ using u128 = unsigned __int128;
#endif

constexpr int kMaxPrecision = 18;
constexpr int kMaxDigits = 18;

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

#ifdef __SIZEOF_INT128__
constexpr std::array<u128, 39> kPow10Wide = [] {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// Used only for formats with a precision below their digits after the
// separator, which the program never shows.
int DigitCount(u128 v)
{
    int n = 0;
    while (n < 39 && v >= kPow10Wide[static_cast<std::size_t>(n)])
        ++n;
    return n;
}
#endif

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes exactly `count` low digits of v backwards, two at a time (the
// divisions by a constant form a chain, and pairs halve it); returns the
// new start and leaves in v what is above them.
template <class Unsigned>
[[gnu::always_inline]] inline char* LowDigitsBackward(char* end, Unsigned& v, int count)
{
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<std::size_t>(v % 100);
        v /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * pair, 2);
    }
    if (count == 1) {
        *--end = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    return end;
}

// Writes every digit of v backwards, at least one; returns the new start.
template <class Unsigned>
[[gnu::always_inline]] inline char* AllDigitsBackward(char* end, Unsigned v)
{
    while (v >= 100) {
        const auto pair = static_cast<std::size_t>(v % 100);
        v /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * pair, 2);
    }
    if (v >= 10) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * static_cast<std::size_t>(v), 2);
    } else {
        *--end = static_cast<char>('0' + static_cast<int>(v));
    }
    return end;
}

// The fixed text of `units` (the value in units of 10^-digits), written
// backwards with the integer type that holds it.
template <class Unsigned>
[[gnu::always_inline]] inline std::string FixedText(Unsigned units, int digits, bool negative,
                                                    const std::string& separator)
{
    char buffer[64];  // 39 + 18 digits, a point and a sign
    char* const end = buffer + sizeof buffer;
    const bool zero = units == 0;
    char* start = LowDigitsBackward(end, units, digits);
    const bool oneByte = separator.size() == 1;
    if (digits > 0)
        *--start = oneByte ? separator[0] : '.';  // a longer one is put in below
    start = AllDigitsBackward(start, units);
    if (negative && !zero)
        *--start = '-';
    std::string text(start, end);
    if (digits > 0 && !oneByte)
        text.replace(text.size() - static_cast<std::size_t>(digits) - 1, 1, separator);
    return text;
}

#ifdef __SIZEOF_INT128__
// The exact value |v|·10^digits as a 128-bit integer part and whether the
// fraction that was cut is at least one half. |v| < 10^18 on entry.
struct Scaled {
    u128 integer;
    bool halfOrMore;
};

[[gnu::always_inline]] inline Scaled ScaleExactly(double magnitude, int digits)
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
    // The fraction cut is at least one half exactly when its top bit is set.
    const u128 half = x >> (shift - 1);
    return {half >> 1, (half & 1) != 0};
}

// The value rounded half away from zero, in units of 10^-digits, at the
// place the precision or the digits reach first.
[[gnu::always_inline]] inline u128 RoundFixed(double magnitude, int precision, int digits)
{
    if (precision >= digits) {
        // Below 10^(precision - digits) the digits after the separator cut
        // first; each further integer digit moves the cut one place left.
        // Powers of ten up to 10^22 are exact doubles: the comparisons are exact.
        if (magnitude < static_cast<double>(kPow10[static_cast<std::size_t>(precision - digits)])) {
            const Scaled s = ScaleExactly(magnitude, digits);
            return s.integer + (s.halfOrMore ? 1 : 0);
        }
        int kept = digits;
        for (int k = precision - digits; kept > 0 && magnitude >= static_cast<double>(kPow10[static_cast<std::size_t>(k)]); ++k)
            --kept;
        const Scaled s = ScaleExactly(magnitude, kept);
        return (s.integer + (s.halfOrMore ? 1 : 0)) * kPow10[static_cast<std::size_t>(digits - kept)];
    }
    const Scaled s = ScaleExactly(magnitude, digits);
    if (s.integer < kPow10Wide[static_cast<std::size_t>(precision)])  // the digits cut first
        return s.integer + (s.halfOrMore ? 1 : 0);
    // The precision cuts first: the fraction is below one unit of the place
    // kept, so the dropped integer digits alone decide the rounding.
    const int dropped = DigitCount(s.integer) - precision;
    const u128 place = kPow10Wide[static_cast<std::size_t>(dropped)];
    const u128 kept = s.integer / place;
    const bool up = s.integer - kept * place >= (place >> 1);
    return (kept + (up ? 1 : 0)) * place;
}

#endif  // __SIZEOF_INT128__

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

// The same text by decimal digits alone, without a 128-bit integer: the
// exact expansion d0,d1d2…·10^E is cut after digit index min(E + digits,
// precision - 1) (the place the digits after the separator or the
// significant digits reach first) and rounded half away from zero on the
// first digit cut.
std::string FiniteTextByDigits(double value, int precision, int digits, const std::string& separator)
{
    const double magnitude = std::fabs(value);
    const bool negative = std::signbit(value);
    if (!(magnitude < static_cast<double>(kPow10[static_cast<std::size_t>(precision)])))
        return (negative ? "-" : "") + Scientific(magnitude, precision, separator);
    std::string units = "0";  // the rounded value in units of 10^-digits
    if (magnitude != 0) {
        int exponent = 0;
        const std::string exact = ExactScientificDigits(magnitude, exponent);
        const int last = std::min(exponent + digits, precision - 1);
        units = last >= 0 ? exact.substr(0, static_cast<std::size_t>(last + 1)) : "";
        if (last >= -1 && exact[static_cast<std::size_t>(last + 1)] >= '5') {
            auto i = units.size();
            while (i > 0 && units[i - 1] == '9')
                units[--i] = '0';
            if (i == 0)
                units.insert(units.begin(), '1');
            else
                ++units[i - 1];
        }
        if (units.empty())
            units = "0";
        else
            units.append(static_cast<std::size_t>(exponent + digits - last), '0');
    }
    if (units.size() > static_cast<std::size_t>(precision + digits))  // a carry lengthened it
        return (negative ? "-" : "") + Scientific(magnitude, precision, separator);
    const auto places = static_cast<std::size_t>(digits);
    if (units.size() <= places)
        units.insert(0, places + 1 - units.size(), '0');
    std::string text = negative && units.find_first_not_of('0') != std::string::npos ? "-" : "";
    text += units.substr(0, units.size() - places);
    if (digits > 0)
        text += separator + units.substr(units.size() - places);
    return text;
}

// The text of a finite value with the precision and digits already in range.
// Inlined where both are constants, so that the formats in use get their
// scaling, rounding and digit loops unrolled for them.
[[gnu::always_inline]] inline std::string FiniteText(double value, int precision, int digits,
                                                     const std::string& separator)
{
#ifdef __SIZEOF_INT128__
    const double magnitude = std::fabs(value);
    const bool negative = std::signbit(value);
    // 10^precision is exact in a double for every precision allowed.
    const bool fits = magnitude < static_cast<double>(kPow10[static_cast<std::size_t>(precision)]);
    const u128 units = fits ? RoundFixed(magnitude, precision, digits) : 0;
    // A carry can still lengthen the integer part beyond the precision.
    if (!fits || units >= kPow10Wide[static_cast<std::size_t>(precision + digits)]) [[unlikely]]
        return (negative ? "-" : "") + Scientific(magnitude, precision, separator);
    if ((units >> 32) == 0)  // 32-bit digits are the cheapest, and the usual case
        return FixedText(static_cast<std::uint32_t>(units), digits, negative, separator);
    if ((units >> 64) == 0)
        return FixedText(static_cast<std::uint64_t>(units), digits, negative, separator);
    return FixedText(units, digits, negative, separator);
#else
    return FiniteTextByDigits(value, precision, digits, separator);
#endif
}

// "не число" (in the user's language), "∞" or "-∞".
std::string NonFiniteText(double value, const TFormatSettings& fs)
{
    if (std::isnan(value))
        return fs.NaNText;
    return std::string(value < 0 ? kNegativeInfinityText : kInfinityText);
}

}  // namespace

std::string FloatToStrF(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (!std::isfinite(value)) [[unlikely]]
        return NonFiniteText(value, fs);
    // The table's formats: x, then Y, S and |Y − S|; then Task 1's answer.
    if (precision == 5 && digits == 1)
        return FiniteText(value, 5, 1, fs.DecimalSeparator);
    if (precision == 8 && digits == 6)
        return FiniteText(value, 8, 6, fs.DecimalSeparator);
    if (precision == 8 && digits == 4)
        return FiniteText(value, 8, 4, fs.DecimalSeparator);
    return FiniteText(value, std::clamp(precision, 1, kMaxPrecision), std::clamp(digits, 0, kMaxDigits),
                      fs.DecimalSeparator);
}

std::string FloatToStrFByDigits(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (!std::isfinite(value))
        return NonFiniteText(value, fs);
    return FiniteTextByDigits(value, std::clamp(precision, 1, kMaxPrecision), std::clamp(digits, 0, kMaxDigits),
                              fs.DecimalSeparator);
}

std::string IntToStr(long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// to_chars' text with the locale's separator and a capital exponent mark.
std::string LocalText(const char* from, const char* to, const TFormatSettings& fs)
{
    std::string out;
    for (const char* p = from; p != to; ++p) {
        if (*p == '.')
            out += fs.DecimalSeparator;
        else
            out += *p == 'e' ? 'E' : *p;
    }
    return out;
}

template <class Real>
std::string ShortestText(Real value, const TFormatSettings& fs)
{
    if (!std::isfinite(value))
        return NonFiniteText(value, fs);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return LocalText(buffer, result.ptr, fs);
}

}  // namespace

std::string ShortestFloatText(float value, const TFormatSettings& fs)
{
    return ShortestText(value, fs);
}

std::string ShortestDoubleText(double value, const TFormatSettings& fs)
{
    return ShortestText(value, fs);
}

std::string SignificantText(double value, int digits, const TFormatSettings& fs)
{
    if (!std::isfinite(value))
        return NonFiniteText(value, fs);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      std::clamp(digits, 1, 17));
    return LocalText(buffer, result.ptr, fs);
}

std::string ExactText(double value, const TFormatSettings& fs)
{
    if (!std::isfinite(value))
        return NonFiniteText(value, fs);
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    int exponent = 0;
    std::string digits = ExactScientificDigits(std::fabs(value), exponent);
    digits.erase(digits.find_last_not_of('0') + 1);
    const std::string sign = value < 0 ? "-" : "";
    const auto count = static_cast<int>(digits.size());
    constexpr int kFixedUpTo = 40;
    if (exponent >= 0 && exponent < kFixedUpTo) {
        std::string text = digits.substr(0, std::min<std::size_t>(digits.size(), exponent + 1));
        text.append(static_cast<std::size_t>(std::max(0, exponent + 1 - count)), '0');
        if (count > exponent + 1)
            text += fs.DecimalSeparator + digits.substr(static_cast<std::size_t>(exponent + 1));
        return sign + text;
    }
    if (exponent < 0 && count - exponent - 1 <= kFixedUpTo)
        return sign + "0" + fs.DecimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    std::string text = digits.substr(0, 1);
    if (count > 1)
        text += fs.DecimalSeparator + digits.substr(1);
    return sign + text + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

std::string ReadoutText(double value, bool single, const TFormatSettings& fs)
{
    constexpr double kLastDigit = 1e-6;  // of the columns' 8, 6 texts
    if (value == 0 || !std::isfinite(value) || std::fabs(value) >= kLastDigit)
        return FloatToStrF(value, 8, 6, fs);
    return single ? ShortestFloatText(static_cast<float>(value), fs) : ShortestDoubleText(value, fs);
}

std::string GroupedIntText(long long value, const TFormatSettings& fs)
{
    return GroupedDigits(value, fs.DigitGroupSeparator);
}

std::string GroupedDigits(long long value, std::string_view separator)
{
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

std::string PowerOfTwoText(int exponent)
{
    static constexpr const char* kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out = exponent < 0 ? "2⁻" : "2";
    for (const char digit : std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent))
        out += kSuperscripts[digit - '0'];
    return out;
}
