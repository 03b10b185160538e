// The one rule for a name the user gives a number (a quantity, a diagram's
// arrow, a record entry, a tool's unknown): names as courses write them, E1,
// Z_1, I11, U_ab, φ1, Е1 typed on a Russian keyboard. UTF-8 throughout; no
// back end is involved, so the windows may use it directly.
//
// A name is a letter followed by letters, digits 0-9 and "_", at most
// kMaxNameLength characters. The letters are the Latin ones (A-Z, a-z), the
// Russian alphabet (А-Я, а-я, Ё, ё) and the Greek one without accents
// (Α-Ω, α-ω, ς). Case counts: "e1" and "E1" are two names.
//
// Cyrillic letters drawn exactly as a Latin one are that Latin letter when
// names are compared, so "Е1" typed with the Russian layout finds E1: the
// capitals А В Е К М Н О Р С Т Х and the small а е о р с х. A name keeps the
// letters it was typed with; only its key (NameKey) folds them. Cyrillic у
// and Latin y, or Greek capitals and Latin ones, are told apart: the first
// pair differs in most type, and no layout a learner here types with gives
// the Greek capitals.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace phasorix {

inline constexpr std::size_t kMaxNameLength = 32;  // characters (code points)

enum class NameFault {
    None,
    Empty,           // nothing left once formatting characters and surrounding spaces are gone
    NotLetterFirst,  // the first character is a digit, "_" or anything else that is no letter
    BadCharacter,    // a character after the first that is no letter, digit or "_"
    TooLong,         // more than kMaxNameLength characters
    NotUtf8,         // bytes that are no UTF-8
};

struct NameCheck {
    NameFault fault = NameFault::None;
    std::string name;       // where fault is None: the name as it is kept
    std::string character;  // for NotLetterFirst and BadCharacter: the refused character, as typed
    std::size_t position = 0;  // and its place in the name, counted in characters from 0

    bool Ok() const { return fault == NameFault::None; }
};

// A text typed or pasted as a name, checked and put in the form it is kept
// in: the formatting and direction characters a paste brings (zero widths,
// direction marks, embeddings, isolates, the byte order mark; see
// TextRules.h) are taken out, spaces around it (code 32, tab, no-break
// space) dropped, and a letter typed as a base and a combining mark (Е with
// U+0308, И with U+0306) written as the one letter a keyboard gives (Ё, Й).
//   "Z_1" -> "Z_1"   "\u200FE1\u200E" -> "E1"   " φ1 " -> "φ1"
//   "1Z" -> NotLetterFirst "1"   "Z 1" -> BadCharacter " " at 1   "" -> Empty
NameCheck CheckName(std::string_view text);

// CheckName's name, or nothing where the text is refused.
std::optional<std::string> NormalizedName(std::string_view text);

// What two names are compared by: the name as CheckName keeps it, with each
// Cyrillic look-alike replaced by its Latin letter. A text that is no name
// has the empty key, which no name has.
//   NameKey("Е1") == NameKey("E1") == "E1"   NameKey("Ха") == "Xa"
std::string NameKey(std::string_view text);

// True where both are names and their keys are equal.
//   SameName("Е1", "E1")   !SameName("e1", "E1")   !SameName("1", "1")
bool SameName(std::string_view a, std::string_view b);

}  // namespace phasorix
