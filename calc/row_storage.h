// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>

// Where a table keeps its rows: the program may map large ones its own way
// (in huge pages: a million rows' first touch then costs a few faults, not
// two thousand, which the threads writing them would queue on). Plain
// operator new until it does.
struct TRowStorage {
    void* (*Allocate)(std::size_t bytes) = nullptr;  // throws std::bad_alloc, as new does
    void (*Free)(void* block) = nullptr;
};

// Set once, before any table is formed.
void SetRowStorage(const TRowStorage& storage);

// Uninitialised room for `count` values of a trivial type, from the storage.
struct TRowStorageFree {
    void operator()(void* block) const;
};
template <class T>
using TRowBlock = std::unique_ptr<T[], TRowStorageFree>;

void* AllocateRowBytes(std::size_t bytes);

template <class T>
TRowBlock<T> AllocateRows(std::size_t count)
{
    return TRowBlock<T>(static_cast<T*>(AllocateRowBytes(count * sizeof(T))));
}
