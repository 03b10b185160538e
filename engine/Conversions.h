// The two conversions of a number panel.
#pragma once

#include "Engine.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// ">>": modulus and argument to real and imaginary part.
void ExponentialToAlgebraic(NumberPanel& panel, const FormatSettings& settings);

// "<<": real and imaginary part to modulus and argument.
void AlgebraicToExponential(NumberPanel& panel, const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
