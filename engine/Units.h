// A value typed with its SI prefix and unit, as the tools' fields take one
// ("31,8 мГн", "100 µF", "3,18E-2 Гн", "50"), and the words that refuse one.
// UTF-8 throughout; the number is read by the program's number text with the
// decimal separator given, the prefix added to its exponent.
#pragma once

#include <string>
#include <string_view>

#include "Engine.h"
#include "Extended.h"
#include "Language.h"

namespace phasorix {

// The units a field may be in, each with its Russian and Latin spellings:
// Ом (Ω, Ohm, ohm), Гн (H), Ф (F), Гц (Hz), В (V), А (A), См (S), Вт (W),
// вар (var), ВА (VA).
enum class Unit { Ohm, Henry, Farad, Hertz, Volt, Ampere, Siemens, Watt, Var, VoltAmpere };

// Why a value was refused.
enum class ValueFault {
    None,
    Empty,              // nothing but spaces
    NotANumber,         // `text` is no number the number text reads
    TooLarge,           // a number, with its prefix past the format's range
    UnknownUnit,        // `text` is no unit and no prefix with a unit
    PrefixWithoutUnit,  // `text` is a prefix alone ("31,8 м")
    WrongUnit,          // `text` is a unit, but not the field's ("31,8 мГн" for a capacitance)
};

// The part of the typed text a refusal names.
enum class ValuePart { Whole, Number, Unit };

inline namespace PHASORIX_BACKEND {

struct ValueReading {
    ValueFault fault = ValueFault::None;
    ValuePart part = ValuePart::Whole;
    std::string text;      // the part as typed, invisible formatting taken out; where fault
                           // is None, the number as typed without its unit ("31,8")
    Extended value;        // where fault is None: the value in the base unit
    int powerOfTen = 0;    // the prefix read: -12 (п) ... 9 (Г), 0 for none

    bool Ok() const { return fault == ValueFault::None; }
};

// Reads a value for a field in `unit`: a number (ParseNumber's rules with
// `separators`; "−" is a minus too), then, after optional spaces, a unit
// with an optional prefix: п p, н n, мк µ μ u, м m, к k, М M, Г G. Case
// counts: м and m are milli, М and M mega. The prefix is added to the
// number's exponent, so the value is rounded once:
//   ("31,8 мГн", Henry)   -> the value of "31,8E-3"
//   ("3,18E-2 Гн", Henry) -> 0,0318
//   ("2,2 мкФ", Farad)    -> the value of "2,2E-6"
//   ("50", Hertz)         -> 50, a bare number is in the base unit
//   ("31,8 м", Henry)     -> PrefixWithoutUnit, text "м"
//   ("31,8 мГн", Farad)   -> WrongUnit, text "мГн"
//   ("1E4930 ГОм", Ohm)   -> TooLarge
// Invisible formatting characters (TextRules.h) are taken out first; spaces
// (code 32, and the no-break spaces U+00A0, U+202F) may stand around the
// parts. Never throws, raises no arithmetic fault.
ValueReading ReadValue(std::string_view text, Unit unit, const Separators& separators);

// The unit's symbol as the language writes it: "Гн", "H".
std::string_view UnitSymbol(Unit unit, Language language);

// The message for a refused value, naming the part that is wrong, quoted by
// the entry line's rules (at most about 40 characters):
//   ("31,8 мГн", Farad, Russian) -> "Единица «мГн» не подходит: нужна единица ёмкости, Ф."
std::string ValueRefusal(const ValueReading& reading, Unit unit, Language language, const Separators& separators);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
