// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/table_split.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr std::size_t kBlockRows = 64;  // some milliseconds of exact sums

}  // namespace

std::shared_ptr<const TTableSplit> SplitTableGaps(const TSeriesTable& table, const TWorkers& workers,
                                                  const std::function<bool()>& stopped)
{
    auto split = std::make_shared<TTableSplit>();
    const std::size_t rows = table.Size();
    split->Truncation.resize(rows);
    split->Rounding.resize(rows);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false}, stop{false};
    std::exception_ptr failure;
    std::mutex mutex;
    const auto share = [&] {
        try {
            for (std::size_t first; !failed && !stop && (first = next.fetch_add(kBlockRows)) < rows;) {
                if (stopped && stopped()) {
                    stop = true;
                    break;
                }
                for (std::size_t i = first; i < std::min(rows, first + kBlockRows); ++i) {
                    const TTableRow row = table[i];
                    const TGapSplit gap = SplitGap(row.X, table.N, row.S);
                    split->Truncation[i] = gap.Truncation;
                    split->Rounding[i] = gap.Rounding;
                }
            }
        } catch (...) {
            std::lock_guard lock(mutex);
            failure = std::current_exception();
            failed = true;
        }
    };
    const auto helpers = static_cast<unsigned>(
        std::min<std::size_t>(std::max(workers.Count, 1u) - 1, rows / kBlockRows));
    {
        std::vector<std::jthread> threads;
        try {
            for (unsigned t = 0; t < helpers; ++t)
                threads.emplace_back([&share, start = workers.OnStart] {
                    if (start != nullptr)
                        start();
                    share();
                });
        } catch (const std::system_error&) {
        }  // fewer threads than asked for: the ones there share the rows
        share();
    }  // joined
    if (failure)
        std::rethrow_exception(failure);
    if (stop)
        return nullptr;
    return split;
}
