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
