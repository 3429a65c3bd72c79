// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ErrorBudgetText.h"

#include <cmath>

#include "calc/numtext.h"
#include "toolkit/Translations.h"
#include "ui/ExactValueText.h"

namespace {

// Parts of both signs, each known to be so: the total is smaller than they are.
bool Cancel(const TGapSplit& split)
{
    // Parts whose sign is in doubt don't count: 3E-9 ± 1E-9 is surely positive, while 1E-13 ±
    // 2E-13 could lie on either side of 0.
    bool positive = false, negative = false;
    for (const TExactValue* part : {&split.YRounding, &split.Truncation, &split.Rounding})
        if (std::fabs(part->Value) > part->Error) {
            positive = positive || part->Value > 0;
            negative = negative || part->Value < 0;
        }
    return positive && negative;
}

}  // namespace

std::string ErrorBudgetText(float singleY, float singleS, const TGapSplit& split, const TFormatSettings& fs)
{
    // Both singles widen to double without loss; a subtraction in single could itself round when
    // the two are far apart in size.
    const double gap = static_cast<double>(singleY) - static_cast<double>(singleS);  // in double, as the table's |Y − S|
    std::string text = Said({USER_TEXT("TForm4",
                                       "Погрешность таблицы Y(x) − S(x) = %1 складывается из трёх частей: "
                                       "округление Y до одинарной точности Y(x) − Y_точно %2; усечение "
                                       "Y_точно − S_точно(n) %3 — цена остановки на n слагаемых; "
                                       "округление суммы S_точно(n) − S(x) %4 — цена одинарной точности."),
                             {ShortestDoubleText(gap, fs), ExactValueText(split.YRounding, fs),
                              ExactValueText(split.Truncation, fs), ExactValueText(split.Rounding, fs)}});
    // Without two parts of surely opposite sign nothing is claimed about cancelling, and the split
    // stands alone.
    if (!Cancel(split))
        return text;
    // Equal singles give exactly 0 here, so the sentence may say Y(x) = S(x) outright.
    if (gap == 0)
        return text + " " +
               Said({USER_TEXT("TForm4", "Части гасят друг друга: Y(x) = S(x), хотя не все части равны 0.")});
    // With parts of +3E-8, −1E-8 and 0 this is 4E-8, against a gap of 2E-8: the difference is what
    // cancelled.
    const double parts =
        std::fabs(split.YRounding.Value) + std::fabs(split.Truncation.Value) + std::fabs(split.Rounding.Value);
    return text + " " +
           Said({USER_TEXT("TForm4",
                           "Части разных знаков частично гасят друг друга: |Y(x) − S(x)| = %1 "
                           "меньше суммы их модулей, %2."),
                 {ShortestDoubleText(std::fabs(gap), fs), SignificantText(parts, 3, fs)}});
}
