// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "calc/FormatSettings.h"
#include "calc/table_row.h"

// Task 3: Y(x) = x·arctg(x) - ln(√(1 + x²)) against S(x), the sum of the
// first n terms of its power series Σ (-1)^(k+1)·x^(2k) / (2k·(2k - 1)),
// tabulated for x = a, a + h, ... while x < b + h.

using TRowConsumer = std::function<void(const TTableRow&)>;

float EvaluateY(float x);
// The same before its last rounding to single: Y as the loop forms it in double.
double EvaluateYInDouble(float x);

// The sum, every term it needs.
float EvaluateS(float x, int n);

// Hands every row to `consume` as soon as it is complete. Inputs whose loop
// would never end or that ask for more than kMaxRows rows (x_steps.h) are refused with
// an Exception before the first row. The settings write the numbers in the
// refusals' messages.
void TabulateRows(float a, float b, float h, int n, const TRowConsumer& consume,
                  const TFormatSettings& fs);
// The same with a term budget of the caller's: a fuzzer's, so small that no
// input can run long. A table that needs more terms is refused once it is spent.
void TabulateRows(float a, float b, float h, int n, const TRowConsumer& consume, const TFormatSettings& fs,
                  long long termBudget);

// The number of rows TabulateRows gives, or the Exception it refuses with.
int CountRows(float a, float b, float h, const TFormatSettings& fs);

// How each column writes its numbers: FloatToStrF's precision and digits
// for x, Y(x), S(x) and |Y(x) - S(x)|.
struct TColumnFormat {
    int Precision;
    int Digits;
};
inline constexpr std::array<TColumnFormat, kTableColumns> kTabColumnFormats{{{5, 1}, {8, 6}, {8, 6}, {8, 6}}};

// A value's text in column `col` (0 for x).
std::string ColumnText(std::size_t col, double value, const TFormatSettings& fs);

// The texts of columns x, Y(x), S(x) and |Y(x) - S(x)|.
std::array<std::string, kTableColumns> TabRowTexts(const TTableRow& row, const TFormatSettings& fs);
