// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Routes global new and delete through malloc and free, with two shared atomics picking one
// allocation to refuse.
std::atomic<std::size_t> failAtLeast{0};  // 0: disarmed
std::atomic<int> stillPassing{0};         // of those, before the one that fails

}  // namespace

void FailNextAllocationOf(std::size_t bytes, unsigned passing)
{
    stillPassing = static_cast<int>(passing);
    // Stored last because it arms the hook: the count must already be set.
    failAtLeast = bytes;
}

void* operator new(std::size_t size)
{
    std::size_t armed = failAtLeast.load();
    // With 2 passing, fetch_sub returns 2, 1, 0, so the third large enough request throws; smaller
    // ones leave the count alone.
    if (armed != 0 && size >= armed && stillPassing.fetch_sub(1) <= 0 && failAtLeast.compare_exchange_strong(armed, 0))
        throw std::bad_alloc();
    // malloc(0) may return null, which would pass for exhaustion.
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
