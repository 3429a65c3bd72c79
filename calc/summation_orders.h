// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// A row's n terms, formed as the table forms them, summed in single
// precision in other ways than the lab's loop: what the order of the
// additions costs, and what a better order or a compensation wins back.
// Each is its textbook loop; none of them is the lab's table.
//  - backward: S = single(a_k + S) for k = n down to 1, the smallest terms
//    first, so that they add up before they meet the large ones;
//  - Kahan: forward, with the rounding of each addition kept in c and
//    taken off the next term: y = single(a_k − c), t = single(S + y),
//    c = single(single(t − S) − y), S = t;
//  - pairwise: the sum of terms lo..hi is single(sum(lo..mid) + sum(mid + 1..hi)),
//    mid = lo + (hi − lo)/2, a term alone single(a_k).
struct TOtherSums {
    float Backward = 0;
    float Kahan = 0;
    float Pairwise = 0;
    long long KahanLastChange = 0;  // the last k that changed Kahan's S; 0 if none did
};

// Called every 2^20 terms or so with the terms summed so far, of the 3n
// the three ways sum; what it throws stops the sums. At the largest n they
// take some 45 s on one core.
using TSummedTick = std::function<void(long long summed)>;
TOtherSums SumOtherWays(float x, int n, const TSummedTick* tick = nullptr);
