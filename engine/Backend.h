// Which arithmetic the engine computes with, chosen when building.
//
// On x86 with GCC or Clang the x87 unit computes natively in the 80-bit
// extended format. Everywhere else (aarch64, MSVC, ...) a portable back end in
// standard C++ gives the same bits. PHASORIX_PORTABLE_ARITHMETIC=1 selects the
// portable one on x86 too, so both can be checked against each other on one
// machine. The build decides (CMakeLists.txt): it hands the code
// PHASORIX_LONG_DOUBLE_IS_EXTENDED, and PHASORIX_PORTABLE_ARITHMETIC=1 where
// the portable back end computes; without the latter the x87 does.
//
// Everything that depends on the choice lives in an inline namespace named
// after it (phasorix::x87 or phasorix::portable). Callers still write
// phasorix::Extended, but code built for one back end cannot be linked with
// code built for the other by mistake, and a test can link both.
#pragma once

#include "Float80.h"

#ifndef PHASORIX_PORTABLE_ARITHMETIC
#define PHASORIX_PORTABLE_ARITHMETIC 0
#endif

#if PHASORIX_PORTABLE_ARITHMETIC
#define PHASORIX_BACKEND portable
#else
#if !PHASORIX_LONG_DOUBLE_IS_EXTENDED
#error "the x87 back end needs long double to be the x87's extended type; build with PHASORIX_PORTABLE_ARITHMETIC=1"
#endif
#define PHASORIX_BACKEND x87
#endif

