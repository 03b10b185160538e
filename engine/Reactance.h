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

#include <optional>

#include "Exact.h"
#include "Extended.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

Extended Omega(Extended frequency);
Extended InductiveReactance(Extended frequency, Extended inductance);
Extended CapacitiveReactance(Extended frequency, Extended capacitance);
Extended ResonantFrequency(Extended inductance, Extended capacitance);

// R, L and C at a frequency, as the elements tool takes them: an element
// not given is absent.
struct Elements {
    std::optional<Extended> resistance, inductance, capacitance;
    Extended frequency;
};

// What comes out, the complex results worked out exactly from the rounded
// reactances (the values a record shows and a quantity keeps) and each part
// rounded once:
//   Z_L = jX_L, Z_C = −jX_C;
//   in series Z = R + j(X_L − X_C), an absent element adding nothing;
//   in parallel Y = 1/R + 1/Z_L + 1/Z_C, an absent branch open, and Z = 1/Y;
//   f0 = 1/(2π√(LC)) where L and C are both given.
// Both connections are worked out together, so a division by an exact zero
// in either is EZeroDivide, as the engine's division ends: X_C at f = 0, a
// branch of zero impedance in parallel (an inductor at f = 0, R = 0), a
// parallel Y of exactly 0 (nothing given, or X_L = X_C to the last bit with
// no R); a part past the range is EOverflow.
struct ElementResults {
    Extended omega;
    std::optional<Extended> inductiveReactance, capacitiveReactance;
    std::optional<exact::ComplexBits> inductorImpedance, capacitorImpedance;
    exact::ComplexBits seriesImpedance;
    exact::ComplexBits parallelAdmittance, parallelImpedance;
    std::optional<Extended> resonantFrequency;
};
ElementResults ElementsAt(const Elements& elements);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
