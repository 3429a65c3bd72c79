// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ExactValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "calc/numtext.h"
#include "toolkit/Translations.h"

namespace {

// A bound in two digits, rounded up: "2,3E-13".
std::string BoundText(double bound, const TFormatSettings& fs)
{
    const double unit = std::pow(10.0, std::floor(std::log10(bound)) - 1);
    return SignificantText(std::ceil(bound / unit) * unit, 2, fs);
}

// How far the value's text to `digits` significant digits lies from it,
// rounded up: the bound shown must hold for the text, not only the value.
double ShownRounding(double value, int digits)
{
    const std::string text = SignificantText(value, digits, TFormatSettings{"."});
    double shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return std::nextafter(std::fabs(shown - value), INFINITY) + std::fabs(shown) * 0x1p-52;
}

}  // namespace

// What an exact value is, as a double: "= " its shortest text, where it is
// certain; else its digits down to its bound's, and the bound; or 0 and
// the bound, where that is larger than the value.
std::string ExactValueText(const TExactValue& v, const TFormatSettings& fs)
{
    if (v.Certain())
        return "= " + ShortestDoubleText(v.Value, fs);
    if (std::isinf(v.Error))
        return Translated(USER_TEXT("TForm4", "не вычислено")).toStdString();
    if (v.Error >= std::fabs(v.Value))
        return "= 0 ± " + BoundText(std::fabs(v.Value) + v.Error, fs);
    const int digits = static_cast<int>(std::floor(std::log10(std::fabs(v.Value))) - std::floor(std::log10(v.Error))) + 1;
    return "= " + SignificantText(v.Value, digits, fs) + " ± " + BoundText(v.Error + ShownRounding(v.Value, digits), fs);
}

// The same in a grid's cell, without the "= ".
std::string ExactCellText(const TExactValue& v, const TFormatSettings& fs)
{
    const std::string text = ExactValueText(v, fs);
    return text.rfind("= ", 0) == 0 ? text.substr(2) : text;
}
