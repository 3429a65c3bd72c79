// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// The reference a single-precision table is measured against: Y(x) and the
// partial sums of its series for the exact value of the single x, formed
// with MPFR as precisely as it takes to know the double nearest each, and
// the gap of the lab's table split in two: what stopping at n terms costs
// (truncation) and what forming every term and sum in single costs
// (rounding).

// A real value told as a double: the nearest double to it, for certain;
// or, where that could not be settled within the work allowed, a double
// within Error of it.
struct TExactValue {
    double Value = 0;
    double Error = 0;  // 0: Value is the real value correctly rounded
    bool Certain() const { return Error == 0; }
};

// Y(x) = x·arctg(x) − ln(√(1 + x²)).
TExactValue ExactY(float x);

// Σ (−1)^(k+1)·x^(2k) / (2k·(2k − 1)) for k = 1..n. Where |x| ≤ 1 the
// terms shrink and alternate, so that the sum past any k lies within the
// next term: the sum stops once that tail no longer matters. At most
// `termsAtMost` terms are formed; a sum that needs more is told within
// its tail (|x| = 1 and n past some 10^7).
inline constexpr long long kExactTermsAtMost = 1 << 20;
TExactValue ExactSum(float x, long long n, long long termsAtMost = kExactTermsAtMost);

// The exact partial sums S_k at each k of `ks` (increasing), from one
// running sum: each the nearest double for certain, or within its bound.
std::vector<TExactValue> ExactPartialSums(float x, const std::vector<long long>& ks);

// The gap |Y(x) − S(x)| of a row split in two, each part exact to the
// double: truncation |Y − S_exact(n)|, rounding |S_single − S_exact(n)|.
struct TGapSplit {
    TExactValue Y, Sum;  // the exact Y(x) and S(x) with n terms
    TExactValue Truncation;
    TExactValue Rounding;
};
TGapSplit SplitGap(float x, int n, float singleS, long long termsAtMost = kExactTermsAtMost);

// How far x has drifted from the a + steps·h it stands for, a, h and x
// taken at their exact values: each of the steps that formed x was an
// addition rounded to single.
TExactValue DriftFromSteps(float x, float a, float h, long long steps);
// The single nearest a + steps·h: the x a row would have, had no step rounded.
float NearestSingleOfSteps(float a, float h, long long steps);
