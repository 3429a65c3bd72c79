// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/pixel_envelope.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>

#include "calc/helper_threads.h"

// The column's first, lowest, highest and last points, in their order
// along the line, each once.
void PixelEnvelope::Flush()
{
    if (count_ == 0)
        return;
    std::array<Indexed, 4> kept = {first_, low_, high_, last_};
    std::sort(kept.begin(), kept.end(), [](const Indexed& a, const Indexed& b) { return a.index < b.index; });
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (k == 0 || kept[k].index != kept[k - 1].index)
            out_.push_back(kept[k].point);
    }
    count_ = 0;
}

std::vector<TPlotPoint> ReduceLine(std::size_t count, const TPointFeed& feed, double xMin, double xMax, int columns,
                                   bool logX, unsigned threads)
{
    const std::size_t stretches = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    std::vector<std::vector<TPlotPoint>> kept(stretches);
    const auto reduce = [&](std::size_t s) {
        PixelEnvelope envelope(xMin, xMax, columns, logX);
        feed(envelope, count * s / stretches, count * (s + 1) / stretches);
        kept[s] = envelope.Finish();
    };
    // Stretch 0 here, every other on a helper of its own; those no helper
    // could be found for, here too.
    std::atomic<std::size_t> next{1};
    std::mutex mutex;
    std::exception_ptr failure;
    const auto share = [&] {
        try {
            for (std::size_t s; (s = next.fetch_add(1)) < stretches;)
                reduce(s);
        } catch (...) {
            std::lock_guard lock(mutex);
            failure = std::current_exception();
            next = stretches;
        }
    };
    {
        const THelperThreads helping({static_cast<unsigned>(stretches), nullptr},
                                     static_cast<unsigned>(stretches - 1), share);
        reduce(0);
        share();
    }
    if (failure)
        std::rethrow_exception(failure);
    std::vector<TPlotPoint> line;
    if (stretches == 1) {
        line = std::move(kept[0]);
    } else {
        PixelEnvelope joined(xMin, xMax, columns, logX);
        for (const auto& stretch : kept)
            for (const TPlotPoint& p : stretch)
                joined.Add(p);
        line = joined.Finish();
    }
    // A break before the first point or after the last breaks nothing.
    const auto isBreak = [](const TPlotPoint& p) { return std::isnan(p.Y); };
    while (!line.empty() && isBreak(line.back()))
        line.pop_back();
    line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), isBreak));
    return line;
}
