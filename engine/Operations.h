// The five operations on number 1 and number 2, writing the answer panel.
// Each writes only the two fields of its own form; every text is parsed at the
// moment its step comes, so a failure can leave the answer's first field new
// and its second old.
#pragma once

#include "Engine.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// Moduli multiplied, then arguments added (in the unit they are shown in).
void Product(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

// Moduli divided, then arguments subtracted.
void Ratio(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

// Sum for sign 1, difference for sign -1: a1 + a2 * k, then b1 + b2 * k.
void SumOrDifference(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, int sign,
                     const FormatSettings& settings);

// Z1 * Z2 / (Z1 + Z2), computed in polar terms after all four parts are parsed.
void ParallelSum(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
