// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/series_convergence.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "calc/Exception.h"
#include "calc/series_shortcuts.h"

namespace {

// Keeps S_k at the sampled k as the sum is formed.
class Sampler : public TSumWatcher {
public:
    Sampler(TConvergence& out, int n, int perDecade)
        : out_(out), n_(n), ratio_(std::pow(10.0, 1.0 / std::max(perDecade, 1)))
    {
    }

    bool Added(long long k, float S) override
    {
        Track(k, S);
        reached_ = k;
        reachedS_ = S;
        const bool finite = std::isfinite(S);
        if (k >= next_ || !finite || k == n_)
            Keep(k, S);
        if (!finite)
            End(TConvergence::TEnd::NotFinite, k);
        return finite;
    }

    // Only the sampled k of a run are kept; a run that holds a sum that is
    // not finite goes one by one, to end there.
    std::size_t AddedRun(long long from, std::span<const float> sums) override
    {
        if (!std::all_of(sums.begin(), sums.end(), [](float S) { return std::isfinite(S); }))
            return TSumWatcher::AddedRun(from, sums);
        const long long last = from + static_cast<long long>(sums.size()) - 1;
        for (std::size_t i = 0; i < sums.size(); ++i)
            Track(from + static_cast<long long>(i), sums[i]);
        for (long long k = std::max(from, next_); k <= last; k = next_)
            Keep(k, sums[static_cast<std::size_t>(k - from)]);
        if (last == n_ && (out_.Points.empty() || out_.Points.back().K != n_))
            Keep(n_, sums.back());
        reached_ = last;
        reachedS_ = sums.back();
        return sums.size();
    }

    void Unchanged(long long from, long long to, float S) override
    {
        for (long long k = std::max(from, next_); k <= to; k = next_)
            Keep(k, S);
        reached_ = to;
        reachedS_ = S;
    }

    // The sum no longer changes: every sampled k on to n is kept with it,
    // so that a chart draws them as it draws the others.
    void Final(long long from, float S) override
    {
        Keep(from, S);
        for (long long k = next_; k <= n_; k = next_)
            Keep(k, S);
        if (out_.Points.back().K != n_ && n_ > from)
            Keep(n_, S);
        End(TConvergence::TEnd::Final, from);
    }

    void End(TConvergence::TEnd end, long long k)
    {
        out_.End = end;
        out_.EndK = k;
    }

    // The budget ran out: the picture ends at the last S formed.
    void OutOfBudget()
    {
        if (reached_ > 0 && (out_.Points.empty() || out_.Points.back().K != reached_))
            Keep(reached_, reachedS_);
        End(TConvergence::TEnd::Budget, reached_);
    }

    long long LastChange() const { return std::max(changedAt_, 1LL); }

private:
    // Notes the k at which S last took a new value; S_0 = 0.
    void Track(long long k, float S)
    {
        if (S != lastS_)
            changedAt_ = k, lastS_ = S;
    }

    void Keep(long long k, float S)
    {
        out_.Points.push_back({k, S, Gap(out_.Y, S)});
        next_ = std::max(k + 1, static_cast<long long>(std::ceil(static_cast<double>(k) * ratio_)));
    }

    TConvergence& out_;
    long long n_;
    double ratio_;
    long long next_ = 1;
    long long reached_ = 0;
    float reachedS_ = 0;
    float lastS_ = 0;
    long long changedAt_ = 0;
};

}  // namespace

TConvergence Converge(float x, int n, long long budget, int perDecade, const std::function<void()>* tick)
{
    TConvergence result;
    result.Y = EvaluateY(x);
    result.EndK = std::max(n, 0);
    Sampler sampler(result, n, perDecade);
    TermBudget terms(budget, n, nullptr, tick);
    try {
        SeriesSum(x, n, terms, sampler);
    } catch (const Exception&) {  // only the budget raises
        sampler.OutOfBudget();
    }
    if (result.Settled())
        result.SettledK = n > 0 ? sampler.LastChange() : 0;
    return result;
}

TSeriesRegion SeriesRegion(float x)
{
    const float magnitude = std::fabs(x);
    return magnitude < 1 ? TSeriesRegion::Converges
           : magnitude == 1 ? TSeriesRegion::ConvergesSlowly
                            : TSeriesRegion::Diverges;
}
