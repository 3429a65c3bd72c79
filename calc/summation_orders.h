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

// Some 0,3 s of terms on one core at most.
inline constexpr long long kOtherSumsTermsAtMost = 10'000'000;

// For 0 ≤ n ≤ kOtherSumsTermsAtMost; `tick` is called every 2^20 terms or
// so, and what it throws stops the sums.
TOtherSums SumOtherWays(float x, int n, const std::function<void()>* tick = nullptr);
