// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/table_split.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "calc/helper_threads.h"

namespace {

// Some milliseconds of exact sums; fewer rows a block where there are few
// blocks for each worker, since one row past |x| = 1 may take a million terms.
constexpr std::size_t kBlockRows = 64;

}  // namespace

std::shared_ptr<const TTableSplit> SplitTableGaps(const TSeriesTable& table, const TWorkers& workers,
                                                  const std::function<bool()>& stopped)
{
    auto split = std::make_shared<TTableSplit>();
    const std::size_t rows = table.Size();
    // Both vectors get their full size before any thread starts, so each row's result goes to its
    // own element and the writes need no lock.
    split->Truncation.resize(rows);
    split->Rounding.resize(rows);
    const unsigned count = std::max(workers.Count, 1u);
    // With 8 workers, 1000 rows give 1000 / 32 = 31 rows a block; 10 rows give 0, raised to 1,
    // since a zero block would never advance the counter and would divide by zero below.
    const std::size_t block = std::clamp<std::size_t>(rows / (4 * count), 1, kBlockRows);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false}, stop{false};
    std::exception_ptr failure;
    std::mutex mutex;
    const auto share = [&] {
        try {
            // The counter may run past the last row; a claim at or beyond it ends the loop.
            for (std::size_t first; !failed && !stop && (first = next.fetch_add(block)) < rows;) {
                if (stopped && stopped()) {
                    stop = true;
                    break;
                }
                for (std::size_t i = first; i < std::min(rows, first + block); ++i) {
                    const TTableRow row = table[i];
                    const TGapSplit gap = SplitGap(row.X, table.N, row.Y, row.S);
                    split->Truncation[i] = Size(gap.Truncation);
                    split->Rounding[i] = Size(gap.Rounding);
                }
            }
        } catch (...) {
            // Several threads may fail at once; the last exception stored is the one kept.
            std::lock_guard lock(mutex);
            failure = std::current_exception();
            failed = true;
        }
    };
    const std::size_t blocks = (rows + block - 1) / block;
    // The calling thread works too, hence one helper fewer than workers or blocks; no rows, no
    // helpers.
    const auto helpers = static_cast<unsigned>(std::min<std::size_t>(count - 1, blocks > 0 ? blocks - 1 : 0));
    {
        const THelperThreads helping(workers, helpers, share);  // fewer where the system starts fewer
        share();
    }  // every helper has returned
    // A failure takes precedence over a stop.
    if (failure)
        std::rethrow_exception(failure);
    if (stop)
        return nullptr;
    return split;
}
