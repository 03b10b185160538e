// The angle units and the two conversions of a number panel.
#pragma once

#include "Panel.h"

namespace phasorix {

// x * pi / 180 with Degrees on (multiplication first), x unchanged with it off.
long double UnitsToRad(long double x, const FormatSettings& settings);

// x / pi * 180 with Degrees on (division first), x unchanged with it off.
long double RadToUnits(long double x, const FormatSettings& settings);

// ">>": modulus and argument to real and imaginary part.
void ExponentialToAlgebraic(NumberPanel& panel, const FormatSettings& settings);

// "<<": real and imaginary part to modulus and argument.
void AlgebraicToExponential(NumberPanel& panel, const FormatSettings& settings);

}  // namespace phasorix
