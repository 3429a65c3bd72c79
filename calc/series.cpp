// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/series.h"

#include <cmath>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series_shortcuts.h"
#include "calc/x_steps.h"

double EvaluateYInDouble(float x)
{
    // x is widened before any arithmetic, so squaring even the largest float stays finite. For x =
    // 1 the result is 0.7854 - 0.3466 = 0.4388.
    const double t = std::atan(static_cast<double>(x)) * x;
    const double q = std::pow(static_cast<double>(x), 2.0) + 1;
    return t - std::log(std::sqrt(q));
}

float EvaluateY(float x)
{
    return static_cast<float>(EvaluateYInDouble(x));
}

float EvaluateS(float x, int n)
{
    TermBudget terms(TermBudget::kNoLimit, n);
    return SeriesSum(x, n, terms);
}

int CountRows(float a, float b, float h, const TFormatSettings& fs)
{
    return StepX(a, b, h, fs).Rows();
}

void TabulateRows(float a, float b, float h, int n, const TRowConsumer& consume, const TFormatSettings& fs)
{
    TabulateRows(a, b, h, n, consume, fs, TermBudget::kNoLimit);
}

void TabulateRows(float a, float b, float h, int n, const TRowConsumer& consume, const TFormatSettings& fs,
                  long long termBudget)
{
    // The count is dropped; the call puts the bounds through StepX before the first row reaches
    // consume.
    CountRows(a, b, h, fs);
    TermBudget budget(termBudget, n);
    // Summed in double, so the bound isn't rounded to float. With b = 1 and h = 0.25 the limit is
    // 1.25: x = 1 still gets a row, x = 1.25 does not.
    const double limit = static_cast<double>(b) + h;
    for (float x = a; limit > x; x = NextX(x, h)) {
        const float Y = EvaluateY(x);
        const float S = SeriesSum(x, n, budget);
        consume(TTableRow{x, Y, S});
    }
}

std::array<std::string, kTableColumns> TabRowTexts(const TTableRow& row, const TFormatSettings& fs)
{
    const std::array<double, kTableColumns> values = ColumnValues(row);
    std::array<std::string, kTableColumns> texts;
    for (std::size_t col = 0; col < texts.size(); ++col)
        texts[col] = ColumnText(col, values[col], fs);
    return texts;
}

std::string ColumnText(std::size_t col, double value, const TFormatSettings& fs)
{
    // col isn't checked here, so it must be a valid index into kTabColumnFormats.
    const TColumnFormat format = kTabColumnFormats[col];
    return FloatToStrF(value, format.Precision, format.Digits, fs);
}
