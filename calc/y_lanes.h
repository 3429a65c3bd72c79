// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// Y(x) of several x at once, in vector lanes where the processor has them:
// ys[i] = EvaluateY(xs[i]), the same single, for each x.
void EvaluateYs(std::span<const float> xs, std::span<float> ys);
