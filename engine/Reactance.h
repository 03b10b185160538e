// The real quantities of R, L and C at a frequency, each the exact value of
// its formula from the 80-bit inputs rounded once to the format (to nearest,
// ties to even, denormals in one rounding), through MPFR with the precision
// raised until the rounding is decided, on every processor and back end:
//   Omega(f)                       = 2πf
//   InductiveReactance(f, L)       = 2πfL
//   CapacitiveReactance(f, C)      = 1/(2πfC)
//   ResonantFrequency(L, C)        = 1/(2π√(LC))
// π is the true π, not the extended real nearest to it. A result past the
// format's range is EOverflow; a division by zero (f = 0 or C = 0 in X_C,
// L = 0 or C = 0 in f0) is EZeroDivide, as the engine's division ends; LC < 0
// and a NaN or infinite input are EInvalidOp. An exact zero keeps the sign
// of its product (2π·(−0) = −0).
#pragma once

#include "Extended.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

Extended Omega(Extended frequency);
Extended InductiveReactance(Extended frequency, Extended inductance);
Extended CapacitiveReactance(Extended frequency, Extended capacitance);
Extended ResonantFrequency(Extended inductance, Extended capacitance);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
