// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "calc/series_convergence.h"

// Why one row's single sum stops changing where it does: the terms the loop
// adds, each formed and added exactly as the table does it, against the
// rounding of the sum it is added to. S_k = single(double(term_k + S_(k-1))),
// so a term smaller than half the gap from S_(k-1) to its nearer single
// neighbour leaves S where it was: it is lost.
struct TSumStep {
    long long K;
    double Term;     // as the loop forms it
    float Before;    // S_(k-1)
    float After;     // S_k
    double HalfGap;  // half the gap from S_(k-1) to its nearer single neighbour
    bool Changed() const;  // S_k is not S_(k-1), bit for bit
};

struct TSumExplained {
    // Every k up to kEveryKUpTo, then each k that changed S (at most
    // kChangesListed of them), and the last k formed.
    std::vector<TSumStep> Steps;
    long long Formed = 0;      // the terms formed: k = 1 .. Formed
    long long LastChange = 0;  // among them, the last k that changed S; 0 if none did
    bool ChangesLeftOut = false;  // more k changed S than are listed
    // From this k on every term is below the half gap of S and lost, to n:
    // the terms only shrink while S stays. 0 where the sum changes to the
    // end, or grows.
    long long LostFromK = 0;
    // For |x| > 1, where the terms stop shrinking: the k of the smallest
    // term; 0 for |x| ≤ 1.
    long long SmallestTermK = 0;
    // The first k whose S is not finite, where the sums reach one; else 0.
    long long NotFiniteK = 0;

    static constexpr long long kEveryKUpTo = 300;
    static constexpr std::size_t kChangesListed = 5000;
    // Terms formed one by one at most, some 20 ms; a longer sum is told by
    // its convergence.
    static constexpr long long kFormedAtMost = 1 << 20;
};

// For |x| > 1, where the terms x^(2k) / (2k·(2k - 1)) stop shrinking: the
// k of the smallest, as the loop forms them.
long long SmallestTermK(float x);

// `sums` is the row's convergence at n (Converge): its proof of where the
// sum settles or turns infinite tells how far the terms need forming.
TSumExplained ExplainSum(float x, int n, const TConvergence& sums);
