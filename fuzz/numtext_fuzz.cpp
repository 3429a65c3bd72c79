// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading and writing on any bytes: a text is either a number or the
// conversion Exception, never anything else; every number read and written
// back with FloatToStrF reads again to within the format's rounding; and
// the other decimal separator is refused.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/Exception.h"
#include "calc/numtext.h"

namespace {

const TFormatSettings kComma{","};
const TFormatSettings kPoint{"."};

// Checks one text in one locale; returns whether it was a number.
bool CheckReading(const std::string& text, const TFormatSettings& fs)
{
    double value = 0;
    try {
        value = StrToFloat(text, fs);
    } catch (const Exception&) {
        return false;
    }
    const auto single = static_cast<float>(value);
    if (std::isnan(value) || std::isinf(single))
        std::abort();  // read as a number that is none
    // Written back at 8 significant digits, the text reads to a value within
    // half a unit of its last place (exactly half for a tie such as
    // 2114,71875), give or take the rounding of reading it as a double.
    const std::string written = FloatToStrF(single, 8, 6, fs);
    if (written.find('E') == std::string::npos) {
        const double again = StrToFloat(written, fs);
        const double place = std::fabs(single) >= 100 ? std::pow(10.0, std::floor(std::log10(std::fabs(single))) - 7) : 1e-6;
        if (std::fabs(again - single) > place / 2 + std::fabs(again) * 1e-15)
            std::abort();
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool comma = CheckReading(text, kComma);
    const bool point = CheckReading(text, kPoint);
    // A text with a separator reads in at most one of the two locales.
    if (comma && point && text.find(',') != std::string::npos && text.find('.') != std::string::npos)
        std::abort();
    if (comma && text.find('.') != std::string::npos)
        std::abort();
    try {
        const int n = StrToInt(text);
        if (StrToInt(IntToStr(n)) != n)
            std::abort();
    } catch (const Exception&) {
    }
    return 0;
}
