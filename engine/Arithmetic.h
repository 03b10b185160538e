// The quiet arithmetic the engine builds on: each step rounded to extended,
// with no fault raised (an overflow gives infinity, an invalid operation a
// NaN, which the caller tests for). Internal to the engine.
//
// Real is what it computes on: on the x87 the unit's own long double, so each
// step is a single instruction on a value held in a register; with the
// portable back end the Extended itself, computed in software.
#pragma once

#include <cstdint>

#include "Extended.h"
#include "SoftFloat.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace arithmetic {

inline soft::Bits ToBits(Extended x)
{
    return {x.Significand(), x.SignAndExponent()};
}

inline Extended FromBits(soft::Bits bits)
{
    return Extended::FromBits(bits.signAndExponent, bits.significand);
}

#if PHASORIX_PORTABLE_ARITHMETIC

using Real = Extended;

constexpr Real AsReal(Extended x) { return x; }
inline Extended AsExtended(Real x) { return x; }

inline Real Plus(Real a, Real b) { return FromBits(soft::Add(ToBits(a), ToBits(b))); }
inline Real Minus(Real a, Real b) { return FromBits(soft::Sub(ToBits(a), ToBits(b))); }
inline Real Times(Real a, Real b) { return FromBits(soft::Mul(ToBits(a), ToBits(b))); }
inline Real Over(Real a, Real b) { return FromBits(soft::Div(ToBits(a), ToBits(b))); }
inline Real Root(Real x) { return FromBits(soft::Sqrt(ToBits(x))); }

#else

using Real = long double;

constexpr Real AsReal(Extended x) { return x.ToLongDouble(); }
inline Extended AsExtended(Real x) { return Extended::FromLongDouble(x); }

// With every exception masked the unit rounds and carries on; its flags are
// cleared when a fault is raised.
inline Real Plus(Real a, Real b) { return a + b; }
inline Real Minus(Real a, Real b) { return a - b; }
inline Real Times(Real a, Real b) { return a * b; }
inline Real Over(Real a, Real b) { return a / b; }
inline Real Root(Real x)
{
    // fsqrt, without the C library's error handling around it.
    asm("fsqrt" : "+t"(x));
    return x;
}

#endif

}  // namespace arithmetic
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
