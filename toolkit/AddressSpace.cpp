// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/AddressSpace.h"

#include "calc/row_storage.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <new>
#include <sys/mman.h>
#include <sys/resource.h>
#include <malloc.h>
#include <pthread.h>

namespace {

// One arena for every thread: each further one reserves 64 MiB of address
// space, but only where the limit leaves room for it, so that what start-up
// reserved would depend on the limit (some 220 MB with room, 96 MB without).
// The workers allocate too rarely to wait on each other for it: the click
// benchmark's ratios are the same with four.
constexpr int kArenas = 1;
// A table's storage (8 bytes a row) and Qt's record of its rows are mapped
// apart and given back whole when freed. Left to itself, glibc raises its
// threshold to the largest block freed, so that the next table comes from
// the heap, whose middle is never given back: each click kept more.
constexpr int kMapFrom = 1 << 20;  // bytes
constexpr std::size_t kThreadStack = 1 << 20;  // 1 MiB
// A table's rows from 2 MiB on are mapped on a huge-page boundary, and the
// whole huge pages in them marked for the kernel to back with huge pages
// where it can (a hint; the tail stays in small pages, so no page is
// resident beyond the rows): the workers then fault a few pages in, rather
// than queue on the page-table lock for each of two thousand.
constexpr std::size_t kHugePage = std::size_t{1} << 21;

void* AllocateRowsInHugePages(std::size_t bytes)
{
    const bool huge = bytes >= kHugePage;
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;  // aligned_alloc asks for a multiple
    void* block = huge ? std::aligned_alloc(kHugePage, rounded) : std::malloc(bytes != 0 ? bytes : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    if (huge)
        madvise(block, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
    return block;
}

void FreeRows(void* block)
{
    std::free(block);
}

}  // namespace

void KeepAddressSpaceNearUse()
{
    mallopt(M_ARENA_MAX, kArenas);
    mallopt(M_MMAP_THRESHOLD, kMapFrom);  // a fixed threshold, which glibc then keeps
    SetRowStorage({AllocateRowsInHugePages, FreeRows});
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, kThreadStack) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

namespace {

// A "Name: value kB" line of a /proc file, in bytes; `none` when absent.
unsigned long long KiBField(const char* path, const std::string& name, unsigned long long none)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.rfind(name, 0) == 0)
            return std::strtoull(line.c_str() + name.size(), nullptr, 10) * 1024;
    return none;
}

}  // namespace

unsigned long long AvailableMemory()
{
    constexpr unsigned long long kUnknown = ~0ULL;
    unsigned long long available = KiBField("/proc/meminfo", "MemAvailable:", kUnknown);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const unsigned long long used = KiBField("/proc/self/status", "VmSize:", 0);
        const unsigned long long left = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
        available = std::min(available, left);
    }
    return available;
}

void RefuseUnlessAvailable(unsigned long long bytes)
{
    if (AvailableMemory() < bytes)
        throw std::bad_alloc();
}
