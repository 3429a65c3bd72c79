// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/FormatSettings.h"
#include "calc/series_convergence.h"
#include "calc/series_exact.h"
#include "calc/sum_explained.h"
#include "ui/PlotAxes.h"

// One row's partial sums: |Y(x) − S(k)| against k, both on logarithmic
// axes, beside the size of each term and half the gap from S(k) to the
// next single, the rounding a term must beat to move S. n is marked; exact
// zeros and sums that are not finite are marked apart; so are the k from
// which the sum no longer changes and the k from which every term is below
// the half gap. The caption says what the sums do and why they stop; the
// description adds the first and the last gap.
struct TConvergencePlot {
    TCaptionedPicture Sums;
    std::string Description;
};

TConvergencePlot PlotConvergence(const std::shared_ptr<const TConvergence>& sums, const TSumExplained& why, float x,
                                 int n, const TFormatSettings& fs);

// The same row's gap at each sampled k split in two: the rounding the
// single sum has gathered, |S(k) − S_exact(k)|, against the truncation,
// |Y − S_exact(k)|, both exact to the double (`split`, one for each
// point); the k from which the rounding is the larger at every sampled k
// on is marked and said.
TCaptionedPicture PlotConvergenceSplit(const std::shared_ptr<const TConvergence>& sums,
                                       const std::shared_ptr<const std::vector<TPartialSplit>>& split, float x, int n,
                                       const TFormatSettings& fs);

// That k: the first sampled k from which the rounding exceeds the
// truncation at every later sampled k, both settled; 0 where the last does
// not.
long long RoundingOvertakesFrom(const TConvergence& sums, const std::vector<TPartialSplit>& split);
