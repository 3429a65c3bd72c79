// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "calc/series.h"
#include "calc/series_shortcuts.h"

// How one row's sum approaches Y(x): the partial sums S_k of the table's
// series, formed exactly as the table forms S (single after every
// addition, with the same proven shortcuts), sampled on a log scale of k so
// that any n is answered as fast as the table answers it.
struct TConvergence {
    struct Point {
        long long K;
        float S;     // S_k
        double Gap;  // |Y - S_k| from the two singles
    };
    enum class TEnd {
        LastTerm,   // all n terms were added
        Final,      // from EndK on the single sum no longer changes (proved, as the table proves it)
        NotFinite,  // S_EndK is the first S that is not finite: the series diverges
        Budget,     // the caller's term budget ran out at EndK: the picture goes no further
    };

    float Y = 0;
    std::vector<Point> Points;  // increasing k; the last is at EndK (or n when the sum is final)
    TEnd End = TEnd::LastTerm;
    long long EndK = 0;
    // Where the sum reached its final value (LastTerm and Final): the first
    // k from which every S_k equals S_n, the k of the last change (1 where
    // no term changed S). SettledK = n: S still changed at the last term.
    long long SettledK = 0;

    // The sum reached its final value (LastTerm or Final): SettledK holds.
    bool Settled() const { return End == TEnd::LastTerm || End == TEnd::Final; }
};

// Where the series converges to Y(x): for |x| < 1, and at |x| = 1 slowly
// (its terms shrink like 1/(4k²)); for |x| > 1 its terms grow without bound.
enum class TSeriesRegion { Converges, ConvergesSlowly, Diverges };
TSeriesRegion SeriesRegion(float x);

// About `perDecade` points for each power of ten of k, every k below; at
// most `budget` terms. `tick` is called every million terms or so: what it
// throws stops the sum and is thrown on.
TConvergence Converge(float x, int n, long long budget = TermBudget::kNoLimit, int perDecade = 300,
                      const std::function<void()>* tick = nullptr);
