// A whole complex number as one line of text: how the record of the work
// writes a panel's number ("30 − j40", "50∠53,13°"), each part as the field
// held it. UTF-8 throughout; the windows see this beside Engine.h.
#pragma once

#include <string>
#include <string_view>

#include "Engine.h"

namespace phasorix {

// Which pair of a panel's fields holds a number: the algebraic form (edReal,
// edImg) or the exponential form (edAbs, edPwr).
enum class NumberForm { Algebraic, Exponential };

// A number as the texts of its two fields: the real and the imaginary part,
// or the modulus and the argument.
struct NumberTexts {
    NumberForm form = NumberForm::Algebraic;
    std::string first, second;

    bool operator==(const NumberTexts&) const = default;
};

// The two ways a number is written: with the signs of print ("∠", "−", "°",
// quotes «»), or in plain ASCII ("<", "-", "deg", quotes "") for mail and
// old editors.
enum class Notation { Unicode, Plain };

inline namespace PHASORIX_BACKEND {

// One field's text as a number is written: a text ParseNumber reads (with
// `separators`) keeps its characters, its surrounding spaces and a leading
// "+" dropped, every "-" written "−" in the Unicode notation; a text it does
// not read is quoted as it is, so no one takes it for a number.
//   "-318,31" -> "−318,31"   " 7 " -> "7"   "abc" -> «abc»
std::string WritePart(std::string_view text, Notation notation, const Separators& separators);

// A number on one line, each part as WritePart writes it:
//   algebraic ("100", "0")        -> "100 + j0"
//   algebraic ("91,0170", "-28,5938") -> "91,0170 − j28,5938" (Plain "91,0170 - j28,5938")
//   exponential ("50", "53,13")   -> "50∠53,13°" with `degrees` (Plain "50<53,13 deg"),
//                                    "50∠53,13 рад" without, `radians` naming the unit
std::string WriteNumber(const NumberTexts& number, bool degrees, Notation notation, std::string_view radians,
                        const Separators& separators);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
