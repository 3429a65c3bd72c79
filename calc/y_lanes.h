// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// Y(x) of several x at once, in vector lanes where the processor has them:
// ys[i] = EvaluateY(xs[i]), the same single, for each x.
void EvaluateYs(std::span<const float> xs, std::span<float> ys);

// The same with each lane's Y' moved by skew·|Y'| and its bound widened by
// as much, for the tests: the lanes that cannot then prove their Y must
// fall back to EvaluateY, so ys is still EvaluateY's.
void EvaluateYsSkewed(std::span<const float> xs, std::span<float> ys, double skew);
