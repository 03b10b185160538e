// Sine, cosine and the two-argument arctangent, correctly rounded to the
// extended format through MPFR, on every processor and with either back end.
//
// Each returns the exact result rounded once to the format (64-bit
// significand, to nearest with ties to even, gradual underflow). The rules the
// calculator fixes besides: sine and cosine are +0 for arguments of magnitude
// 2^63 or more (infinities included); atan2 keeps the signs of zeros
// (atan2(+0, -0) = pi, atan2(-0, -0) = -pi, atan2(-0, +0) = -0) and its result
// lies in [-pi, pi], pi being the extended real nearest to it. A NaN or an
// encoding the x87 refuses (unnormal, pseudo-infinity, pseudo-NaN) gives a NaN.
#pragma once

#include "Backend.h"
#include "Float80.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace correctly_rounded {

float80::Bits Sin(float80::Bits x);
float80::Bits Cos(float80::Bits x);
float80::Bits Atan2(float80::Bits y, float80::Bits x);

}  // namespace correctly_rounded
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
