// The rules every reader of the user's text keeps alike, so that a number, a
// unit or a name pasted from a web page, a PDF or a chat reads the same in
// each tool, and a refusal quotes it the same way. UTF-8 throughout; no
// back end is involved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace phasorix {

// One character of UTF-8 text: its code point and its length in bytes. A
// byte that starts no well-formed sequence (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, past U+10FFFF) is one
// character of its own, U+FFFD, one byte long and not `wellFormed`, so a
// reader stepping by `length` never splits a character and never loses a
// byte, and one that must refuse such bytes can tell them from a U+FFFD typed.
struct CodePoint {
    char32_t c = 0;
    std::size_t length = 0;
    bool wellFormed = true;
};

// The character of `utf8` that starts at byte `at`; at or past the end,
// {0, 0}, so a loop stepping by its length stops there.
//   CodePointAt("\xD0\xB0b", 0) -> {U+0430, 2}   CodePointAt("\xFFb", 0) -> {U+FFFD, 1, not well formed}
CodePoint CodePointAt(std::string_view utf8, std::size_t at);

// The formatting and direction characters a paste brings along, which show
// nothing and mean nothing in a number: U+200B–U+200F (zero widths, the
// left-to-right and right-to-left marks), U+202A–U+202E (embeddings and
// overrides), U+2066–U+2069 (isolates), U+061C (the Arabic letter mark) and
// U+FEFF (the byte order mark, or zero-width no-break space).
bool IsInvisibleFormatting(char32_t c);

// `utf8` with every such character taken out; everything else, bytes that are
// no UTF-8 included, kept as it was.
//   "\u200F30+j40" -> "30+j40"   "1\u200B000" -> "1000"
std::string WithoutInvisibleFormatting(std::string_view utf8);

// At most `limit` characters of `utf8` (counted in code points) for a
// message: a longer text keeps its beginning and its end and loses its
// middle to one "…", so a refusal of a 10,000-digit paste still shows where
// it starts and ends. A text of `limit` characters or fewer is kept whole.
//   QuotedForMessage("abcdefghij", 5) -> "ab…ij"
std::string QuotedForMessage(std::string_view utf8, std::size_t limit = 40);

// Whether `text` is written as a field's number is (spaces, a sign, digits
// with `decimal` as the decimal separator, an exponent after "E" or "e" with
// as many digits as it has) and its value's magnitude is past the 80-bit
// format's largest finite value, 1.18973149535723176502E4932: the reason a
// reader that refuses it should give is that it is too large. An underflow
// is no such text, nor is anything that is not written as a number.
//   "1e99999" -> true   "-1E4933" -> true   "1E4932" -> false
//   "1e-99999" -> false   "1e99999x" -> false
bool IsPastFormatRange(std::string_view text, std::string_view decimal);

}  // namespace phasorix
