// SPDX-License-Identifier: GPL-3.0-or-later
//
// Why the sum is the literal loop's, though most terms are not formed
// with pow.
//
// A round forms a term with pow, as the literal loop does, and the 63
// after it from the running power P_k = P_(k-1)·(-x²), divided by
// double(2k)·double(2k - 1), while that power started inside
// (2^-1000, 2^1000) and the terms stay small beside S (a run of others is
// formed with pow throughout, and added with nothing to prove). Such a
// term t is within 73u·|t| of the literal t'
// (u = 2^-53; series_running_terms.h derives it), wherever both are
// normal doubles. The sum then takes D = double(t + S) only where that is
// proven to be double(t' + S): where t + S lies farther than 73u·|t| inside
// D's rounding interval, t' + S does too (double_sum_lanes.cpp tests it
// with 77u, above the roundings of the test itself).
// Any other term is formed with pow and added as the literal loop adds it.
// Where the sum may stop, the running term decides whether it stops only
// where it is not within 2^-40 of the stop's bound; the literal term
// decides otherwise. The bound on a round's terms is widened by as much.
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

#include "calc/double_sum_lanes.h"
#include "calc/helper_threads.h"
#include "calc/series_running_terms.h"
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

// A run: a term formed with pow and the 63 after it.
constexpr std::size_t kRun = running_terms::kRunLength + 1;

// A round's terms, and for each run of them whether it was formed as the
// literal loop forms it, every term with pow.
struct TRoundTerms {
    std::vector<double> Terms;
    std::vector<std::uint8_t> Literal;  // by run

    void Resize(std::size_t terms)
    {
        Terms.resize(terms);
        Literal.resize((terms + kRun - 1) / kRun);
    }
    bool LiteralAt(std::size_t i) const { return Literal[i / kRun] != 0; }
};

// A round of terms, from term `from` on, formed on the workers' helper
// threads while this thread goes on (adding the round before): its chunks
// do not depend on each other. Each term is the one SeriesTerm gives or
// its running form, wherever it is formed. Where no helper is worth
// starting, this thread forms them at once.
class TFormingRound {
public:
    // `sizeOfS`: |S| before the round this thread adds meanwhile.
    TFormingRound(float x, long long from, TRoundTerms& round, double sizeOfS, const TWorkers& workers)
        : x_(x), from_(from), round_(round), sizeOfS_(sizeOfS)
    {
        // This thread adds the round before: the others form this one.
        constexpr std::size_t kTermsAHelper = 1 << 14;
        const unsigned helpers = std::min<unsigned>(workers.Count == 0 ? 0 : workers.Count - 1,
                                                    static_cast<unsigned>(round.Terms.size() / kTermsAHelper));
        if (helpers == 0)
            FormChunks();
        else
            lent_.emplace(workers, helpers, [this] { FormChunks(); });
    }
    // Once every term is formed: a bound on their magnitudes.
    double Largest()
    {
        lent_.reset();
        return largest_;
    }

private:
    void FormChunks()
    {
        constexpr std::size_t kChunk = 64 * kRun;  // whole runs
        double largest = 0;
        const std::size_t size = round_.Terms.size();
        for (std::size_t at; (at = next_.fetch_add(kChunk)) < size;)
            largest = std::max(largest, FormTerms(at, std::min(at + kChunk, size)));
        const std::lock_guard lock(mutex_);
        largest_ = std::max(largest_, largest * (1 + 0x1p-40));  // the running terms are within 73u
    }

    // The runs from `begin` to `end`; their largest magnitude. Each run of
    // running powers is divided into its terms in lanes. A run whose terms
    // reach |S|/1024 is formed with pow instead: the proof of such a term
    // fails at a chance of some 150·|t|/|S|, and where the terms keep pace
    // with S (as they grow, for |x| > 1) it fails for nearly every one,
    // each failure then a pow on the adding thread.
    double FormTerms(std::size_t begin, std::size_t end)
    {
        const std::span<double> terms(round_.Terms);
        const double negativeX2 = -(static_cast<double>(x_) * x_);  // exact
        double largest = 0;
        for (std::size_t i = begin; i < end;) {
            const long long k = from_ + static_cast<long long>(i);
            const double power = SeriesPower(x_, k);
            terms[i] = SeriesTermOfPower(power, k);
            const std::size_t run = std::min(kRun, end - i);
            const std::span<double> after = terms.subspan(i + 1, run - 1);
            double runLargest = std::fabs(terms[i]);
            bool literal = !(power > 0x1p-1000 && power < 0x1p1000);
            if (!literal) {
                double signed_ = (k & 1) != 0 ? power : -power;
                for (double& t : after)
                    t = signed_ *= negativeX2;
                runLargest = std::max(runLargest, DivideIntoTerms(after, k + 1));
                literal = runLargest * 1024 > sizeOfS_;
            }
            if (literal)
                for (std::size_t j = 0; j < after.size(); ++j) {
                    after[j] = SeriesTerm(x_, k + 1 + static_cast<long long>(j));
                    runLargest = std::max(runLargest, std::fabs(after[j]));
                }
            round_.Literal[i / kRun] = literal;
            largest = std::max(largest, runLargest);
            i += run;
        }
        return largest;
    }

    const float x_;
    const long long from_;
    TRoundTerms& round_;
    const double sizeOfS_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    double largest_ = 0;
    std::optional<THelperThreads> lent_;  // last: its threads are joined before the rest goes
};

// A bound on |S| within the round: |S| and all the round's terms at their
// largest (the rounding of that bound is far below the margins it is used
// with).
double LargestPartialSum(double S, double largestTerm, std::size_t terms)
{
    return std::fabs(S) + largestTerm * static_cast<double>(terms);
}

// How many of a round's first terms, where they only shrink, cannot stop
// the sum: each at least half the largest gap S can have within the round
// (the gap grows with |S|), with the running terms' 73u to spare. The
// real terms fall by a factor 1 + 1/k at least from one k to the next, far
// more than any term's rounding: the formed ones shrink too.
std::size_t NoneStops(std::span<const double> terms, double largestSum)
{
    if (!std::isfinite(largestSum))
        return 0;
    const double bound = GapInDouble(largestSum) * (1 + 0x1p-40);
    return static_cast<std::size_t>(
        std::partition_point(terms.begin(), terms.end(), [bound](double t) { return 2 * std::fabs(t) >= bound; }) -
        terms.begin());
}

// Adds the terms, the first of them term k, while each is proven to give
// the literal sum; how many it added. A block at a time: the sum first,
// its one wait a term, then the proof of the block in lanes. The block
// shrinks to a few terms where one is not proven, and grows again as they
// are: where the terms keep pace with S (they grow, for |x| > 1, and S
// follows them), hardly any is, and a long block would be summed in vain.
std::size_t AddProven(std::span<const double> terms, long long k, double& S, long long& lastChange, std::size_t& block)
{
    constexpr std::size_t kLongest = 256, kShortest = 4;
    double sums[kLongest + 1];
    std::size_t done = 0;
    while (done < terms.size()) {
        const std::span<const double> some = terms.subspan(done, std::min(block, terms.size() - done));
        double s = sums[0] = S;
        for (std::size_t i = 0; i < some.size(); ++i)
            sums[i + 1] = s = some[i] + s;
        const std::size_t proven = FirstUnprovenTerm(some, std::span<const double>(sums, some.size() + 1));
        for (std::size_t i = proven; i > 0; --i)
            if (std::bit_cast<std::uint64_t>(sums[i]) != std::bit_cast<std::uint64_t>(sums[i - 1])) {
                lastChange = k + static_cast<long long>(done + i - 1);
                break;
            }
        S = sums[proven];
        done += proven;
        if (proven < some.size()) {
            block = kShortest;
            break;
        }
        block = std::min(2 * block, kLongest);
    }
    return done;
}

// Adds literal terms, the first of them term k: nothing to prove.
void AddLiteral(std::span<const double> terms, long long k, double& S, long long& lastChange)
{
    double s = S;
    long long changed = lastChange;
    for (const double term : terms) {
        const double next = term + s;
        // Without a branch: near the stop, whether S changes is a toss.
        const long long moved = std::bit_cast<std::uint64_t>(next) != std::bit_cast<std::uint64_t>(s);
        changed += (k - changed) * moved;
        s = next;
        ++k;
    }
    S = s;
    lastChange = changed;
}

// Adds running terms, the first of them term k: each proven, or formed
// with pow and added as the literal loop adds it.
void AddRunning(float x, std::span<const double> terms, long long k, double& S, long long& lastChange,
                std::size_t& block)
{
    for (std::size_t i = 0; i < terms.size();) {
        const std::size_t proven = AddProven(terms.subspan(i), k, S, lastChange, block);
        i += proven, k += static_cast<long long>(proven);
        if (i < terms.size()) {
            const double next = SeriesTerm(x, k) + S;
            if (std::bit_cast<std::uint64_t>(next) != std::bit_cast<std::uint64_t>(S))
                lastChange = k;
            S = next;
            ++i, ++k;
        }
    }
}

// Adds a round's terms, from term `from`, to `sum`, in order; whether the
// sum ended in them. Over its first `plain` terms nothing can end it (none
// may stop it, every partial sum is finite), and the loop asks nothing but
// whether S changed, a stretch of runs alike at a time; the rest ask
// whether they stop it (where `mayStop`) or make it NaN. The sum's fields
// are kept in locals as it runs: the terms might otherwise alias them, and
// the sum wait on memory at every term.
bool AddRound(float x, const TRoundTerms& round, long long from, std::size_t plain, bool mayStop, TDoubleSum& sum)
{
    const std::span<const double> terms(round.Terms);
    double S = sum.S;
    long long lastChange = sum.LastChange, k = from;
    bool final = false;
    std::size_t block = 256;
    for (std::size_t i = 0; i < plain;) {
        const bool literal = round.LiteralAt(i);
        std::size_t end = i;
        while (end < plain && round.LiteralAt(end) == literal)
            end = std::min(plain, (end / kRun + 1) * kRun);
        const std::span<const double> alike = terms.subspan(i, end - i);
        if (literal)
            AddLiteral(alike, k, S, lastChange);
        else
            AddRunning(x, alike, k, S, lastChange, block);
        k += static_cast<long long>(end - i), i = end;
    }
    for (std::size_t i = plain; i < terms.size(); ++i) {
        double term = terms[i];
        const bool literal = round.LiteralAt(i);
        // Ties go to even: a term of exactly half the gap may move S, a
        // smaller one never; and every later one is smaller still.
        if (mayStop && std::isfinite(S)) {
            const double gap = GapInDouble(S);
            if (!literal && std::fabs(2 * std::fabs(term) - gap) <= 0x1p-40 * gap)
                term = SeriesTerm(x, k);  // too near the bound for the running term to tell
            if (2 * std::fabs(term) < gap) {
                final = true;
                break;
            }
        }
        const double around[] = {S, term + S};
        const bool proven = literal || FirstUnprovenTerm({&term, 1}, around) == 1;
        const double next = proven ? around[1] : SeriesTerm(x, k) + S;
        if (std::bit_cast<std::uint64_t>(next) != std::bit_cast<std::uint64_t>(S))
            lastChange = k;
        S = next;
        ++k;
        if (std::isnan(next)) {  // ∞ − ∞, once the terms overflow: NaN from here on
            final = true;
            break;
        }
    }
    sum.S = S;
    sum.LastChange = lastChange;
    sum.Formed = k - 1;
    sum.Final = final;
    return final;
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
    TRoundTerms terms, nextTerms;
    terms.Resize(size(1, kFirstRound));
    double largest = TFormingRound(x, 1, terms, 0, workers).Largest();
    for (long long from = 1, round = kFirstRound; from <= last;) {
        const long long nextFrom = from + round, nextRound = std::min(2 * round, kLargestRound);
        nextTerms.Resize(size(nextFrom, nextRound));
        TFormingRound forming(x, nextFrom, nextTerms, std::fabs(out.S), workers);
        // Most terms of a long sum are far from its stop, and need not
        // ask whether they are below half the gap.
        const double largestSum = LargestPartialSum(out.S, largest, terms.Terms.size());
        std::size_t plain = 0;
        if (largestSum < std::numeric_limits<double>::max())  // every partial sum finite, so none is NaN
            plain = shrinking ? NoneStops(terms.Terms, largestSum) : terms.Terms.size();
        if (AddRound(x, terms, from, plain, shrinking, out))
            return out;
        if (tick != nullptr)
            (*tick)();
        largest = forming.Largest();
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
