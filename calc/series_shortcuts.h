// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>

// The partial sum S(x) with exact shortcuts: stopping or skipping only where
// the literal loop is proven to leave S unchanged, so that every n up to
// the largest 32-bit integer is answered in bounded time.

// Thrown from a sum whose stop was asked for.
struct TStopped {};

// Counts the terms a sum forms and refuses it once a limit, if there is
// one, is spent. Every kLookEvery terms it also looks at its stop, if it
// has one, throwing TStopped once that is asked for, and calls its tick:
// a long sum's chance to tell how far it has come.
class TermBudget {
public:
    static constexpr long long kNoLimit = std::numeric_limits<long long>::max();
    static constexpr long long kLookEvery = 1 << 20;  // some milliseconds of terms

    TermBudget(long long limit, int n, const std::atomic<bool>* stop = nullptr,
               const std::function<void()>* tick = nullptr)
        : limit_(limit), left_(limit), n_(n), stop_(stop), tick_(tick)
    {
        SetNextLook();
    }
    void Spend(long long terms)
    {
        left_ -= terms;
        if (left_ < nextLook_) [[unlikely]]
            Look();
    }
    long long Spent() const { return limit_ - left_; }
    long long Limit() const { return limit_; }
    long long Left() const { return left_; }
    [[noreturn]] void Refuse() const;  // the refusal Spend raises

private:
    void Look();
    void SetNextLook() { nextLook_ = left_ > kLookEvery ? left_ - kLookEvery : 0; }

    long long limit_;
    long long left_;
    long long nextLook_ = 0;
    int n_;
    const std::atomic<bool>* stop_;
    const std::function<void()>* tick_;
};

// The k-th term, exactly as the literal loop forms it: its power x^(2k),
// signed and divided by 2k·(2k - 1).
double SeriesTerm(float x, long long k);
double SeriesPower(float x, long long k);
double SeriesTermOfPower(double power, long long k);

// S(x) for n terms.
float SeriesSum(float x, int n, TermBudget& budget);

// The same sum once its first run of terms from the running power
// (series_running_terms.h), added elsewhere, has left S after k - 1 terms
// and has not ended it: on from term k.
float SeriesSumAfterFirstRun(float x, int n, long long k, float S, TermBudget& budget);

// Told how S develops as SeriesSum forms it, for a picture of the sum.
class TSumWatcher {
public:
    virtual ~TSumWatcher() = default;
    // S_k, once the k-th term is added; false ends the sum here.
    virtual bool Added(long long k, float S) = 0;
    // S_from, S_(from + 1), ... as a run of terms has added them; returns
    // how many it took: all of them, or up to the one that ends the sum.
    // Told one by one unless a watcher has a quicker way.
    virtual std::size_t AddedRun(long long from, std::span<const float> sums);
    // S_k = S for every k in [from, to]: proved, not evaluated.
    virtual void Unchanged(long long from, long long to, float S) = 0;
    // S_k = S for every k from `from` up to n: the sum is final.
    virtual void Final(long long from, float S) = 0;
};

// The same sum, with every step told to `watcher`.
float SeriesSum(float x, int n, TermBudget& budget, TSumWatcher& watcher);
