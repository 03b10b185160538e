// A number panel's fields read and written as extended reals, and the angle
// units: what the operations and conversions build on. The engine's own; the
// windows hold the panels and settings through Engine.h.
#pragma once

#include "Engine.h"
#include "Extended.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// Parses one field of a panel, raising EConvertError for a text that is not a number.
Extended ReadField(const NumberPanel& panel, Field field, const FormatSettings& settings);

// Formats a result (Digits read first, then Precision) and writes it into a field.
void WriteField(NumberPanel& panel, Field field, Extended value, const FormatSettings& settings);

// The angle units, beside the conversions that use them most (Conversions.cpp).
// x * pi / 180 with Degrees on (multiplication first), x unchanged with it off.
Extended UnitsToRad(Extended x, const FormatSettings& settings);

// x / pi * 180 with Degrees on (division first), x unchanged with it off.
Extended RadToUnits(Extended x, const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
