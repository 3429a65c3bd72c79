// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>

// The sum kept in double (series_double.cpp), in the widest vector lanes
// the processor has.

// The terms k, k + 1, ... from their running powers, each divided in place
// by double(2j)·double(2j - 1) as AddRunningTerms divides it; the largest
// magnitude among them (0 where there are none).
double DivideIntoTerms(std::span<double> powers, long long k);

// Of a stretch of the sum kept in double, sums[i + 1] = double(terms[i] +
// sums[i]), the first term not proven to leave the sum the literal term
// would, the terms being within 73u of the literal ones (series_double.cpp
// says why); terms.size() where every one is. `sums` holds one more than
// `terms`.
std::size_t FirstUnprovenTerm(std::span<const double> terms, std::span<const double> sums);
