// A value in engineering notation, as the tools may show it: the digits the
// program's number text writes of it (FormatNumber with the Format
// settings), the decimal point moved by a multiple of three and the SI
// prefix that says how far. No second rounding: the digits are FormatNumber's
// own, never those of the value divided by a power of ten.
//   (0.0318309886, precision 5, digits 6) -> "31,831 мГн" (FormatNumber: "0,031831")
//   (3183.0988, precision 5, digits 4)    -> "3,1831 кОм" (FormatNumber: "3 183,1000")
//   (2.2e-6, precision 4, digits 8)       -> "2,2 мкФ"    (FormatNumber: "0,00000220")
//   (2.2e-6, precision 4, digits 4)       -> "0 Ф"        (FormatNumber: "0,0000")
// A value shown as zero is "0" with no prefix; one whose prefix would lie
// past п or Г (10^-12, 10^9) is written as FormatNumber writes it.
#pragma once

#include <string>
#include <string_view>

#include "Engine.h"
#include "Extended.h"
#include "Units.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

struct EngineeringForm {
    std::string number;       // "31,831", "-2,2", "0"; FormatNumber's text where no prefix serves
    int powerOfTen = 0;       // what the prefix stands for: -12, -9, ..., 9
    std::string_view prefix;  // "м", "мк", "k", ...; empty for 10^0
};

// The prefixes in Cyrillic (п н мк м к М Г) or Latin (p n µ m k M G).
EngineeringForm Engineering(Extended value, int precision, int digits, Language language,
                            const Separators& separators);

// The form's number, a space and its prefix before `unit`'s symbol:
// "31,831 мГн", "3,1831 kΩ".
std::string WithPrefixedUnit(const EngineeringForm& form, std::string_view unit);

// The number, a space and the prefixed unit: "31,831 мГн", "3,1831 kΩ".
std::string EngineeringText(Extended value, int precision, int digits, Unit unit, Language language,
                            const Separators& separators);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
