// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Which of the targets the vector lanes are built for (Highway's HWY_*
// bits) the processor runs; the lanes run on the best of them, chosen
// when first called.
std::int64_t LaneTargetsOfThisProcessor();

// Runs the lanes on these targets alone (the best of them), or again on
// the processor's when 0: for tests that try each width in turn.
void ForceLaneTargets(std::int64_t targets);
