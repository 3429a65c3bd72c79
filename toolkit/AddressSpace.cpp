// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/AddressSpace.h"

#include <cstddef>
#include <malloc.h>
#include <pthread.h>

namespace {

constexpr int kArenas = 4;  // fewer make the workers of a large table wait on each other
constexpr std::size_t kThreadStack = 1 << 20;  // 1 MiB

}  // namespace

void KeepAddressSpaceNearUse()
{
    mallopt(M_ARENA_MAX, kArenas);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, kThreadStack) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}
