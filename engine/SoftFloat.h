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

#include "Backend.h"
#include "Float80.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace soft {

float80::Bits Add(float80::Bits a, float80::Bits b);
float80::Bits Sub(float80::Bits a, float80::Bits b);
float80::Bits Mul(float80::Bits a, float80::Bits b);
float80::Bits Div(float80::Bits a, float80::Bits b);
float80::Bits Sqrt(float80::Bits x);

}  // namespace soft
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
