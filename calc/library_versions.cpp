// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/library_versions.h"

#include <gmp.h>
#include <hwy/highway.h>
#include <mpfr.h>
#include <sleef.h>

// Builds one line of text from macros fixed at compile time and a call answered by the MPFR in
// use.
std::string NumericalLibraries()
{
    // GMP's as built (MPFR, which the program calls, links it).
    const std::string gmp = std::to_string(__GNU_MP_VERSION) + "." + std::to_string(__GNU_MP_VERSION_MINOR) + "." +
                            std::to_string(__GNU_MP_VERSION_PATCHLEVEL);
    // Starts from a std::string because two plain character pointers cannot be added.
    return std::string("MPFR ") + mpfr_get_version() + ", GMP " + gmp + ", Highway " + std::to_string(HWY_MAJOR) + "." +
           std::to_string(HWY_MINOR) + ", SLEEF " + std::to_string(SLEEF_VERSION_MAJOR) + "." +
           std::to_string(SLEEF_VERSION_MINOR);
}
