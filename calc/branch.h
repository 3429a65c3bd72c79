// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/FormatSettings.h"

// Task 1: picks a branch from |f| against 5·|Q| and 7.5·|Q| and evaluates
// that branch's logarithm. Inputs are singles, widened to double unchanged;
// all arithmetic is in double and `rez` is rounded to single once.

// 1 when |f| < 5|Q|; 2 when 5|Q| < |f| <= 7.5|Q|; 0 otherwise (no value).
int SelectBranch(float f, float Q);

// rez for branch 1, ln|2f - 3e²Q|, or branch 2, ln|2f² - 3Q|.
// Branch 2 with 2f² = 3Q gives ln 0, that is -∞.
float ComputeRez(int branch, float f, float Q);

// The branch number as the window shows it.
std::string BranchText(int branch);

// "Нет значения!" for branch 0, otherwise rez with 8 digits of precision
// and 4 after the separator.
TMessage AnswerText(int branch, float rez, const TFormatSettings& fs);
