// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "calc/FormatSettings.h"
#include "calc/series_convergence.h"
#include "ui/PlotAxes.h"

// One row's partial sums: |Y(x) − S(k)| against k, both on logarithmic
// axes, n marked, exact zeros and sums that are not finite marked apart,
// the k from which the sum no longer changes marked; the caption says what
// the sums do, and the description adds the first and the last gap.
struct TConvergencePlot {
    TCaptionedPicture Sums;
    std::string Description;
};

TConvergencePlot PlotConvergence(const std::shared_ptr<const TConvergence>& sums, float x, int n,
                                 const TFormatSettings& fs);
