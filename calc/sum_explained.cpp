// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/sum_explained.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "calc/series_shortcuts.h"
#include "calc/single_gap.h"

bool TSumStep::Changed() const
{
    return std::bit_cast<std::uint32_t>(After) != std::bit_cast<std::uint32_t>(Before);
}

namespace {

// How far the terms are formed one by one: past the last change of a
// settled sum by one term, the first lost for good; to the first S that is
// not finite; never past n or kFormedAtMost.
long long TermsToForm(int n, const TConvergence& sums)
{
    const long long end = sums.Settled() ? sums.SettledK + 1 : sums.EndK;
    return std::min({static_cast<long long>(std::max(n, 0)), end, TSumExplained::kFormedAtMost});
}

}  // namespace

// Their ratio x²·2k·(2k - 1) / ((2k + 2)·(2k + 1)) rises with k and
// passes 1 once: found on the reals, then checked on the terms as the loop
// forms them.
long long SmallestTermK(float x)
{
    const double x2 = static_cast<double>(x) * x;
    const auto grows = [x2](long long k) {
        const double twoK = 2.0 * static_cast<double>(k);
        return x2 * twoK * (twoK - 1) > (twoK + 2) * (twoK + 1);
    };
    long long low = 1, high = 1;
    while (!grows(high) && high < (1LL << 40))
        high *= 2;
    while (low < high) {
        const long long middle = low + (high - low) / 2;
        if (grows(middle))
            high = middle;
        else
            low = middle + 1;
    }
    const auto size = [x](long long k) { return std::fabs(SeriesTerm(x, k)); };
    while (low > 1 && size(low - 1) <= size(low))
        --low;
    while (size(low + 1) < size(low))
        ++low;
    return low;
}

TSumExplained ExplainSum(float x, int n, const TConvergence& sums)
{
    TSumExplained out;
    out.Formed = TermsToForm(n, sums);
    if (sums.End == TConvergence::TEnd::NotFinite)
        out.NotFiniteK = sums.EndK;
    if (std::fabs(x) > 1)
        out.SmallestTermK = SmallestTermK(x);
    float S = 0;
    std::size_t changes = 0;
    long long lostFrom = 0;  // the first k of the run of lost terms below the half gap that ends the terms formed
    for (long long k = 1; k <= out.Formed; ++k) {
        const double term = SeriesTerm(x, k);
        const TSumStep step{k, term, S, static_cast<float>(term + S), NearerSingleGap(S) / 2};
        const bool changed = step.Changed();
        if (changed)
            out.LastChange = k, ++changes;
        const bool lost = !changed && std::fabs(step.Term) < step.HalfGap;
        lostFrom = lost ? (lostFrom == 0 ? k : lostFrom) : 0;
        const bool listed = k <= TSumExplained::kEveryKUpTo || k == out.Formed ||
                            (changed && changes <= TSumExplained::kChangesListed);
        out.ChangesLeftOut = out.ChangesLeftOut || (changed && changes > TSumExplained::kChangesListed);
        if (listed)
            out.Steps.push_back(step);
        S = step.After;
    }
    // The convergence proves the rest: from its settled k on, S stays, and
    // where |x| ≤ 1 the terms only shrink, below a half gap that stays.
    if (sums.Settled() && std::fabs(x) <= 1 && out.Formed == sums.SettledK + 1)
        out.LostFromK = lostFrom;
    return out;
}
