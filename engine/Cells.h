// One cell of a system of equations: a coefficient or a right-hand side as
// the learner types it, read into its exact complex value. UTF-8
// throughout. Every number and name becomes its 80-bit value (a number as
// the number text reads it, an exponential number as the ">>" conversion
// computes its two parts before writing them, a name as the value its
// quantity holds); from there the expression is worked out exactly.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Engine.h"
#include "Exact.h"
#include "Float80.h"
#include "Language.h"

namespace phasorix {

// Why a cell was refused; `part` is the text it names.
enum class CellFault {
    None,
    NotANumber,           // a number the number text does not read ("1,2,3")
    TooLarge,             // a number past the format's range, or an exponential one whose parts are
    UnknownName,          // no quantity has this name
    NameTooLong,          // a name of more than kMaxNameLength characters
    BadExponential,       // "50∠" with no argument, or "∠30" with no modulus
    UnexpectedCharacter,  // a character that begins nothing here ("$", "1.5" where the point is no separator)
    MissingOperand,       // a number or a name was needed where `part` stands; the end where it is empty
    MissingOperator,      // two terms side by side; `part` is the second ("30 j40")
    UnclosedBracket,      // `part` runs from the "(" that is not closed to the end
    UnopenedBracket,      // a ")" with no "(" before it
    DivisionByZero,       // `part` is a divisor whose value is exactly 0
    TooDeep,              // brackets or signs nested past kMaxCellDepth; `part` is the one too many
};

// How deep brackets and signs may nest in a cell: far past any equation's
// need, and a pasted text of thousands of "(" is refused rather than read
// one level of the reader's stack each.
inline constexpr std::size_t kMaxCellDepth = 100;

// A quantity's value, as the 80-bit parts it holds.
struct CellValue {
    float80::Bits real, imaginary;
};

// Finds a quantity by its name (given as CheckName keeps it), by the one
// name rule (SameName, Names.h); nothing where there is none.
using CellLookup = std::function<std::optional<CellValue>(std::string_view name)>;

inline namespace PHASORIX_BACKEND {

struct CellReading {
    CellFault fault = CellFault::None;
    std::string part;           // the part named, invisible formatting taken out
    std::size_t position = 0;   // where it begins, in characters from 0 (of the text without invisible marks)
    exact::Complex value;       // where fault is None

    bool Ok() const { return fault == CellFault::None; }
};

// Reads a cell. Empty (or spaces only) is 0. Otherwise an expression of
// terms joined by + and − ("-", "−"), each a product or quotient of factors
// (× "*" "·" "⋅" multiply, "/" "÷" divide, binding tighter), a factor being
// a unary + or − before a factor, or one of:
//   a real number        "30", "318,31", "1,5E-3" (ParseNumber's rules with `separators`)
//   an imaginary one     "j40", "j318,31", "40j"
//   an exponential one   "50∠−30" or "50<-30", the argument in the unit `degrees` says, or
//                        with its own: "50∠30°", "50∠30 deg", "50∠0,5 рад", "50∠0,5 rad"
//   a quantity's name    "Z1", "E_2", "Е1" (by `lookup`); a name that begins with "j" and a
//                        digit is read as an imaginary number
//   an expression in brackets  "(30 + j40)"
//   "Z1 + Z3" "−Z3" "E1/Z1 − E2/Z2" "1/Z1 + 1/Z2 + 1/Z3" "2·(30 + j40)"
// Invisible formatting characters (TextRules.h) are taken out first; spaces
// (code 32, tab, no-break space) may stand between the parts. Raises
// nothing: every fault is in the reading.
CellReading ReadCell(std::string_view text, bool degrees, const Separators& separators, const CellLookup& lookup);

// The message for a refused cell, naming its part (quoted by the entry
// line's rules, at most about 40 characters); the window puts the row and
// the column before it.
//   UnknownName "Z4" -> "Нет величины с именем «Z4»." / "There is no quantity named “Z4”."
std::string CellRefusal(const CellReading& reading, Language language);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
