// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SingleStory.h"

#include "calc/series_convergence.h"
#include "ui/ErrorBudgetText.h"
#include "ui/StopDerivationText.h"

// Gathers once what is told of a row's single sum, for two texts to be written from. The order in
// TellSingle matters: ExplainSum reads the sums Converge formed, and DeriveStop needs the smallest
// term's index from that explanation. StopText and BudgetText then only read the finished story.
TSingleStory TellSingle(float x, int n, float Y, float S, const std::function<void()>* tick)
{
    const TConvergence sums = Converge(x, n, TermBudget::kNoLimit, 300, tick);
    auto why = std::make_shared<const TSumExplained>(ExplainSum(x, n, sums));
    const TStopDerivation stop = DeriveStop(x, S, TPrecision::Single, why->SmallestTermK);
    return {x, Y, S, n, why, stop, SplitGap(x, n, Y, S)};
}

std::string StopText(const TSingleStory& story, const TFormatSettings& fs)
{
    return StopDerivationText(story.X, story.Stop,
                              {TPrecision::Single, story.S, story.N, story.Why->LastChange, story.Why->SmallestTermK},
                              fs);
}

std::string BudgetText(const TSingleStory& story, const TFormatSettings& fs)
{
    return ErrorBudgetText(story.Y, story.S, story.Exact, fs);
}
