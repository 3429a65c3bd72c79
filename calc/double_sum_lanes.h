// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>

// Of a stretch of the sum kept in double, sums[i + 1] = double(terms[i] +
// sums[i]), the first term not proven to leave the sum the literal term
// would, the terms being within 73u of the literal ones (series_double.cpp
// says why); terms.size() where every one is. In the widest vector lanes
// the processor has. `sums` holds one more than `terms`.
std::size_t FirstUnprovenTerm(std::span<const double> terms, std::span<const double> sums);
