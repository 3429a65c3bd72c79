// SPDX-License-Identifier: GPL-3.0-or-later
//
// FormSeriesTable: the rows of TabulateRows, formed in blocks on several
// threads. Every row is independent of the others but for its x, kept
// exact: the x of every row is found first, by the same single steps the
// table takes (StepX), so every block starts at the x the loop reaches.
// Each block is written in place and measured on the thread that forms it;
// every measure is one that adds up in any order.

#include "calc/series_table.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

#include "calc/Exception.h"
#include "calc/block_extremes.h"
#include "calc/helper_threads.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_lanes.h"
#include "calc/series_shortcuts.h"
#include "calc/x_steps.h"
#include "calc/y_lanes.h"

namespace {

// Rows a block, by what a row may cost: short sums in large blocks, long
// ones in small blocks, so that the threads end close together.
constexpr std::size_t kBlockRows = 512, kLongSumBlockRows = 16;
constexpr int kLongSum = 1000;  // terms
// A helper is asked for every so much work, some tenths of a millisecond
// with a row's terms in lanes (a row costs as much as some ten terms
// besides its sum's): waking a kept thread costs some tens of µs, starting
// one the first time more (helper_threads.h).
constexpr double kTermsPerThread = 160'000;
// While the calling thread only waits, it looks this often.
constexpr std::chrono::milliseconds kWaitingEvery{20};

// What the blocks a thread has formed tell of themselves, in any order:
// each thread keeps its own and adds it to the table's as it ends.
struct TMeasure {
    TTableStatistics statistics;
    std::array<TWidestValues, TSeriesTable::kColumns> widest = [] {
        std::array<TWidestValues, TSeriesTable::kColumns> columns;
        for (std::size_t col = 0; col < columns.size(); ++col)
            columns[col] = TWidestValues(kTabColumnFormats[col].Precision);
        return columns;
    }();
};

}  // namespace

// Forms the blocks of one table on the threads that share them.
class TSeriesTableForming {
public:
    TSeriesTableForming(float a, float b, float h, int n, const TFormatSettings& fs, const TAdmit& admit)
        : table_(std::make_shared<TSeriesTable>())
    {
        table_->A = a, table_->B = b, table_->H = h, table_->N = n;
        table_->xs_ = StepX(a, b, h, fs);
        table_->size_ = static_cast<std::size_t>(table_->xs_.Rows());
        if (admit)
            admit(table_->size_);
        blockRows_ = n > kLongSum ? kLongSumBlockRows : kBlockRows;
        blocks_ = (table_->size_ + blockRows_ - 1) / blockRows_;
        table_->values_ = AllocateRows<TRowValues>(table_->size_);  // not written: each page is first touched by its former
        progress_.Rows = table_->size_;
    }

    std::shared_ptr<const TSeriesTable> Form(const TWorkers& workers, const TWaiting& waiting)
    {
        // At most n terms a row, often far fewer: the estimate is an upper bound.
        const double work = static_cast<double>(table_->size_) * (std::max(table_->N, 0) + 10.0);
        const auto helpers = static_cast<unsigned>(
            std::min<double>(std::max(workers.Count, 1u) - 1, std::floor(work / kTermsPerThread)));
        {
            const THelperThreads helping(workers, helpers, [this] {
                Share({});
                std::lock_guard lock(mutex_);
                ++ended_;
                helperEnded_.notify_one();
            });
            Share(waiting);
            WaitForHelpers(helping.Count(), waiting);
        }
        if (failure_)
            std::rethrow_exception(failure_);
        table_->statistics_ = whole_.statistics;
        for (std::size_t col = 0; col < whole_.widest.size(); ++col)
            table_->widest_[col] = whole_.widest[col];
        return table_;
    }

private:
    // Takes the next block until none is left or a thread has failed. The
    // calling thread tells its waiting how far the work has come, between
    // blocks and every so many terms within them.
    void Share(const TWaiting& waiting)
    {
        TMeasure mine;
        long long told = 0;  // of this thread's terms, in termsDone_
        const std::function<void()> tick = [&] {
            termsDone_.fetch_add(TermBudget::kLookEvery, std::memory_order_relaxed);
            told += TermBudget::kLookEvery;
            if (waiting)
                Tell(waiting);
        };
        TermBudget terms(TermBudget::kNoLimit, table_->N, &stop_, &tick);
        try {
            for (;;) {
                if (waiting)
                    Tell(waiting);
                if (stop_.load(std::memory_order_relaxed))
                    break;
                const std::size_t b = next_.fetch_add(1);
                if (b >= blocks_)
                    break;
                FormBlock(b, mine, terms);
            }
        } catch (const TStopped&) {
        } catch (...) {
            Fail(std::current_exception());
        }
        termsDone_.fetch_add(terms.Spent() - told, std::memory_order_relaxed);
        std::lock_guard lock(mutex_);
        whole_.statistics.Take(mine.statistics, 0);
        for (std::size_t col = 0; col < whole_.widest.size(); ++col)
            whole_.widest[col].Merge(mine.widest[col]);
    }

    // The calling thread, its blocks done, goes on telling its waiting
    // while the other threads finish theirs.
    void WaitForHelpers(std::size_t helpers, const TWaiting& waiting)
    {
        std::unique_lock lock(mutex_);
        while (ended_ < helpers) {
            helperEnded_.wait_for(lock, kWaitingEvery);
            if (!waiting || ended_ == helpers || stop_.load())
                continue;  // none to tell, or the work is ending
            lock.unlock();
            try {
                Tell(waiting);
            } catch (...) {
                Fail(std::current_exception());
            }
            lock.lock();
        }
    }

    void Tell(const TWaiting& waiting)
    {
        progress_.RowsDone = rowsDone_.load(std::memory_order_relaxed);
        progress_.TermsDone = termsDone_.load(std::memory_order_relaxed);
        waiting(progress_);
    }

    void Fail(std::exception_ptr failure)
    {
        std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = failure;
        stop_ = true;
    }

    // The rows of block b, exactly as the one-thread loop forms them.
    void FormBlock(std::size_t b, TMeasure& measure, TermBudget& terms)
    {
        TBlock block;
        block.first = b * blockRows_;
        block.count = std::min(table_->size_, block.first + blockRows_) - block.first;
        StepBlock(block);
        SumBlock(block, terms);
        TRowValues* rows = table_->values_.get() + block.first;
        for (std::size_t i = 0; i < block.count; ++i)
            rows[i] = {block.ys[i], block.ss[i]};
        MeasureBlock(block, std::span<const TRowValues>(rows, block.count), measure);
        rowsDone_.fetch_add(block.count, std::memory_order_relaxed);
    }

    // A block's rows as its thread forms them, before they are stored.
    struct TBlock {
        std::size_t first = 0, count = 0;
        float xs[kBlockRows], ys[kBlockRows], ss[kBlockRows];
    };

    void StepBlock(TBlock& block) const
    {
        const float h = table_->H;
        float x = table_->xs_.At(block.first);
        for (std::size_t i = 0; i < block.count; ++i, x = NextX(x, h))
            block.xs[i] = x;
    }

    // Y and S in lanes, several rows at once.
    void SumBlock(TBlock& block, TermBudget& terms)
    {
        if (stop_.load(std::memory_order_relaxed))
            throw TStopped{};
        const std::span<const float> xs(block.xs, block.count);
        EvaluateYs(xs, std::span<float>(block.ys, block.count));
        SeriesSums(xs, table_->N, std::span<float>(block.ss, block.count), terms);
    }

    // The statistics and widest values from the block's extremes, row by
    // row where they cannot tell.
    static void MeasureBlock(const TBlock& block, std::span<const TRowValues> rows, TMeasure& measure)
    {
        const std::span<const float> xs(block.xs, block.count), ys(block.ys, block.count), ss(block.ss, block.count);
        const TBlockExtremes extremes = ::MeasureBlock(xs, ys, ss);
        std::array<bool, kTableColumns> rowByRow{};
        for (std::size_t col = 0; col < kTableColumns; ++col)
            rowByRow[col] = !extremes.Plain ||
                            !measure.widest[col].TakeLargest(extremes.LargestPositive[col], extremes.LargestNegative[col]);
        if (std::find(rowByRow.begin(), rowByRow.end(), true) != rowByRow.end())
            for (std::size_t i = 0; i < block.count; ++i) {
                const std::array<double, kTableColumns> values = ColumnValues({xs[i], ys[i], ss[i]});
                for (std::size_t col = 0; col < kTableColumns; ++col)
                    if (rowByRow[col])
                        measure.widest[col].Take(values[col]);
            }
        measure.statistics.Take(extremes.Plain ? Statistics(extremes) : Measure(rows), block.first);
    }

    static TTableStatistics Statistics(const TBlockExtremes& extremes)
    {
        TTableStatistics statistics;
        statistics.Y = {extremes.Low[1], extremes.High[1]};
        statistics.S = {extremes.Low[2], extremes.High[2]};
        if (extremes.High[3] > 0)
            statistics.Gaps = {extremes.SmallestGap, extremes.High[3]};
        statistics.ZeroGaps = extremes.ZeroGaps;
        statistics.Widest = extremes.Widest;
        statistics.WidestGap = extremes.High[3];
        return statistics;
    }

    const std::shared_ptr<TSeriesTable> table_;
    std::size_t blockRows_ = kBlockRows;
    std::size_t blocks_ = 0;
    TMeasure whole_;  // of the threads that have ended, under the mutex
    TFormingProgress progress_;  // the calling thread's
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> rowsDone_{0};
    std::atomic<long long> termsDone_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable helperEnded_;
    std::size_t ended_ = 0;  // helpers, under the mutex
    std::exception_ptr failure_;
};

std::string TSeriesTable::Text(int col, std::size_t row, const TFormatSettings& fs) const
{
    if (col < 0 || col >= kColumns)
        return {};
    return ColumnText(static_cast<std::size_t>(col), ColumnValues((*this)[row])[static_cast<std::size_t>(col)], fs);
}

std::string TSeriesTable::FullText(int col, std::size_t row, const TFormatSettings& fs) const
{
    if (col < 0 || col >= kColumns)
        return {};
    const auto c = static_cast<std::size_t>(col);
    const double value = ColumnValues((*this)[row])[c];
    return kSingleColumns[c] ? ShortestFloatText(static_cast<float>(value), fs) : ShortestDoubleText(value, fs);
}

std::size_t TSeriesTable::LowerBound(double x) const
{
    std::size_t low = 0, high = size_;  // x only grows from row to row
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        (X(middle) < x ? low = middle + 1 : high = middle);
    }
    return low;
}

std::shared_ptr<const TSeriesTable> FormSeriesTable(float a, float b, float h, int n, const TFormatSettings& fs,
                                                    const TWorkers& workers, const TWaiting& waiting,
                                                    const TAdmit& admit)
{
    return TSeriesTableForming(a, b, h, n, fs, admit).Form(workers, waiting);
}
