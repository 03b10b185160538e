// A named quantity's number: the two texts it was written with, as a panel
// takes them back, and the 80-bit parts they hold, as a tool reads it. A
// panel's answer of 1000 or more is written with the thousands separator
// ("1,234.5000"), which the number text does not read back; the quantity
// reads it through the grouping the program writes, so it stays usable by
// name. UTF-8 throughout; the windows see this beside Engine.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine.h"
#include "Exact.h"
#include "Float80.h"
#include "NumberEntry.h"

namespace phasorix {

// The number of a quantity. Its parts are the values of its texts: the real
// and the imaginary part (algebraic), or the modulus and the argument in the
// unit it was made in (exponential, `degrees`). A tool's result keeps the
// parts it computed, which its texts show rounded to the digits shown.
struct QuantityNumber {
    NumberTexts texts;     // the form and the two field texts, as written
    bool degrees = true;   // the argument's unit, for the exponential form
    float80::Bits first{}, second{};

    bool operator==(const QuantityNumber&) const = default;
};

// Why two texts could not be a quantity's number, and which.
enum class QuantityFault {
    None,
    NotANumber,  // `part` is no number, grouped or not
    TooLarge,    // `part` is written as a number past the format's range
};

struct QuantityReading {
    QuantityFault fault = QuantityFault::None;
    int part = 0;        // 0 the first text, 1 the second
    std::string text;    // the refused text
    QuantityNumber number;

    bool Ok() const { return fault == QuantityFault::None; }
};

inline namespace PHASORIX_BACKEND {

// A field text with the program's grouping taken out: where `text` has the
// thousands separator between groups of three digits of its whole part, as
// FormatNumber writes a number of 1000 or more ("-1,234,567.5" with "," and
// "."), the text without them; otherwise nothing. A misplaced separator
// ("12,34.5") is no grouping.
std::optional<std::string> WithoutGrouping(std::string_view text, const Separators& separators);

// Reads the two texts of a number (each as ParseNumber reads a field, or
// with its grouping taken out), the argument in degrees where `degrees`.
// Raises nothing.
//   ({Algebraic, "1,200.0000", "-5"}) -> 1200, -5
QuantityReading ReadQuantityNumber(const NumberTexts& texts, bool degrees, const Separators& separators);

// A number made of parts a tool computed, its texts written as the program
// writes a field (FormatNumber with `settings`' Точность, Знаков and
// separators); an exponential one's argument is in `settings`' unit.
QuantityNumber QuantityOfParts(NumberForm form, float80::Bits first, float80::Bits second,
                               const FormatSettings& settings);

// The algebraic parts: the number's own for the algebraic form; for the
// exponential one as ">>" computes them from its parts, in its own unit
// (EOverflow where a part overflows, as the conversion does).
exact::ComplexBits AlgebraicParts(const QuantityNumber& number);

// The texts of the number's other form, as that panel's conversion writes
// them with `settings` (Точность, Знаков, the separators, and for the
// argument ">>"/"<<" write, the unit Градусы says, except that an
// exponential number's argument is read in its own unit); nothing where the
// conversion would fail.
std::optional<NumberTexts> OtherFormTexts(const QuantityNumber& number, const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
