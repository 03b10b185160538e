// The text rules every reader shares: which characters a paste brings along
// that mean nothing, taking them out without touching anything else, and the
// quote of a long text in a message.
#include <gtest/gtest.h>

#include <gmp.h>

#include <cstdint>
#include <string>

#include "TextRules.h"

namespace {

using phasorix::CodePoint;
using phasorix::CodePointAt;
using phasorix::IsInvisibleFormatting;
using phasorix::IsPastFormatRange;
using phasorix::QuotedForMessage;
using phasorix::WithoutInvisibleFormatting;

// Every reader steps through the text with this one decoder: each length of
// sequence at its largest and smallest, and each way bytes fail to be UTF-8,
// which must come out as one byte, U+FFFD, not well formed, unlike a U+FFFD
// typed; past the end it is nothing, so a loop stepping by the length stops.
TEST(TextRules, CodePointAtDecodesOneCharacter)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t at;
        CodePoint expected;
    };
    constexpr CodePoint kNoUtf8{U'\uFFFD', 1, false};
    const Case cases[] = {
        {"ASCII", "a", 0, {U'a', 1, true}},
        {"nul", std::string("\0", 1), 0, {0, 1, true}},
        {"two bytes, the first", "\xC2\x80", 0, {0x80, 2, true}},
        {"two bytes, Cyrillic after a letter", "b\xD0\xB0", 1, {0x0430, 2, true}},
        {"three bytes, the first", "\xE0\xA0\x80", 0, {0x0800, 3, true}},
        {"three bytes, the minus of print", "\xE2\x88\x92", 0, {0x2212, 3, true}},
        {"the replacement character typed", "\xEF\xBF\xBD", 0, {0xFFFD, 3, true}},
        {"four bytes, the first", "\xF0\x90\x80\x80", 0, {0x10000, 4, true}},
        {"four bytes, astral", "\xF0\x9D\x9C\x91", 0, {0x1D711, 4, true}},
        {"four bytes, the last code point", "\xF4\x8F\xBF\xBF", 0, {0x10FFFF, 4, true}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, kNoUtf8},
        {"lead past F4", "\xF5\x80\x80\x80", 0, kNoUtf8},
        {"a surrogate", "\xED\xA0\x80", 0, kNoUtf8},
        {"overlong two bytes", "\xC1\xBF", 0, kNoUtf8},
        {"overlong three bytes", "\xE0\x80\x80", 0, kNoUtf8},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, kNoUtf8},
        {"a stray continuation byte", "\x80", 0, kNoUtf8},
        {"cut short by the end", "\xE2\x88", 0, kNoUtf8},
        {"cut short by a letter", "\xE2(\x92", 0, kNoUtf8},
        {"0xFF", "\xFF", 0, kNoUtf8},
        {"empty", "", 0, {0, 0, true}},
        {"past the end", "ab", 2, {0, 0, true}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const CodePoint got = CodePointAt(row.text, row.at);
        EXPECT_EQ(static_cast<std::uint32_t>(got.c), static_cast<std::uint32_t>(row.expected.c));
        EXPECT_EQ(got.length, row.expected.length);
        EXPECT_EQ(got.wellFormed, row.expected.wellFormed);
    }
}

// Each range's ends and its neighbours outside, written as code points, so a
// range off by one on either side shows.
TEST(TextRules, InvisibleFormattingIsExactlyTheListedRanges)
{
    struct Case {
        char32_t c;
        bool invisible;
    };
    const Case cases[] = {
        {0x200A, false}, {0x200B, true},  {0x200C, true},  {0x200E, true},  {0x200F, true},  {0x2010, false},
        {0x2029, false}, {0x202A, true},  {0x202E, true},  {0x202F, false}, {0x2065, false}, {0x2066, true},
        {0x2069, true},  {0x206A, false}, {0x061B, false}, {0x061C, true},  {0x061D, false}, {0xFEFE, false},
        {0xFEFF, true},  {0xFF00, false}, {0x00A0, false}, {0x2212, false}, {0x0020, false}, {0x0000, false},
        {0x1200F, false}, {0x10FEFF, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(row.c));
        EXPECT_EQ(IsInvisibleFormatting(row.c), row.invisible);
    }
}

// The marks as a paste brings them, written here byte by byte, around and
// inside a number; what stays is every other byte in its order, the
// no-break space of a group separator, the minus of print and bytes that are
// no UTF-8 among them.
TEST(TextRules, WithoutInvisibleFormattingKeepsEverythingElse)
{
    struct Case {
        const char* name;
        std::string text, kept;
    };
    const Case cases[] = {
        {"right-to-left mark before", "\xE2\x80\x8F" "30+j40", "30+j40"},
        {"left-to-right mark after", "30+j40\xE2\x80\x8E", "30+j40"},
        {"Arabic letter mark inside", "3\xD8\x9C" "0", "30"},
        {"byte order mark first", "\xEF\xBB\xBF" "1,5", "1,5"},
        {"zero width space in a group", "1\xE2\x80\x8B" "000", "1000"},
        {"isolates around", "\xE2\x81\xA6" "-2\xE2\x81\xA9", "-2"},
        {"first strong isolate, pop", "\xE2\x81\xA8" "7\xE2\x81\xA9", "7"},
        {"embedding and override", "\xE2\x80\xAA\xE2\x80\xAE" "5\xE2\x80\xAC", "5"},
        {"only marks", "\xE2\x80\x8F\xE2\x80\x8E\xEF\xBB\xBF", ""},
        {"empty", "", ""},
        {"no-break space kept", "1\xC2\xA0" "000", "1\xC2\xA0" "000"},
        {"narrow no-break space kept", "1\xE2\x80\xAF" "000", "1\xE2\x80\xAF" "000"},
        {"minus of print kept", "\xE2\x88\x92" "5", "\xE2\x88\x92" "5"},
        {"hyphen kept", "\xE2\x80\x90", "\xE2\x80\x90"},
        {"Cyrillic kept", "\xD1\x80\xD0\xB0\xD0\xB4", "\xD1\x80\xD0\xB0\xD0\xB4"},
        {"stray bytes kept", "\xFF" "1\x80\xE2\x80", "\xFF" "1\x80\xE2\x80"},
        {"a mark cut short is no mark", "1\xE2\x80", "1\xE2\x80"},
        {"an overlong mark is no mark", "\xF0\x82\x80\x8F" "1", "\xF0\x82\x80\x8F" "1"},
        {"nul kept", std::string("1\0" "2", 3), std::string("1\0" "2", 3)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WithoutInvisibleFormatting(row.text), row.kept);
    }
}

// Counted in characters, not bytes: the beginning keeps the odd one, "…"
// stands for the middle, and a character is never split.
TEST(TextRules, QuotedForMessageElidesTheMiddle)
{
    const std::string digits(10000, '7');
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string quoted;
    };
    const Case cases[] = {
        {"short kept whole", "abc", 40, "abc"},
        {"empty", "", 40, ""},
        {"exactly the limit kept whole", "abcde", 5, "abcde"},
        {"one past the limit", "abcdef", 5, "ab\xE2\x80\xA6" "ef"},
        {"even limit", "abcdefghij", 4, "ab\xE2\x80\xA6" "j"},
        {"limit one", "abc", 1, "\xE2\x80\xA6"},
        {"limit zero", "abc", 0, ""},
        {"Cyrillic counted as characters", "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4\xD0\xB5", 5,
         "\xD0\xB0\xD0\xB1\xE2\x80\xA6\xD0\xB4\xD0\xB5"},
        {"Cyrillic within the limit", "\xD0\xB0\xD0\xB1\xD0\xB2", 3, "\xD0\xB0\xD0\xB1\xD0\xB2"},
        {"stray bytes one each", "\xFF\xFE\xFD\xFC\xFB\xFA", 5, "\xFF\xFE\xE2\x80\xA6\xFB\xFA"},
        {"astral characters whole", "\xF0\x9D\x9C\x91\xF0\x9D\x9C\x92\xF0\x9D\x9C\x93", 2,
         "\xF0\x9D\x9C\x91\xE2\x80\xA6"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QuotedForMessage(row.text, row.limit), row.quoted);
    }

    // Ten thousand digits become twenty, "…", nineteen: forty characters.
    const std::string quoted = QuotedForMessage("1" + digits + "9");
    EXPECT_EQ(quoted, "1" + std::string(19, '7') + "\xE2\x80\xA6" + std::string(18, '7') + "9");
    EXPECT_EQ(QuotedForMessage(std::string(40, '5')), std::string(40, '5'));
}

// The format's largest finite value, (2^64 − 1) 2^16320, all 4933 of its
// digits, worked out with GMP's integers.
std::string LargestFinite()
{
    mpz_t largest;
    mpz_init_set_ui(largest, 1);
    mpz_mul_2exp(largest, largest, 64);
    mpz_sub_ui(largest, largest, 1);
    mpz_mul_2exp(largest, largest, 16320);
    std::string digits(mpz_sizeinbase(largest, 10) + 1, '\0');
    mpz_get_str(digits.data(), 10, largest);
    mpz_clear(largest);
    digits.resize(digits.find('\0'));
    return digits;
}

// Past the largest finite value, by its exact digits and by its decimal
// place, with either separator and an exponent of any length; an underflow
// and anything not written as a number are not.
TEST(TextRules, PastFormatRangeIsPastTheLargestFiniteValue)
{
    const std::string largest = LargestFinite();
    ASSERT_EQ(largest.size(), 4933u);
    ASSERT_EQ(largest.substr(0, 21), "118973149535723176502");
    ASSERT_EQ(largest.substr(largest.size() - 2), "40");
    std::string above = largest, below = largest;
    above.back() = '1';                 // one above
    below[below.size() - 2] = '3';      // ten below
    struct Case {
        const char* name;
        std::string text;
        const char* decimal;
        bool past;
    };
    const Case cases[] = {
        {"the largest itself", largest, ".", false},
        {"one above it", above, ".", true},
        {"ten below it", below, ".", false},
        {"a fraction above it", largest + ",0000000000000000000001", ",", true},
        {"zero fraction after it", largest + ",0000", ",", false},
        {"negative, above", " -" + above + " ", ".", true},
        {"its first digits, under it", "1.18973149535723176502E4932", ".", false},
        {"its first digits rounded up", "1.18973149535723176503E4932", ".", true},
        {"written from the other end", "0,000118973149535723176503e4936", ",", true},
        {"1E4932", "1E4932", ".", false},
        {"1E4933", "1E4933", ".", true},
        {"-1E4933", "-1E4933", ".", true},
        {"1e99999", "1e99999", ".", true},
        {"an exponent of 30 digits", "1e+100000000000000000000000000000", ".", true},
        {"a long exponent brought back", "0.000000001e4941", ".", false},
        {"leading zeros", "0000000000000000000000001E4932", ".", false},
        {"zero, whatever its exponent", "0e99999", ".", false},
        {"an underflow", "1e-99999", ".", false},
        {"a long negative exponent", "1e-100000000000000000000000000000", ".", false},
        {"the separator alone", ",E99999", ",", false},
        {"a multi-byte separator", "1\u066B5E4933", "\u066B", true},
        {"the other separator", "1,5E4933", ".", false},
        {"a letter after", "1e99999x", ".", false},
        {"two signs", "+-1e99999", ".", false},
        {"no digits", "e99999", ".", false},
        {"a space inside", "1 e99999", ".", false},
        {"a tab before", "\t1e99999", ".", false},
        {"empty", "", ".", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsPastFormatRange(row.text, row.decimal), row.past);
    }
}

}  // namespace
