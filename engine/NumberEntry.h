// A whole complex number as one line of text: how the record of the work
// writes a panel's number ("30 − j40", "50∠53,13°"), each part as the field
// held it, and how the record's entry line reads one typed or pasted back
// into the texts of a pair of fields. UTF-8 throughout; the windows see this
// beside Engine.h.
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

// Why the entry line's text was refused, and in which part.
enum class EntryFault {
    None,
    Empty,         // nothing but spaces
    NotANumber,    // `part` is no number ParseNumber reads
    TooLarge,      // `part` is written as a number, but its value is past the format's range
    MissingSign,   // two numbers with no "+" or "−" between them
    MoreThanOneJ,  // a second "j"
    WrongUnit,     // the argument in radians with Degrees on, or in degrees with it off
};
enum class EntryPart { Whole, Real, Imaginary, Modulus, Argument };

struct EntryReading {
    EntryFault fault = EntryFault::None;
    EntryPart part = EntryPart::Whole;
    std::string text;    // the part as it was typed (without invisible marks), whole: the message quotes
                         // it with QuotedForMessage; the whole text for Whole
    NumberTexts number;  // where fault is None: the texts to write into the two fields

    bool Ok() const { return fault == EntryFault::None; }
};

// Reads a whole number typed on one line, each part with ParseNumber and
// `separators` (so "1,5" is one and a half only where the comma is the
// decimal separator):
//   "30+j40", "30 − j40", "30-40j", "-j318,31" (the real part 0), "25" (the
//   imaginary part 0): the algebraic form, the imaginary part's sign in its
//   field ("-40");
//   "50∠53,13", "50<53,13", with "°" or "deg" (degrees) or "рад" or "rad"
//   (radians) after it: the exponential form. An argument in the unit that
//   `degrees` does not show is refused, as are texts that are not numbers,
//   naming the part. Spaces (code 32) may stand around each part, "−" is
//   the minus sign of print, one pair of brackets may surround the whole,
//   and a "+" before a part is dropped from its field's text. It reads what
//   WriteNumber writes of a number. The invisible formatting marks of
//   TextRules.h are ignored wherever they stand ("\u200F30+j40" is 30+j40).
//   A part refused only because its value lies past the format's range
//   ("1e99999") is TooLarge; one that underflows reads as the fields read it.
EntryReading ReadNumberEntry(std::string_view text, bool degrees, const Separators& separators);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
