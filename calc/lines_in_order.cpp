// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/lines_in_order.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

#include "calc/helper_threads.h"

namespace {

// Cuts a run of lines into pieces of whole lines, forms them on helper threads and hands them over
// in order on the calling thread. Workers claim piece numbers in rising order and leave each
// finished text in a ring of slots; the calling thread empties the slots in the same order and so
// makes room for further pieces. One mutex guards the slots, the counters and the stop state, and
// one condition variable wakes both sides. Short texts, or a run that gets no helper threads, are
// formed on the calling thread alone.
constexpr std::size_t kPieceLines = 4096;
constexpr std::size_t kPiecesPerThread = 4;  // a thread is costly to start (helper_threads.h)
constexpr std::size_t kPiecesAheadPerThread = 4;

class TLineForming {
public:
    TLineForming(std::size_t lines, const std::function<void(std::size_t, std::string&)>& line, std::size_t ahead)
        : lines_(lines), line_(line), pieces_((lines + kPieceLines - 1) / kPieceLines), ring_(ahead)
    {
    }

    // Forms pieces until none is left or the work stops.
    void Work()
    {
        try {
            for (;;) {
                std::size_t p;
                std::string text;
                {
                    std::unique_lock lock(mutex_);
                    // Piece p may start only once piece p - ring_.size() is taken, as both use the
                    // same slot: with 8 slots, piece 8 waits until taken_ is 1.
                    changed_.wait(lock, [&] { return stop_ || next_ >= pieces_ || next_ < taken_ + ring_.size(); });
                    if (stop_ || next_ >= pieces_)
                        return;
                    p = next_++;
                    text = std::move(ring_[p % ring_.size()].text);  // its room, used again
                }
                // Formed outside the lock, so that threads work side by side; the claimed number
                // keeps others off this slot meanwhile.
                Form(p, text);
                {
                    std::lock_guard lock(mutex_);
                    Slot& slot = ring_[p % ring_.size()];
                    slot.text = std::move(text);
                    slot.piece = p;
                }
                changed_.notify_all();
            }
        } catch (...) {
            Stop(std::current_exception());
        }
    }

    // Hands the pieces over in order on the calling thread.
    void Take(const std::function<void(std::string&)>& piece)
    {
        for (std::size_t p = 0; p < pieces_; ++p) {
            std::string text;
            {
                std::unique_lock lock(mutex_);
                Slot& slot = ring_[p % ring_.size()];
                // A failure wins over a piece that is ready, and ends the wait for one that will
                // never come.
                changed_.wait(lock, [&] { return failure_ || slot.piece == p; });
                if (failure_)
                    std::rethrow_exception(failure_);
                text = std::move(slot.text);
            }
            piece(text);
            // `piece` may have moved the text away or left it full; the next piece in this slot
            // must start empty.
            text.clear();
            {
                std::lock_guard lock(mutex_);
                Slot& slot = ring_[p % ring_.size()];
                slot.text = std::move(text);
                slot.piece = kNone;
                taken_ = p + 1;
            }
            changed_.notify_all();
        }
    }

    void Stop(std::exception_ptr failure = nullptr)
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            // The first failure is kept; later ones are dropped.
            if (failure && !failure_)
                failure_ = failure;
        }
        changed_.notify_all();
    }

private:
    void Form(std::size_t p, std::string& text) const
    {
        const std::size_t last = std::min(lines_, (p + 1) * kPieceLines);
        for (std::size_t i = p * kPieceLines; i < last; ++i)
            line_(i, text);
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Slot {
        std::size_t piece = kNone;
        std::string text;
    };

    const std::size_t lines_;
    const std::function<void(std::size_t, std::string&)>& line_;
    // Rounded up, so a short last piece counts: 10000 lines make 3 pieces.
    const std::size_t pieces_;
    std::vector<Slot> ring_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0, taken_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
};

void OnTheCallingThread(std::size_t lines, const std::function<void(std::size_t, std::string&)>& line,
                        const std::function<void(std::string&)>& piece)
{
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        line(i, text);
        // The second test hands over a short last piece; with no lines `piece` is never called.
        if ((i + 1) % kPieceLines == 0 || i + 1 == lines) {
            piece(text);
            text.clear();
        }
    }
}

}  // namespace

void FormLinesInOrder(std::size_t lines, const TWorkers& workers,
                      const std::function<void(std::size_t, std::string&)>& line,
                      const std::function<void(std::string&)>& piece)
{
    // Two threads need at least 32768 lines.
    const std::size_t threads = std::min<std::size_t>(workers.Count, lines / (kPieceLines * kPiecesPerThread));
    if (threads < 2)
        return OnTheCallingThread(lines, line, piece);
    // Declared before the helpers, whose function refers to it, so it is destroyed after them.
    TLineForming forming(lines, line, threads * kPiecesAheadPerThread);
    const THelperThreads helping(workers, static_cast<unsigned>(threads), [&forming] { forming.Work(); });
    if (helping.Count() == 0)
        return OnTheCallingThread(lines, line, piece);
    try {
        forming.Take(piece);
    } catch (...) {
        // Wakes workers waiting for room, which nobody would free any more.
        forming.Stop();
        throw;
    }
}
