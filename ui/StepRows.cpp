// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StepRows.h"

#include <algorithm>

#include "calc/numtext.h"
#include "calc/series_double.h"
#include "toolkit/Translations.h"
#include "ui/ExactValueText.h"

// Turns the explained steps of a sum into the texts of a table, one row for each step. StepSums
// collects the steps' k in their own order and forms the double and the exact sums for them, so
// that one row index serves the steps and both lists of sums in Text. The column numbers in Text
// follow the order of Header, and the two have to change together.
TStepSums StepSums(float x, const TSumExplained& why)
{
    std::vector<long long> ks;
    for (const TSumStep& step : why.Steps)
        ks.push_back(step.K);
    return {DoublePartialSums(x, ks), ExactPartialSums(x, ks)};
}

std::vector<QString> TStepRows::Header()
{
    return {QStringLiteral("k"),
            Translated(USER_TEXT("TForm4", "слагаемое k")),
            QStringLiteral("S(k − 1)"),
            QStringLiteral("S(k)"),
            Translated(USER_TEXT("TForm4", "½ зазора S(k − 1)")),
            Translated(USER_TEXT("TForm4", "меняет S")),
            Translated(USER_TEXT("TForm4", "S(k) в двойной")),
            Translated(USER_TEXT("TForm4", "S(k) точно"))};
}

std::string TStepRows::Text(int col, int row) const
{
    const TSumStep& step = why_->Steps[static_cast<std::size_t>(row)];
    switch (col) {
    case 0:
        return IntToStr(step.K);
    case 1:
        return ShortestDoubleText(step.Term, fs_);
    case 2:
        return ShortestFloatText(step.Before, fs_);
    case 3:
        return ShortestFloatText(step.After, fs_);
    case 4:
        return ShortestDoubleText(step.HalfGap, fs_);
    case 5:
        return Translated(step.Changed() ? USER_TEXT("TForm4", "да") : USER_TEXT("TForm4", "нет")).toStdString();
    case 6:
        // The last two columns show "…" while there are no sums; the others need only the step.
        return sums_ != nullptr ? ShortestDoubleText(sums_->Double[static_cast<std::size_t>(row)], fs_) : "…";
    default:
        return sums_ != nullptr ? ExactCellText(sums_->Exact[static_cast<std::size_t>(row)], fs_) : "…";
    }
}

std::vector<std::string> TStepRows::WidestTexts(int col) const
{
    std::vector<std::string> texts;
    const int rows = Count();
    // With 1000 rows the stride is 15; below 64 rows the division gives 0, and the maximum keeps
    // the loop moving.
    for (int row = 0; row < rows; row += std::max(1, rows / 64))  // a sample: the texts are of a few widths
        texts.push_back(Text(col, row));
    // The stride can miss the last row: of 1000 it ends at row 990, so row 999 is added here.
    if (rows > 0)
        texts.push_back(Text(col, rows - 1));
    return texts;
}
