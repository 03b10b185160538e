// The angle units and the two conversions of a number panel.
#pragma once

#include "Panel.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// x * pi / 180 with Degrees on (multiplication first), x unchanged with it off.
Extended UnitsToRad(Extended x, const FormatSettings& settings);

// x / pi * 180 with Degrees on (division first), x unchanged with it off.
Extended RadToUnits(Extended x, const FormatSettings& settings);

// ">>": modulus and argument to real and imaginary part.
void ExponentialToAlgebraic(NumberPanel& panel, const FormatSettings& settings);

// "<<": real and imaginary part to modulus and argument.
void AlgebraicToExponential(NumberPanel& panel, const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
