// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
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
// terms shrink and alternate: a few thousand terms are formed one by one,
// and past them the sum is Y less its tail, which a few dozen terms of an
// accelerated sum give to any precision. Where |x| > 1 the terms grow, and
// at most `termsAtMost` are formed: a sum that needs more is not told.
inline constexpr long long kExactTermsAtMost = 1 << 20;
TExactValue ExactSum(float x, long long n, long long termsAtMost = kExactTermsAtMost);

// The exact partial sums S_k at each k of `ks` (increasing), from one
// running sum: each the nearest double for certain, or within its bound.
std::vector<TExactValue> ExactPartialSums(float x, const std::vector<long long>& ks);

// The table's gap Y_single − S_single of a row in three signed parts that
// add up to it exactly (each told to the double):
//   Y_single − Y   Y's own rounding to single,
//   Y − S(n)       the truncation: what stopping at n terms costs,
//   S(n) − S_single the rounding of the sum: what forming every term and
//                  sum in single costs,
// Y and S(n) exact. A part's size is its distance.
struct TGapSplit {
    TExactValue Y, Sum;  // the exact Y(x) and S(x) with n terms
    TExactValue YRounding;
    TExactValue Truncation;
    TExactValue Rounding;
};
TGapSplit SplitGap(float x, int n, float singleY, float singleS, long long termsAtMost = kExactTermsAtMost);

// Of sums s of the row formed other ways: S(n) − s and Y − s, S(n) and Y
// exact, each told to the double.
struct TDistances {
    TExactValue FromSum, FromY;
};
std::vector<TDistances> DistancesFromExact(float x, int n, const std::vector<double>& sums);

// How far the single partial sums `sums` at each k of `ks` (increasing)
// lie from the exact ones, and those from Y: the rounding the single sum
// has gathered by k, |S(k) − S_exact(k)|, against the truncation at k,
// |Y − S_exact(k)|. Where |x| > 1, a k past kExactTermsAtMost is not
// formed (its bounds are infinite).
struct TPartialSplit {
    TExactValue Rounding, Truncation;
};
std::vector<TPartialSplit> SplitPartialSums(float x, const std::vector<long long>& ks, const std::vector<float>& sums);

// |v|, within v's bound.
inline TExactValue Size(const TExactValue& v)
{
    return {std::fabs(v.Value), v.Error};
}

// How far x has drifted from the a + steps·h it stands for, a, h and x
// taken at their exact values: each of the steps that formed x was an
// addition rounded to single.
TExactValue DriftFromSteps(float x, float a, float h, long long steps);
// The single nearest a + steps·h: the x a row would have, had no step rounded.
float NearestSingleOfSteps(float a, float h, long long steps);
