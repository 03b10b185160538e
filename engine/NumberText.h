// Field text <-> extended real, to the character, with the separators of
// Engine.h.
#pragma once

#include <string>
#include <string_view>

#include "Engine.h"
#include "Extended.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// Reads a field text. Spaces (code 32 only) may surround it; then an optional
// sign, digits with an optional decimal separator, and an optional exponent.
// With "," as decimal separator:
//   "12" -> 12        " -1,5 " -> -1.5     "+,5" -> 0.5     "," -> 0
//   "-," -> -0        "5,E3" -> 5000       "1E" -> 1        "0001E0000005" -> 100000
//   "1E-4999" -> 0    "1E4933" -> EConvertError (overflow)  "1.5" -> EConvertError
// Never raises an arithmetic fault: its only failure is EConvertError, whose
// message quotes the whole text. Leaves the floating-point state as it found it.
Extended ParseNumber(std::string_view text, const Separators& separators);

// ParseNumber's reading of `text` with `powerOfTen` added to the exponent it
// reads, so a text and a prefix make one scaling: ("31,8", -3) reads as
// "31,8E-3", never as 31,8 rounded and then scaled. The same texts are
// refused, and a value past the range is refused too.
Extended ParseNumberScaled(std::string_view text, int powerOfTen, const Separators& separators);

// Writes a value with at most `precision` significant digits (clamped to 2..18)
// and exactly `digits` fraction digits (at most 18), rounding half away from
// zero; switches to scientific form once the rounded value reaches
// 10^precision. With "." and ",":
//   (pi, 4, 4) -> "3.1420"          (10000/3, 4, 4) -> "3,333.0000"
//   (100000/3, 4, 4) -> "3.333E4"   (-0.00004, 4, 4) -> "0.0000"
//   (2.5, 4, 0) -> "3"              (1e20, 12, 4) -> "1E20"
// Never fails; never writes a negative zero. Infinity is "INF" or "-INF"; NaN, and
// every pattern the x87 refuses as an operand, "NAN".
std::string FormatNumber(Extended value, int precision, int digits, const Separators& separators);

// The digits FormatNumber writes of a value and where its decimal point
// stands: the value shown is 0.d1...dn x 10^exponent, the digits never ending
// in 0 and empty (exponent 0, not negative) where it shows as zero. With
// precision 4 and digits 4: pi -> {"3142", 1}, 10000/3 -> {"3333", 4},
// 2.2e-6 -> {} (it shows as "0.0000"). Infinities and NaNs are not finite.
struct NumberDigits {
    bool finite = true;
    bool negative = false;
    int exponent = 0;
    std::string digits;
};
NumberDigits FormatDigits(Extended value, int precision, int digits);

// Scales x by 10^n with the three power-of-ten tables, each step rounded to
// extended (up to three roundings). |n| >= 5120 gives 0 for n < 0.
Extended ScaleByPowerOfTen(Extended x, int n);

namespace detail {
// The extended reals nearest to 10^0..10^31, 10^32..10^480 step 32 and
// 10^512..10^4608 step 512.
extern const Extended kPowersSmall[32];
extern const Extended kPowersMedium[15];
extern const Extended kPowersLarge[9];
}  // namespace detail

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
