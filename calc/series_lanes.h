// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>

// The first run of terms of several sums at once, one sum a lane of the
// widest vectors the processor has (chosen when first called): what
// AddRunningTerms (series_running_terms.h) adds from the power x^0 = 1,
// bit for bit, for each x.

// How one sum's first run ended.
struct TFirstRun {
    float S = 0;     // after the terms it added
    int Added = 0;   // terms 1 to Added
    bool Small = false;  // at a term below the shortcuts' margin
};

// The first runs of the sums of xs, none past term `last` (the n of the
// table, or less): runs[i] for xs[i].
void AddFirstRuns(std::span<const float> xs, long long last, std::span<TFirstRun> runs);

class TermBudget;

// S(x) of each x for n terms, as SeriesSum gives them, the first runs in
// lanes and the rest of each sum, where there is one, alone: sums[i] for
// xs[i], every term spent from the budget.
void SeriesSums(std::span<const float> xs, int n, std::span<float> sums, TermBudget& budget);

// How many sums a vector holds on the processor's chosen target.
std::size_t SumLanes();
