// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/series_double.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "calc/helper_threads.h"
#include "calc/series_shortcuts.h"

namespace {

// The distance from the double s to its nearer neighbour (the least
// subnormal from zero, which has no half in double): one ulp, or half of
// one just below a power of two. From its bits, as the sum asks it of
// every S it forms; nextafter's way where its exponent is that small.
double GapInDouble(double s)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(s) & ~(1ULL << 63);
    const std::uint64_t exponent = bits >> 52, mantissa = bits & ((1ULL << 52) - 1);
    if (exponent <= 53) {
        const double up = std::nextafter(s, INFINITY) - s, down = s - std::nextafter(s, -INFINITY);
        return std::min(up, down);
    }
    const double ulp = std::bit_cast<double>((exponent - 52) << 52);
    return mantissa == 0 ? ulp / 2 : ulp;
}

// Bounds on the magnitudes of a round's terms.
struct TRound {
    double Smallest = INFINITY;  // the least |term|
    double Largest = 0;          // the greatest
};

// A round of terms, from term `from` on, formed into `terms` on the
// workers' helper threads while this thread goes on (adding the round
// before): pow is most of a term's cost, and the terms do not depend on
// each other. Each is the one SeriesTerm gives, wherever it is formed.
// Where no helper is worth starting, this thread forms them at once.
class TFormingRound {
public:
    TFormingRound(float x, long long from, std::span<double> terms, const TWorkers& workers)
        : x_(x), from_(from), terms_(terms)
    {
        constexpr std::size_t kTermsAHelper = 1 << 14;
        const unsigned helpers = std::min<unsigned>(workers.Count, static_cast<unsigned>(terms.size() / kTermsAHelper));
        if (helpers < 2)
            FormChunks();
        else
            lent_.emplace(workers, helpers, [this] { FormChunks(); });
    }
    // Once every term is formed.
    TRound Bounds()
    {
        lent_.reset();
        return bounds_;
    }

private:
    void FormChunks()
    {
        constexpr std::size_t kChunk = 1 << 12;
        TRound mine;
        for (std::size_t at; (at = next_.fetch_add(kChunk)) < terms_.size();)
            for (std::size_t i = at; i < std::min(at + kChunk, terms_.size()); ++i) {
                terms_[i] = SeriesTerm(x_, from_ + static_cast<long long>(i));
                mine.Smallest = std::min(mine.Smallest, std::fabs(terms_[i]));
                mine.Largest = std::max(mine.Largest, std::fabs(terms_[i]));
            }
        const std::lock_guard lock(mutex_);
        bounds_.Smallest = std::min(bounds_.Smallest, mine.Smallest);
        bounds_.Largest = std::max(bounds_.Largest, mine.Largest);
    }

    const float x_;
    const long long from_;
    const std::span<double> terms_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    TRound bounds_;
    std::optional<THelperThreads> lent_;  // last: its threads are joined before the rest goes
};

// A bound on |S| within the round: |S| and all the round's terms at their
// largest (the rounding of that bound is far below the margins it is used
// with).
double LargestPartialSum(double S, const TRound& round, std::size_t terms)
{
    return std::fabs(S) + round.Largest * static_cast<double>(terms);
}

// Whether no term of the round can stop the sum: each is at least half
// the largest gap S can have within the round, with one gap to spare.
bool NoneStops(double largestSum, const TRound& round)
{
    return std::isfinite(largestSum) && round.Smallest >= 2 * GapInDouble(largestSum);
}

// Adds a round's terms, from term `from`, to `sum`, in order; whether the
// sum ended in them. Where no term may stop it and every partial sum is
// finite, the loop asks nothing but whether S changed. The sum's fields
// are kept in locals as it runs: the terms might otherwise alias them,
// and the sum wait on memory at every term.
bool AddRound(std::span<const double> terms, long long from, bool mayStop, bool finite, TDoubleSum& sum)
{
    double S = sum.S;
    long long lastChange = sum.LastChange, k = from;
    bool final = false;
    const auto keep = [&] {
        sum.S = S;
        sum.LastChange = lastChange;
        sum.Formed = k - 1;
        sum.Final = final;
        return final;
    };
    if (!mayStop && finite) {  // the plain loop: nothing can end the sum in this round
        for (const double term : terms) {
            const double next = term + S;
            lastChange = std::bit_cast<std::uint64_t>(next) != std::bit_cast<std::uint64_t>(S) ? k : lastChange;
            S = next;
            ++k;
        }
        return keep();
    }
    for (const double term : terms) {
        // Ties go to even: a term of exactly half the gap may move S, a
        // smaller one never; and every later one is smaller still, the
        // real terms falling by a factor (1 + 1/k) at least, far more
        // than pow's and the division's few ulps.
        if (mayStop && 2 * std::fabs(term) < GapInDouble(S) && std::isfinite(S)) {
            final = true;
            break;
        }
        const double next = term + S;
        if (std::bit_cast<std::uint64_t>(next) != std::bit_cast<std::uint64_t>(S))
            lastChange = k;
        S = next;
        ++k;
        if (std::isnan(next)) {  // ∞ − ∞, once the terms overflow: NaN from here on
            final = true;
            break;
        }
    }
    return keep();
}

}  // namespace

TDoubleSum SumInDouble(float x, int n, long long termsAtMost, const std::function<void()>* tick,
                       const TWorkers& workers)
{
    TDoubleSum out;
    const bool shrinking = std::fabs(x) <= 1;
    const long long last = std::min<long long>(std::max(n, 0), termsAtMost);
    // The terms a round at a time, each round twice the last up to a
    // million or so: a sum that stops early forms few terms it never adds.
    // The next round is formed while this one is added.
    constexpr long long kFirstRound = 1 << 10, kLargestRound = 1 << 20;
    const auto size = [&](long long from, long long round) {
        return static_cast<std::size_t>(std::max(0LL, std::min(round, last - from + 1)));
    };
    std::vector<double> terms(size(1, kFirstRound)), nextTerms;
    TRound bounds = TFormingRound(x, 1, terms, workers).Bounds();
    for (long long from = 1, round = kFirstRound; from <= last;) {
        const long long nextFrom = from + round, nextRound = std::min(2 * round, kLargestRound);
        nextTerms.resize(size(nextFrom, nextRound));
        TFormingRound forming(x, nextFrom, nextTerms, workers);
        // Most rounds of a long sum are far from its stop, and need not
        // ask each of their terms whether it is below half the gap.
        const double largestSum = LargestPartialSum(out.S, bounds, terms.size());
        const bool mayStop = shrinking && !NoneStops(largestSum, bounds);
        // Every partial sum of the round finite, so none is NaN.
        const bool finite = largestSum < std::numeric_limits<double>::max();
        if (AddRound(terms, from, mayStop, finite, out))
            return out;
        if (tick != nullptr)
            (*tick)();
        bounds = forming.Bounds();
        std::swap(terms, nextTerms);
        from = nextFrom, round = nextRound;
    }
    out.Final = out.Formed == std::max(n, 0);
    return out;
}

std::vector<double> DoublePartialSums(float x, const std::vector<long long>& ks)
{
    std::vector<double> sums;
    double S = 0;
    long long k = 0;
    for (const long long at : ks) {
        while (k < at)
            ++k, S = SeriesTerm(x, k) + S;
        sums.push_back(S);
    }
    return sums;
}
