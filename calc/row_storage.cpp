// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/row_storage.h"

#include <new>

namespace {

// Each pointer is tested on its own, so set both or neither; otherwise a block goes back to an
// allocator that never issued it.
TRowStorage storage;

}  // namespace

void SetRowStorage(const TRowStorage& given)
{
    storage = given;
}

void* AllocateRowBytes(std::size_t bytes)
{
    return storage.Allocate != nullptr ? storage.Allocate(bytes) : ::operator new(bytes);
}

void TRowStorageFree::operator()(void* block) const
{
    storage.Free != nullptr ? storage.Free(block) : ::operator delete(block);
}
