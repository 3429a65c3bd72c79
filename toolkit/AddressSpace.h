// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the process's address space near the memory it uses, and the same
// at every limit on it (ulimit -v, a container), so that a limit refuses
// only what would not fit: glibc gives every thread that allocates an arena
// that reserves 64 MiB where the limit leaves room for one, and every thread
// a stack as large as the main one's limit (8 MiB), which for the workers of
// a large table is some gigabyte reserved and never used. Here all threads
// share one arena; the workers allocate little and rarely, and their
// deepest calls need a few kilobytes of stack.
void KeepAddressSpaceNearUse();

// The bytes this process can still take: the memory the system has
// available, and no more than its address-space limit leaves.
unsigned long long AvailableMemory();

// Raises std::bad_alloc, which the message loop's guard tells with the
// window's memory message, unless `bytes` are available: asked before work
// whose failure half-way Qt cannot take back (a window the display could
// not be given memory for, a document whose end could not be written).
void RefuseUnlessAvailable(unsigned long long bytes);

// What a new top-level window or dialog is given to be made, shown and
// drawn: on X, with some 10 MB left, Qt's threads, the display's backing
// store and the window's icon fail inside Qt, which does not check for it
// (a crash, or a dialog that waits for good); from 12 MB they were seen to
// succeed.
constexpr unsigned long long kNewWindowBytes = 32ULL << 20;
