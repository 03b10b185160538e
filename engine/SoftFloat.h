// Extended (80-bit) arithmetic in standard C++ alone: the portable back end's
// addition, subtraction, multiplication, division and square root, on the
// bits of the x87 format.
//
// Each operation returns the exact result rounded once to the format, as the
// x87 does with full precision, rounding to nearest with ties to even and
// every exception masked: 64-bit significand, gradual underflow to denormals
// (the smallest is 2^-16445), infinity past the largest finite value, a NaN
// for an invalid operation. Operands may be any 80-bit pattern: pseudo-
// denormals count at their value, while unnormals, pseudo-infinities and
// pseudo-NaNs are invalid operands, as on the x87.
#pragma once

#include <cstdint>

#include "Backend.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace soft {

// The 80 bits of an extended real, as the x87 stores them.
struct Bits {
    std::uint64_t significand = 0;      // the integer bit explicit, in bit 63
    std::uint16_t signAndExponent = 0;  // sign in bit 15, exponent biased by 16383 in bits 0..14
};

// The x87's "real indefinite", the NaN it makes for an invalid operation.
inline constexpr Bits kIndefinite{0xC000000000000000, 0xFFFF};

// True for the NaNs and for the patterns the x87 refuses as operands
// (unnormals: an exponent field of 1..32766 without the integer bit;
// pseudo-infinities and pseudo-NaNs: field 32767 without it). All of them
// behave as NaNs. Denormals and pseudo-denormals (field 0) are numbers.
constexpr bool IsNaN(Bits x)
{
    const unsigned field = x.signAndExponent & 0x7FFFu;
    const bool integerBit = (x.significand >> 63) != 0;
    if (field == 0x7FFF) return !integerBit || (x.significand << 1) != 0;
    return field != 0 && !integerBit;
}

Bits Add(Bits a, Bits b);
Bits Sub(Bits a, Bits b);
Bits Mul(Bits a, Bits b);
Bits Div(Bits a, Bits b);
Bits Sqrt(Bits x);

}  // namespace soft
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
