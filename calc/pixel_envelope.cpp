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

TLineBlock PixelEnvelope::Block() const
{
    TLineBlock block;
    block.AnyX = anyX_, block.FirstX = firstX_, block.LastX = lastX_;
    const auto kept = [](const Indexed& k) { return TLineBlock::TKept{static_cast<std::uint32_t>(k.index), k.point}; };
    if (count_ > 0) {
        block.Valued = true;
        block.First = kept(first_), block.Low = kept(low_), block.High = kept(high_), block.Last = kept(last_);
    } else if (gap_) {
        block.NoValue = true;
        block.NoValueX = gap_->X;
    }
    return block;
}

// Points of no value before the block's first of a value, in its column,
// change nothing Add does; those after it are not looked at; its points
// of a value between its kept ones neither lower the lowest nor raise the
// highest, nor come first or last.
void PixelEnvelope::AddBlock(const TLineBlock& block, std::size_t rows)
{
    const std::size_t at = seen_;
    if (block.Valued) {
        seen_ = at + block.First.Offset;
        Add(block.First.Point);
        Take(at + block.Low.Offset, block.Low.Point);
        Take(at + block.High.Offset, block.High.Point);
        Take(at + block.Last.Offset, block.Last.Point);
    } else if (block.NoValue) {
        Add({block.NoValueX, std::numeric_limits<double>::quiet_NaN()});
    }
    if (block.AnyX)
        lastX_ = block.LastX;
    seen_ = at + rows;
}

namespace {

// Runs work(0) here and work(1) .. work(stretches - 1) on helpers, each
// stretch once; those no helper could be found for, here too. Rethrows
// what a stretch threw.
void InStretches(std::size_t stretches, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{1};
    std::mutex mutex;
    std::exception_ptr failure;
    const auto share = [&] {
        try {
            for (std::size_t s; (s = next.fetch_add(1)) < stretches;)
                work(s);
        } catch (...) {
            std::lock_guard lock(mutex);
            failure = std::current_exception();
            next = stretches;
        }
    };
    {
        const THelperThreads helping({static_cast<unsigned>(stretches), nullptr},
                                     static_cast<unsigned>(stretches - 1), share);
        work(0);
        share();
    }
    if (failure)
        std::rethrow_exception(failure);
}

constexpr std::size_t kBlockRows = TLineBlocks::kRows;

// Points first .. last - 1, first at a block's start and last at one or
// at the line's end: a block that lies in one column as its summary, the
// others from the feed, neighbours together.
void FeedFromBlocks(PixelEnvelope& envelope, const TPointFeed& feed, const TLineBlocks& blocks, std::size_t first,
                    std::size_t last)
{
    std::size_t fed = first;  // the points before it are in the envelope
    for (std::size_t start = first; start < last; start += kBlockRows) {
        const TLineBlock& block = blocks.Blocks[start / kBlockRows];
        if (block.AnyX && envelope.Column(block.FirstX) != envelope.Column(block.LastX))
            continue;
        if (fed < start)
            feed(envelope, fed, start);
        const std::size_t rows = std::min(kBlockRows, last - start);
        envelope.AddBlock(block, rows);
        fed = start + rows;
    }
    if (fed < last)
        feed(envelope, fed, last);
}

}  // namespace

std::shared_ptr<const TLineBlocks> SummariseLine(std::size_t count, const TPointFeed& feed, unsigned threads)
{
    auto line = std::make_shared<TLineBlocks>();
    const std::size_t blocks = (count + kBlockRows - 1) / kBlockRows;
    line->Blocks.resize(blocks);
    const std::size_t stretches = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(blocks, 1));
    InStretches(stretches, [&](std::size_t s) {
        for (std::size_t b = blocks * s / stretches; b < blocks * (s + 1) / stretches; ++b) {
            PixelEnvelope one(0, 1, 1);
            feed(one, b * kBlockRows, std::min(count, (b + 1) * kBlockRows));
            line->Blocks[b] = one.Block();
        }
    });
    return line;
}

std::vector<TPlotPoint> ReduceLine(std::size_t count, const TPointFeed& feed, double xMin, double xMax, int columns,
                                   bool logX, unsigned threads, const TLineBlocks* blocks)
{
    const std::size_t stretches = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    // With blocks, a stretch starts where a block does.
    const auto bound = [&](std::size_t s) {
        const std::size_t at = count * s / stretches;
        return blocks == nullptr || s == stretches ? at : at / kBlockRows * kBlockRows;
    };
    std::vector<std::vector<TPlotPoint>> kept(stretches);
    InStretches(stretches, [&](std::size_t s) {
        PixelEnvelope envelope(xMin, xMax, columns, logX);
        if (blocks != nullptr)
            FeedFromBlocks(envelope, feed, *blocks, bound(s), bound(s + 1));
        else
            feed(envelope, bound(s), bound(s + 1));
        kept[s] = envelope.Finish();
    });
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
