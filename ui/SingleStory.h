// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calc/FormatSettings.h"
#include "calc/series_exact.h"
#include "calc/stop_derivation.h"
#include "calc/sum_explained.h"

// The story of one row's single sum, as the explanation tells it and a
// write-up hands it in: the terms that matter, where the stop had to come
// and the table's gap split exactly. Some milliseconds for |x| ≤ 1 at any
// n; up to a second for |x| > 1 at the largest.
struct TSingleStory {
    float X = 0, Y = 0, S = 0;  // the row as the table formed it
    int N = 0;
    std::shared_ptr<const TSumExplained> Why;
    TStopDerivation Stop;
    TGapSplit Exact;
};

// `tick` is called now and then while the terms are formed (a worker's
// chance to give up); none where nothing waits on it.
TSingleStory TellSingle(float x, int n, float Y, float S, const std::function<void()>* tick = nullptr);

// Where the loop had to stop, derived from the formula of the term.
std::string StopText(const TSingleStory& story, const TFormatSettings& fs);
// The table's gap in its three parts.
std::string BudgetText(const TSingleStory& story, const TFormatSettings& fs);
