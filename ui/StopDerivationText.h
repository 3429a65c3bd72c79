// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/FormatSettings.h"
#include "calc/stop_derivation.h"

// What the loop did, beside the derivation of where it had to stop.
struct TStopFacts {
    TPrecision Precision = TPrecision::Single;  // that the sum is kept in
    double S = 0;                 // the sum as the loop ends with it
    int N = 0;                    // the table's n
    long long LastChange = 0;     // the loop's last change of S; 0 where none changed it
    long long SmallestTermK = 0;  // |x| > 1: where the terms stop shrinking; else 0
};

// The derivation in sentences a student can repeat at the board: where S
// lies, the gap there and its half, the first term below that half, and at
// |x| = 1 the inequality solved for k.
std::string StopDerivationText(float x, const TStopDerivation& why, const TStopFacts& facts, const TFormatSettings& fs);
