// SPDX-License-Identifier: GPL-3.0-or-later
//
// Why a run of steps may be taken in one go.
//
// Let x be a normal single with 2^E <= |x| < 2^(E+1); the singles there lie
// u = 2^(E-23) apart, so x = ±m·u. The step rounds the exact sum x + h once
// to single. While that sum stays in the same binade (for x > 0: below
// 2^(E+1), where 2^(E+1) itself is a multiple of u; for x < 0: at most
// -2^E), it is rounded to a multiple of u: ±round(m ± h/u)·u. Unless h/u
// lies exactly halfway between two integers (then the tie goes to the even
// m, and the step alternates), round(m ± h/u) = m ± round(h/u) for every m,
// so each step adds the same r = round(h/u)·u. Where h/u is halfway, the
// tie goes to the even multiple: from an even m, with q = floor(h/u), the
// step ends on m + q or m + q + 1 (for x < 0, m - q or m - q - 1),
// whichever is even, so every step from an even m adds the same r, q·u or
// (q + 1)·u, and ends on an even m again. The x of j such steps is x + j·r,
// exact in double (a multiple of u below 2^(E+1), j below 2^25).
// Whether the sum stays in the binade is tested with its double, which
// rounds monotonically: a double below a power of two (or below its
// negative) proves the exact sum below it too; a double that cannot prove
// it hands the step to the step-by-step loop, which also takes every step
// near zero, across binades and from subnormal x.

#include "calc/x_steps.h"

#include <algorithm>
#include <cmath>

#include "calc/Exception.h"
#include "calc/numtext.h"

namespace {

constexpr long long kBinade = 1LL << 24;

// Equal steps r from x, and how far they are proven to go.
struct TEqualSteps {
    double x, r, h;
    double edge;  // the sum stays in the binade below it: 2^(E+1) for a positive x, -2^E for a negative one

    double At(long long j) const { return x + static_cast<double>(j) * r; }
    bool StepStays(long long j) const { return At(j) + h < edge; }

    // The first j in [0, cap] at which `holds` fails (cap if none), given
    // that it holds up to some j and then never again: a binary search.
    template <class Holds>
    static long long FirstFailing(long long cap, const Holds& holds)
    {
        long long low = 0, high = cap;  // holds below low; fails at high, or high is cap
        while (low < high) {
            const long long middle = low + (high - low) / 2;
            (holds(middle) ? low = middle + 1 : high = middle);
        }
        return low;
    }
};

// The run from x, or none (r = 0) where the proof does not cover it.
TEqualSteps RunFrom(float x, float h)
{
    if (!std::isnormal(x))
        return {};
    const int exponent = std::ilogb(x);
    const double u = std::ldexp(1.0, exponent - 23);
    const double steps = static_cast<double>(h) / u;  // exact: u is a power of two
    double whole = std::nearbyint(steps);
    if (steps - std::floor(steps) == 0.5) {
        if (std::fmod(std::fabs(static_cast<double>(x)) / u, 2) != 0)
            return {};  // an odd m: the step-by-step loop takes one, to an even m
        const double q = std::floor(steps);
        whole = std::fmod(q, 2) == 0 ? q : q + 1;
    }
    const double r = whole * u;
    if (r == 0)
        return {};
    const double edge = x > 0 ? std::ldexp(1.0, exponent + 1) : -std::ldexp(1.0, exponent);
    return {static_cast<double>(x), r, static_cast<double>(h), edge};
}

[[noreturn]] void RefuseRows(const TFormatSettings& fs)
{
    throw Exception(TMessage{USER_TEXT("Steps",
                                       "Слишком много строк: больше %1, столько таблица не вмещает. "
                                       "Увеличьте шаг h или сузьте отрезок [a; b]."),
                             {GroupedIntText(kMaxRows, fs)}});
}

}  // namespace

TXSteps StepX(float a, float b, float h, const TFormatSettings& fs)
{
    TXSteps steps;
    const double limit = static_cast<double>(b) + h;
    if (!(a < limit))
        return steps;
    if (!(h > 0))
        throw Exception(TMessage{USER_TEXT("Steps", "Шаг h должен быть больше нуля: иначе x никогда не дойдёт до b.")});
    long long rows = 0;
    float x = a;
    while (limit > x) {
        if (const TEqualSteps run = RunFrom(x, h); run.r != 0) {
            // A binade holds 2^23 singles: no run is longer.
            const long long stays = TEqualSteps::FirstFailing(kBinade, [&](long long j) { return run.StepStays(j); });
            const long long below = TEqualSteps::FirstFailing(stays, [&](long long j) { return limit > run.At(j); });
            if (const long long count = std::min(stays, below); count > 0) {
                steps.Add(static_cast<std::size_t>(rows), run.x, run.r);
                rows += count;
                if (rows > kMaxRows)
                    RefuseRows(fs);
                x = static_cast<float>(run.At(count));
                continue;
            }
        }
        steps.Add(static_cast<std::size_t>(rows), x, 0);
        if (++rows > kMaxRows)
            RefuseRows(fs);
        const float next = NextX(x, h);
        if (next == x)
            throw Exception(TMessage{USER_TEXT("Steps", "Шаг h слишком мал: при x = %1 сумма x + h в одинарной "
                                                        "точности равна x, и x не дойдёт до b."),
                                     {ShortestFloatText(x, fs)}});
        x = next;
    }
    steps.rows_ = static_cast<int>(rows);
    return steps;
}

// A row taken step by step joins the run before it when it is that run's
// next x: the rows near zero, where every step crosses binades, then take
// few runs.
void TXSteps::Add(std::size_t from, double x, double r)
{
    if (!runs_.empty()) {
        TRun& last = runs_.back();
        const std::size_t count = from - last.From;
        const double step = x - (last.X + static_cast<double>(count - 1) * last.R);
        if (count == 1 && r == 0)  // a lone row: whatever the step to this one, it is the run's
            last.R = step;
        if (r == 0 && last.X + static_cast<double>(count) * last.R == x)
            return;
    }
    runs_.push_back({from, x, r});
}

std::size_t TXSteps::RunOf(std::size_t row) const
{
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), row,
                                        [](std::size_t r, const TRun& run) { return r < run.From; });
    return static_cast<std::size_t>(after - runs_.begin()) - 1;
}

float TXSteps::At(std::size_t row) const
{
    return runs_[RunOf(row)].At(row);
}
