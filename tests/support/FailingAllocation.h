// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The test binary's own global operator new: once armed, the next
// allocation of at least `bytes` after `passing` more of them fails with
// std::bad_alloc, as it would under a memory limit, and the hook disarms
// itself. Every other allocation, before and after, goes on as usual.
void FailNextAllocationOf(std::size_t bytes, unsigned passing = 0);
