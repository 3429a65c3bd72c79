// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/axis_ticks.h"

#include <cmath>
#include <cstdlib>

#include "calc/numtext.h"

namespace {

// 10^e for the exponents a double's range has; exact up to 10^22.
double PowerOfTen(int e)
{
    // A negative power is one division by a positive one, so 10^-5 is 1 / 100000, rounded once.
    return e >= 0 ? std::pow(10.0, e) : 1 / std::pow(10.0, -e);
}

// The double nearest to digits·10^e: a quotient or product of two exact
// doubles where those are exact, as the decimal's own rounding.
double DecimalValue(long long digits, int e)
{
    if (e >= 0)
        return static_cast<double>(digits) * PowerOfTen(e);
    // Down to 10^-22 the divisor is exact and only the quotient rounds: 3 / 10 is the double
    // nearest 0,3, where 3 · 0.1 would miss it.
    if (e >= -22)
        return static_cast<double>(digits) / std::pow(10.0, -e);
    return static_cast<double>(digits) * PowerOfTen(e);
}

std::string Exponent(int e)
{
    return std::string(e < 0 ? "E-" : "E+") + std::to_string(std::abs(e));
}

// digits·10^e written plainly ("0,25", "1500") or, where `scientific`, as
// a mantissa and an exponent ("1,5E+13").
std::string DecimalText(long long digits, int e, bool scientific, const TFormatSettings& fs)
{
    // Without this, zero at e = -2 would be padded to "0,00".
    if (digits == 0)
        return "0";
    const std::string sign = digits < 0 ? "-" : "";
    std::string d = std::to_string(std::llabs(digits));
    while (d.size() > 1 && d.back() == '0')  // the trailing zeros move into the exponent
        d.pop_back(), ++e;
    if (scientific) {
        // The exponent belongs to the leading digit: 15 with e = 12 gives 12 + 2 - 1 = 13, hence
        // "1,5E+13".
        const int exponent = e + static_cast<int>(d.size()) - 1;
        const std::string rest = d.substr(1);
        return sign + d.substr(0, 1) + (rest.empty() ? "" : fs.DecimalSeparator + rest) + Exponent(exponent);
    }
    if (e >= 0)
        return sign + d + std::string(static_cast<std::size_t>(e), '0');
    const auto fraction = static_cast<std::size_t>(-e);
    // Zeros in front leave one digit before the separator: 25 with e = -3 becomes "0025", then
    // "0,025".
    if (d.size() <= fraction)
        d.insert(0, fraction - d.size() + 1, '0');
    return sign + d.substr(0, d.size() - fraction) + fs.DecimalSeparator + d.substr(d.size() - fraction);
}

}  // namespace

std::vector<TAxisTick> RoundTicks(double low, double high, int most, const TFormatSettings& fs)
{
    // Negating the comparison turns away a NaN bound as well as an empty range.
    if (!(low < high) || !std::isfinite(low) || !std::isfinite(high) || most < 2)
        return {};
    // `most` ticks have most - 1 gaps between them. The search starts a decade below that width
    // and climbs, so the first step that fits is the finest: for 0 to 1 with most = 6, step 0,1
    // gives 11 ticks and is passed over, 0,2 gives 6 and is taken.
    const double raw = (high - low) / (most - 1);
    int e = static_cast<int>(std::floor(std::log10(raw))) - 1;
    for (;; ++e) {
        for (const long long m : {1, 2, 5}) {
            const double step = static_cast<double>(m) * PowerOfTen(e);
            const double first = std::ceil(low / step), last = std::floor(high / step);
            if (last - first + 1 > most)
                continue;
            const double largest = std::max(std::fabs(first), std::fabs(last)) * step;
            // Decided once from the whole axis, so that its labels share one notation.
            const bool scientific = largest >= 1e7 || step < 1e-6;  // the table writes six digits after the separator
            std::vector<TAxisTick> ticks;
            for (auto i = static_cast<long long>(first); i <= static_cast<long long>(last); ++i)
                ticks.push_back({DecimalValue(i * m, e), DecimalText(i * m, e, scientific, fs)});
            return ticks;
        }
    }
}

std::vector<TAxisTick> DecadeTicks(double low, double high, int most)
{
    if (!(low > 0 && low <= high) || !std::isfinite(high) || most < 1)
        return {};
    // The slack keeps a bound that is itself a power of ten when its logarithm rounds to the wrong
    // side.
    const int from = static_cast<int>(std::ceil(std::log10(low) - 1e-9));
    const int to = static_cast<int>(std::floor(std::log10(high) + 1e-9));
    // The decades divided by `most`, rounded up: -17 to 13 is 31 decades, and with most = 8 every
    // 4th is labelled, -16 to 12. The floor of 1 also keeps the remainders below from dividing by
    // zero when no decade lies inside.
    const int every = std::max(1, (to - from + most) / most);
    std::vector<TAxisTick> ticks;
    // Multiples of `every` stay put as the range moves.
    for (int e = from + ((every - from % every) % every); e <= to; e += every)
        ticks.push_back({PowerOfTen(e), e == 0 ? "1" : "1" + Exponent(e)});
    return ticks;
}

std::vector<TAxisTick> CountTicks(double low, double high, int most, const TFormatSettings& fs)
{
    low = std::max(low, 1.0);
    if (!(low <= high) || !std::isfinite(high) || most < 1)
        return {};
    // Rounded down, as a decade that starts below `low` may still hold a tick: from 3 upwards, 1
    // and 2 are dropped later but 5 stays.
    const int from = static_cast<int>(std::floor(std::log10(low)));
    const int to = static_cast<int>(std::floor(std::log10(high) + 1e-9));
    // 30 to 400 spans exponents 1 to 2, so it is labelled 50, 100, 200 and not 100 alone.
    const bool between = to - from < 2;
    const int every = std::max(1, (to - from + most) / most);
    std::vector<TAxisTick> ticks;
    for (int e = from; e <= to; ++e) {
        if (e % every != 0)
            continue;
        for (const long long m : {1, 2, 5}) {
            if (m > 1 && !between)
                break;
            // Built in whole numbers, so the label's digits are exact.
            long long value = m;
            for (int i = 0; i < e; ++i)
                value *= 10;
            if (static_cast<double>(value) >= low - 1e-9 && static_cast<double>(value) <= high + 1e-9)
                ticks.push_back({static_cast<double>(value), GroupedIntText(value, fs)});
        }
    }
    return ticks;
}
