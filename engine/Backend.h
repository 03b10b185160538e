// Which arithmetic the engine computes with, chosen when building.
//
// On x86 with GCC or Clang the x87 unit computes natively in the 80-bit
// extended format. Everywhere else (aarch64, MSVC, ...) a portable back end in
// standard C++ gives the same bits. PHASORIX_PORTABLE_ARITHMETIC=1 selects the
// portable one on x86 too, so both can be checked against each other on one
// machine.
//
// Everything that depends on the choice lives in an inline namespace named
// after it (phasorix::x87 or phasorix::portable). Callers still write
// phasorix::Extended, but code built for one back end cannot be linked with
// code built for the other by mistake, and a test can link both.
#pragma once

#include <cfloat>

#ifndef PHASORIX_PORTABLE_ARITHMETIC
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && LDBL_MANT_DIG == 64
#define PHASORIX_PORTABLE_ARITHMETIC 0
#else
#define PHASORIX_PORTABLE_ARITHMETIC 1
#endif
#endif

#if PHASORIX_PORTABLE_ARITHMETIC
#define PHASORIX_BACKEND portable
#else
#if !((defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#error "the x87 back end needs x86 with GCC or Clang and the 80-bit long double; build with PHASORIX_PORTABLE_ARITHMETIC=1"
#endif
#define PHASORIX_BACKEND x87
#endif

