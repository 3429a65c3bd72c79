// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "calc/workers.h"

// The lab's loop with its sum kept in double instead of single: each term
// formed as the table forms it, S = double(term + S). Beside the single
// sum and the exact one it shows what the precision of S alone costs.
struct TDoubleSum {
    double S = 0;
    long long Formed = 0;  // the terms added one by one
    // The k of the last change of S among them; 0 if none changed it.
    long long LastChange = 0;
    // Whether S is S(n): all n terms added, or the rest proven not to move
    // it (|x| ≤ 1 and a term below half the gap from S to the nearer
    // double: every later term is smaller; or S is NaN, which stays).
    bool Final = false;
};

// At most `termsAtMost` terms one by one (x = 1 needs some 10^8 before its
// terms fall below the rounding of S), formed on up to `workers` and added
// in order; `tick` is called every million terms or so, and what it throws
// stops the sum.
inline constexpr long long kDoubleTermsAtMost = 1LL << 27;
TDoubleSum SumInDouble(float x, int n, long long termsAtMost = kDoubleTermsAtMost,
                       const std::function<void()>* tick = nullptr, const TWorkers& workers = {});

// The sums of that loop at each k of `ks` (increasing), one by one.
std::vector<double> DoublePartialSums(float x, const std::vector<long long>& ks);
