// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The numerical libraries the program is built on: MPFR's version as it
// runs, the others' as built ("MPFR 4.2.0, GMP 6.2.1, Highway 1.0, SLEEF 3.5").
std::string NumericalLibraries();
