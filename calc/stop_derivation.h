// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a sum of the series stops changing, from the formula of its term:
// S = round(S + a_k) stays S once |a_k| is below half the gap from S to its
// nearer neighbour in the sum's precision, and for |x| ≤ 1 the terms
// |a_k| = x^(2k)/(2k(2k − 1)) only shrink, so from the first such k on no
// term changes S. The k is found on the exact terms, not on the loop's.
struct TStopDerivation {
    int Binade = 0;             // 2^Binade ≤ |S| < 2^(Binade + 1), where S is not 0
    int GapPower = 0;           // the gap from S to its nearer neighbour: 2^GapPower (from 0, the smallest subnormal)
    long long FirstBelowK = 0;  // the first k with |a_k| < 2^(GapPower − 1); 0 where none is
    double Term = 0;            // |a_K| at that k, to the double
    double TermBefore = 0;      // |a_(K−1)|, where K > 1
};

// For the sum S kept in single or in double precision. The terms are
// searched while they shrink: for |x| ≤ 1 to k = 2^31 − 1, for |x| > 1 up
// to `shrinkingUpTo`.
enum class TPrecision { Single, Double };
TStopDerivation DeriveStop(float x, double S, TPrecision precision, long long shrinkingUpTo);

// |a_k|, to the double.
double TermSize(float x, long long k);
