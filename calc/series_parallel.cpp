// TabulateRowTexts: the rows of TabulateRows with their texts, formed on
// the machine's cores and handed over in order on the calling thread.
//
// Every row is independent of the others but for two things, kept exact:
//  - x: the start of each block of rows is found first, by the same single
//    steps the table takes, so every block starts at the x the loop reaches;
//  - the term budget, one for the whole table: each row's own spending is
//    counted (it does not depend on what is left), and the rows are charged
//    in order as they are handed over, so the table is refused at exactly
//    the row where the one-thread loop is refused, with the same message.
//    A row that alone spends the whole budget stops there; once the rows
//    formed so far spend more than the budget, the table is certain to be
//    refused within them, and no new block is begun. Blocks are begun in
//    order and every block begun is finished, so the rows the consumer
//    needs are always formed.
//
// There are as many workers as the caller asks for, at a lower priority than the
// calling thread: the consumer stores what they form, and whatever time it
// leaves on its core goes to forming rows too.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "calc/Exception.h"
#include "calc/series.h"
#include "calc/series_shortcuts.h"

namespace {

constexpr int kBlockRows = 512;
constexpr int kParallelFrom = 4 * kBlockRows;  // below, threads cost more than they save
constexpr int kBlocksAheadPerThread = 4;       // how far the workers may run ahead of the consumer
constexpr int kWorkerNiceness = 5;

// A row as a worker forms it; its texts stand one after another in its
// block's characters, so that the consumer, on another core, reads a row
// in a cache line or two.
struct FormedRow {
    TTabRow row;
    std::uint32_t textsAt = 0;
    std::array<std::uint8_t, 4> lengths{};
    long long spent = 0;
    bool overBudget = false;  // the row alone needs more than the whole budget
};

// What one thread writes often is kept off the cache lines that the others
// read: a line shared between cores is fetched anew after every write.
constexpr std::size_t kCacheLine = 64;

// A slot of the ring: the block it holds, and the one condition its
// consumer and its next worker wait on (no herd woken for each block).
struct alignas(kCacheLine) Block {
    int index = -1;  // the block held, once formed
    std::vector<FormedRow> rows;
    std::string chars;
    std::condition_variable changed;

    TRowTexts Texts(const FormedRow& formed) const
    {
        TRowTexts texts;
        std::size_t at = formed.textsAt;
        for (std::size_t col = 0; col < texts.size(); ++col) {
            texts[col] = std::string_view(chars).substr(at, formed.lengths[col]);
            at += formed.lengths[col];
        }
        return texts;
    }
};

class Pipeline {
public:
    Pipeline(float h, int n, const TFormatSettings& fs, std::vector<float> starts, int rows, unsigned workers)
        : h_(h), n_(n), fs_(fs), starts_(std::move(starts)), rows_(rows),
          slots_(static_cast<std::size_t>(workers) * kBlocksAheadPerThread)
    {
        threads_.reserve(workers);
        try {
            for (unsigned w = 0; w < workers; ++w)
                threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            if (threads_.empty())
                throw;  // the caller forms the rows itself
        }  // fewer threads than asked for: they share the blocks
    }

    // The workers end with the pipeline, whatever the consumer did.
    ~Pipeline()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        NotifyEverySlot();
        for (std::thread& t : threads_)
            t.join();
    }

    void Consume(const TRowTextsConsumer& consume, const std::function<void()>& waiting)
    {
        TermBudget table(kMaxSeriesTerms, n_);
        const int blocks = static_cast<int>(starts_.size());
        for (int b = 0; b < blocks; ++b) {
            Block& block = WaitFor(b, waiting);
            for (const FormedRow& formed : block.rows) {
                if (formed.overBudget || formed.spent > table.Limit() - table.Spent())
                    table.Refuse();
                table.Spend(formed.spent);
                consume(formed.row, block.Texts(formed));
            }
            {
                std::lock_guard lock(mutex_);
                block.index = -1;
                consumed_ = b + 1;
            }
            block.changed.notify_all();  // the worker of the block due in this slot
        }
    }

private:
    Block& WaitFor(int b, const std::function<void()>& waiting)
    {
        Block& block = slots_[static_cast<std::size_t>(b) % slots_.size()];
        std::unique_lock lock(mutex_);
        while (block.index != b) {
            if (failure_)
                std::rethrow_exception(failure_);
            if (block.changed.wait_for(lock, std::chrono::milliseconds(20)) == std::cv_status::timeout && waiting) {
                lock.unlock();
                waiting();
                lock.lock();
            }
        }
        return block;
    }

    void Work()
    {
        // The consumer on the calling thread is the one the click waits for:
        // when the cores are shared, it goes first.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
        const TFormatSettings fs = fs_;  // read for every text: a copy of this thread's own
        try {
            while (spentSoFar_ <= kMaxSeriesTerms) {
                const int b = next_.fetch_add(1);
                if (b >= static_cast<int>(starts_.size()))
                    return;
                Block& slot = slots_[static_cast<std::size_t>(b) % slots_.size()];
                std::vector<FormedRow> rows;
                std::string chars;
                {
                    std::unique_lock lock(mutex_);
                    slot.changed.wait(lock, [&] { return stop_ || b < consumed_ + static_cast<int>(slots_.size()); });
                    if (stop_)
                        return;
                    rows = std::move(slot.rows);  // its room, used again
                    chars = std::move(slot.chars);
                }
                Form(b, fs, rows, chars);
                {
                    std::lock_guard lock(mutex_);
                    slot.rows = std::move(rows);
                    slot.chars = std::move(chars);
                    slot.index = b;
                }
                slot.changed.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
        }
        NotifyEverySlot();
    }

    void NotifyEverySlot()
    {
        for (Block& slot : slots_)
            slot.changed.notify_all();
    }

    // The rows of block b, exactly as the one-thread loop forms them.
    void Form(int b, const TFormatSettings& fs, std::vector<FormedRow>& out, std::string& chars)
    {
        const int first = b * kBlockRows + 1;
        const int last = std::min(rows_, first + kBlockRows - 1);
        out.resize(static_cast<std::size_t>(last - first + 1));
        chars.clear();
        const float h = h_;
        const int n = n_;
        long long spent = 0;
        float x = starts_[static_cast<std::size_t>(b)];
        for (int row = first; row <= last; ++row, x = static_cast<float>(h + x)) {
            FormedRow& formed = out[static_cast<std::size_t>(row - first)];
            TermBudget own(kMaxSeriesTerms, n);
            const float Y = EvaluateY(x);
            float S = 0;
            try {
                S = SeriesSum(x, n, own);
            } catch (const Exception&) {  // only the budget raises
                formed.overBudget = true;
            }
            formed.spent = own.Spent();
            formed.row = TTabRow{row, x, Y, S, Gap(Y, S)};
            formed.textsAt = static_cast<std::uint32_t>(chars.size());
            const auto texts = TabRowTexts(formed.row, fs);
            for (std::size_t col = 0; col < texts.size(); ++col) {
                formed.lengths[col] = static_cast<std::uint8_t>(texts[col].size());  // a number's text is short
                chars += texts[col];
            }
            spent += formed.spent;
            if (formed.overBudget) {
                out.resize(static_cast<std::size_t>(row - first + 1));  // the table ends here
                break;
            }
        }
        spentSoFar_ += spent;
    }

    const float h_;
    const int n_;
    const TFormatSettings fs_;
    const std::vector<float> starts_;  // x of each block's first row
    const int rows_;
    std::vector<Block> slots_;         // a ring of the blocks in flight
    std::vector<std::thread> threads_;
    alignas(kCacheLine) std::atomic<int> next_{0};
    alignas(kCacheLine) std::atomic<long long> spentSoFar_{0};
    alignas(kCacheLine) std::mutex mutex_;
    int consumed_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
};

}  // namespace

namespace {

void OnTheCallingThread(float a, float b, float h, int n, const TRowTextsConsumer& consume, const TFormatSettings& fs)
{
    TabulateRows(a, b, h, n, [&](const TTabRow& row) {
        const auto texts = TabRowTexts(row, fs);
        consume(row, {texts[0], texts[1], texts[2], texts[3]});
    }, fs);
}

}  // namespace

void TabulateRowTexts(float a, float b, float h, int n, const TRowTextsConsumer& consume, const TFormatSettings& fs,
                      unsigned workers, const std::function<void()>& waiting)
{
    const int rows = CountRows(a, b, h, fs);
    if (rows < kParallelFrom || workers < 2)
        return OnTheCallingThread(a, b, h, n, consume, fs);
    std::vector<float> starts;
    float x = a;
    for (int row = 0; row < rows; ++row, x = static_cast<float>(h + x)) {
        if (row % kBlockRows == 0)
            starts.push_back(x);
    }
    std::optional<Pipeline> pipeline;
    try {
        pipeline.emplace(h, n, fs, std::move(starts), rows, workers);
    } catch (const std::system_error&) {  // not one thread started: the system is short of them
        return OnTheCallingThread(a, b, h, n, consume, fs);
    }
    pipeline->Consume(consume, waiting);
}
