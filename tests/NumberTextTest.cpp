/*
 * Pins down how numbers become text and text becomes numbers, mostly through tables of inputs with
 * their exact expected results. Formatting is checked first, then parsing, then the two together,
 * where a formatted text has to survive being read and formatted again. The parsing tests also
 * watch the x87 flags and control word, because an overflow met while reading digits must surface
 * as EConvertError and leave no trace in the unit. Two small text rules close the set: the choice
 * of a locale's separator and the final period of an error message.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>

#include "Extended.h"
#include "Failures.h"
#include "NumberText.h"

namespace {

using phasorix::EConvertError;
using phasorix::FormatNumber;
using phasorix::ParseNumber;
using phasorix::Separators;

// The decimal separator comes first, then the thousands separator; kComma groups nothing.
const Separators kPoint{".", ","};
const Separators kComma{",", ""};
const std::string kNbsp = "\u00A0";

// One row: precision counts significant digits, digits counts the places after the decimal
// separator in fixed notation. The text is what kPoint gives.
struct FormatCase {
    const char* name;
    long double value;
    int precision;
    int digits;
    const char* text;
};

// The value is first rounded to the precision, then laid out. 10000/3 at precision 4 becomes 3333,
// padded to 3,333.0000; 100000/3 needs five integer digits, more than the precision, and turns
// scientific as 3.333E4. The rounding comes before that choice, so 9999.5 becomes 10000 and shows
// as 1E4. Scientific notation drops trailing zeros and ignores digits. Precisions 0 and 1 act as
// 2, and a minus sign stays only if a non-zero digit is left.
const FormatCase kFormatCases[] = {
    {"zero", 0.0L, 4, 4, "0.0000"},
    {"negative zero", -0.0L, 4, 4, "0.0000"},
    {"zero, no digits", 0.0L, 4, 0, "0"},
    {"pi 4/4", phasorix::kPi, 4, 4, "3.1420"},
    {"pi 12/12", phasorix::kPi, 12, 12, "3.141592653590"},
    {"2/3", 2.0L / 3, 4, 4, "0.6667"},
    {"10/3", 10.0L / 3, 4, 4, "3.3330"},
    {"100/3", 100.0L / 3, 4, 4, "33.3300"},
    {"10000/3", 10000.0L / 3, 4, 4, "3,333.0000"},
    {"100000/3", 100000.0L / 3, 4, 4, "3.333E4"},
    {"1234.5 12/4", 1234.5L, 12, 4, "1,234.5000"},
    {"1234.5 12/0", 1234.5L, 12, 0, "1,235"},
    {"1000 4/2", 1000.0L, 4, 2, "1,000.00"},
    {"1000 3/2", 1000.0L, 3, 2, "1E3"},
    {"9999.4", 9999.4L, 4, 4, "9,999.0000"},
    {"9999.5 carries into scientific", 9999.5L, 4, 4, "1E4"},
    {"12345.6", 12345.6L, 4, 4, "1.235E4"},
    {"-98765.4321", -98765.4321L, 4, 4, "-9.877E4"},
    {"150 precision 0", 150.0L, 0, 4, "1.5E2"},
    {"150 precision 1", 150.0L, 1, 4, "1.5E2"},
    {"150 precision 2", 150.0L, 2, 4, "1.5E2"},
    {"99.4 precision 1", 99.4L, 1, 4, "99.0000"},
    {"0.125", 0.125L, 4, 2, "0.13"},
    {"2.5 away from zero", 2.5L, 4, 0, "3"},
    {"-2.5 away from zero", -2.5L, 4, 0, "-3"},
    {"0.5 away from zero", 0.5L, 4, 0, "1"},
    {"0.4", 0.4L, 4, 0, "0"},
    {"-0.00004 loses its sign", -0.00004L, 4, 4, "0.0000"},
    {"-0.00005 keeps its sign", -0.00005L, 4, 4, "-0.0001"},
    {"0.000123456 4/4", 0.000123456L, 4, 4, "0.0001"},
    {"0.000123456 12/12", 0.000123456L, 12, 12, "0.000123456000"},
    {"5e-13", 5e-13L, 12, 12, "0.000000000001"},
    {"1e-300", 1e-300L, 12, 12, "0.000000000000"},
    {"987654321.987654", 987654321.987654L, 12, 4, "987,654,321.9880"},
    {"123456789012.5", 123456789012.5L, 12, 0, "123,456,789,013"},
    {"999999999999.5", 999999999999.5L, 12, 0, "1E12"},
    {"-1234567.891", -1234567.891L, 12, 3, "-1,234,567.891"},
    {"1e20", 1e20L, 12, 4, "1E20"},
    {"-1e100", -1e100L, 12, 12, "-1E100"},
    // Beyond the worked examples: the extremes of the format.
    {"denormal shows as zero", 0x1p-16400L, 12, 12, "0.000000000000"},
    {"smallest normal", 0x1p-16382L, 12, 12, "0.000000000000"},
    {"largest finite", 1.18973149535723176502e4932L, 12, 4, "1.18973149536E4932"},
    {"tiny negative rounds to zero", -1e-13L, 12, 12, "0.000000000000"},
    {"infinity", __builtin_infl(), 4, 4, "INF"},
    {"negative infinity", -__builtin_infl(), 4, 4, "-INF"},
    {"NaN is never signed", -__builtin_nanl(""), 4, 4, "NAN"},
    {"digits above 18 act as 18", 0.5L, 4, 40, "0.500000000000000000"},
    {"18 significant digits", 1.0L / 3, 18, 18, "0.333333333333333333"},
    {"grouping of 7 digits", 1234567.0L, 12, 0, "1,234,567"},
    // Taken to 18 digits first (2.50000000000000000), then cut half away from
    // zero: the double rounding gives 3 where a single rounding would give 2.
    {"18-digit first rounding", 2.5L - 0x1p-62L, 4, 0, "3"},
    {"18-digit first rounding, negative", -(0.125L - 0x1p-65L), 12, 2, "-0.13"},
};

TEST(FormatNumber, WorkedExamples)
{
    for (const auto& row : kFormatCases) {
        // The trace names the failing row, and EXPECT lets the remaining rows run.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatNumber(row.value, row.precision, row.digits, kPoint), row.text)
            << "precision " << row.precision << " digits " << row.digits;
    }
}

TEST(FormatNumber, LocaleWithCommaAndNoBreakSpace)
{
    const Separators locale{",", kNbsp};
    // The no-break space takes two bytes in UTF-8, so separators have to be inserted as strings,
    // not as single bytes.
    EXPECT_EQ(FormatNumber(10000.0L / 3, 4, 4, locale), "3" + kNbsp + "333,0000");
    EXPECT_EQ(FormatNumber(12345.6L, 4, 4, locale), "1,235E4");
    EXPECT_EQ(FormatNumber(1234567.0L, 12, 2, locale), "1" + kNbsp + "234" + kNbsp + "567,00");
}

TEST(FormatNumber, EmptySeparators)
{
    EXPECT_EQ(FormatNumber(1234567.25L, 12, 2, Separators{".", ""}), "1234567.25");
    // With no decimal separator the fraction digits follow the integer part directly.
    EXPECT_EQ(FormatNumber(12.5L, 4, 2, Separators{"", ","}), "1250");
    // Longer than one character is outside the contract, but must still be safe.
    const std::string wide(40, '_');
    // Three thousands separators and one decimal separator of 40 bytes each, with 30 digits, make
    // 190 bytes, far more than an ordinary result.
    EXPECT_EQ(FormatNumber(123456789012.0L, 12, 18, Separators{wide, wide}),
              "123" + wide + "456" + wide + "789" + wide + "012" + wide + std::string(18, '0'));
}

struct ParseCase {
    const char* text;
    long double value;
};

TEST(ParseNumber, AcceptedTexts)
{
    // Digits may be missing on either side of the separator, or on both, as in the lone comma that
    // reads as 0. An exponent letter with no digits after it counts as exponent 0, and leading
    // zeros in an exponent are harmless. A result too small for the format becomes 0, not an
    // error.
    const ParseCase cases[] = {
        {"12", 12},          {" -1,5 ", -1.5L},     {"+,5", 0.5L},     {",", 0},           {"5,", 5},
        {"5,E3", 5000},      {"12e3", 12000},       {"12E+3", 12000},  {"2,5E-3", 0.0025L}, {"1E", 1},
        {"1e+", 1},          {"1E-", 1},            {"0001E0000005", 100000},
        {"1E-4999", 0},      {"   7   ", 7},         {"1,000", 1},      {"0,1", 0.1L},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseNumber(row.text, kComma), row.value);
    }
}

TEST(ParseNumber, SignedZeros)
{
    // The sign has to survive even without a digit, and only signbit can show it, since -0 equals
    // 0.
    EXPECT_TRUE(std::signbit(ParseNumber("-,", kComma)));
    EXPECT_TRUE(std::signbit(ParseNumber("-0", kComma)));
    EXPECT_FALSE(std::signbit(ParseNumber("0", kComma)));
}

TEST(ParseNumber, LargestAndSmallestMagnitudes)
{
    // The largest finite value is about 1.19E4932, so this exponent still fits, while 1E4933 is
    // among the rejected texts.
    const long double big = ParseNumber("1E4932", kComma);
    EXPECT_TRUE(std::isfinite(big));
    EXPECT_GT(big, 9.99e4931L);
    // A subnormal value is accepted as it is.
    const long double tiny = ParseNumber("1e-4940", kComma);
    EXPECT_GT(tiny, 0);
    // 2^-16382 is the smallest normal number, so anything positive below it is subnormal.
    EXPECT_LT(tiny, 0x1p-16382L);
}

TEST(ParseNumber, MantissaIsBuiltDigitByDigitWithRounding)
{
    // 20 nines: the 20th step rounds M x 10 + 9 to extended, no further scaling.
    long double m = 0;
    // Nineteen nines still fit in the 64-bit significand; twenty exceed 2^64, about 1.8E19, so the
    // last step is the first to round.
    for (int i = 0; i < 20; ++i) m = m * 10 + 9;
    EXPECT_EQ(ParseNumber("99999999999999999999", kPoint), m);
    // The fraction is scaled once after all digits are read.
    EXPECT_EQ(ParseNumber("0.1", kPoint), 1.0L / 10);
    // Three fraction digits against exponent 2 leave a net exponent of -1: the digits 123456 are
    // divided by 10 once. Scaling twice could round twice.
    EXPECT_EQ(ParseNumber("123.456e2", kPoint), 123456.0L / 10);
}

TEST(ParseNumber, RejectedTexts)
{
    // These are read with a comma as decimal separator, so 1.5 fails. Spaces are accepted around a
    // number but not inside it, and a tab is no space. An exponent needs a mantissa digit or
    // separator before it, and 1E4933 is refused because its value is out of range.
    const char* const cases[] = {
        "",      "   ",   "-",     "+",    "1.5",    "1 000", "--1",  "+-1", "1E+-5", "- 1",
        "1 E5",  "1E 5",  "\t1",   "E5",   "+E5",    "1,2,3", "1E4933", "1E12345", "1e4999", "abc",
        "0x10",  "1e5x",  "nan",   "inf",  "1,5 x",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseNumber(text, kComma), EConvertError);
    }
    // A no-break space is neither skipped as a blank nor taken as grouping.
    EXPECT_THROW(ParseNumber("1" + kNbsp + "000", kComma), EConvertError);
    EXPECT_THROW(ParseNumber(kNbsp + "1", kComma), EConvertError);
}

TEST(ParseNumber, MessageQuotesTheWholeText)
{
    try {
        // The leading space would be skipped in a valid number, yet the message must keep it.
        ParseNumber(" x", kPoint);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "' x' is not a valid floating point value");
    }
    try {
        ParseNumber("3,333.0000", kPoint);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'3,333.0000' is not a valid floating point value");
    }
}

TEST(ParseNumber, ThousandsSeparatorInAFormattedResultIsRejectedButScientificFormReadsBack)
{
    // 1234 formats as 1,234.0000, whose comma the parser refuses. 12345 formats as 1.235E4, which
    // has no grouping and reads back as 12350, the rounded value.
    EXPECT_THROW(ParseNumber(FormatNumber(1234.0L, 4, 4, kPoint), kPoint), EConvertError);
    EXPECT_EQ(ParseNumber(FormatNumber(12345.0L, 4, 4, kPoint), kPoint), 12350);
}

TEST(ParseNumber, MultiByteDecimalSeparator)
{
    const Separators arabic{"\u066B", ""};
    EXPECT_EQ(ParseNumber("2\u066B5", arabic), 2.5L);
    // U+066B is the two bytes D9 AB; the first one alone must not match, nor may the comparison
    // run past the end of the text.
    EXPECT_THROW(ParseNumber("2\xD9", arabic), EConvertError);  // a cut-off separator
}

TEST(ParseNumber, OverflowAndHugeTextsAreConversionErrorsNeverFaults)
{
    // A mantissa of 5000 digits overflows even though the exponent would bring it back.
    const std::string longMantissa = std::string(5000, '9') + "E-4999";
    EXPECT_THROW(ParseNumber(longMantissa, kPoint), EConvertError);
    // A million digits after the separator: zero, read in one linear pass.
    EXPECT_EQ(ParseNumber("0." + std::string(1000000, '0') + "1", kPoint), 0);
    EXPECT_THROW(ParseNumber(std::string(1000000, '7'), kPoint), EConvertError);
    // The overflow happened inside the parser, so its flag has to be cleared before the exception
    // leaves.
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    // Overflowing digits followed by something else that makes the text invalid.
    for (const char* tail : {"x", " 1", "e-10000", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(tail);
        // The digits overflow before the tail is reached, so the flags must be clean on this way
        // out too, whichever reason leads to the refusal.
        EXPECT_THROW(ParseNumber(std::string(5000, '1') + tail, kPoint), EConvertError);
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    }
}

TEST(ParseNumber, LeavesTheControlWordAndFlagsAsFound)
{
    phasorix::EstablishFloatEnvironment();
    const auto before = phasorix::CurrentControlWord();
    ParseNumber("1E4900", kPoint);
    EXPECT_THROW(ParseNumber("1E4999", kPoint), EConvertError);
    EXPECT_EQ(phasorix::CurrentControlWord(), before);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    // Even under a control word that unmasks the faults, parsing stays silent
    // and puts that control word back.
    const std::uint16_t strict = 0x1332;
    // With these faults unmasked, an overflow in the parser would trap and end the test program,
    // so the parser has to mask them while it works.
    asm volatile("fldcw %0" : : "m"(strict));
    const auto strictAsRead = phasorix::CurrentControlWord();  // the unit sets reserved bit 6
    EXPECT_THROW(ParseNumber("1E4999", kPoint), EConvertError);
    EXPECT_EQ(ParseNumber("1E-4999", kPoint), 0);
    EXPECT_EQ(phasorix::CurrentControlWord(), strictAsRead);
    // Tests that run later in this process would otherwise inherit the unmasked faults.
    phasorix::EstablishFloatEnvironment();
}

TEST(ParseNumber, RoundTripsFormattedTextsAtTwelveDigits)
{
    // No thousands separator, because a grouped text would not read back.
    const Separators plain{".", ""};
    const long double values[] = {phasorix::kPi, -2.0L / 3, 1e-7L, 123456789.123L, 6.02214076e23L, -1e-4000L};
    for (long double v : values) {
        const std::string once = FormatNumber(v, 12, 12, plain);
        // Texts are compared, not values: digits beyond the twelfth are lost in the first
        // formatting, but a second one must change nothing more. -1E-4000 becomes an unsigned zero
        // and stays so.
        EXPECT_EQ(FormatNumber(ParseNumber(once, plain), 12, 12, plain), once);
    }
}

TEST(LocaleSeparator, OneCharacterRule)
{
    using phasorix::LocaleSeparator;
    EXPECT_EQ(LocaleSeparator(",", "."), ",");
    EXPECT_EQ(LocaleSeparator(kNbsp, ","), kNbsp);
    // Length is counted in characters; this one takes three bytes.
    EXPECT_EQ(LocaleSeparator("\u202F", ","), "\u202F");  // narrow no-break space: one character
    // An empty separator is a valid choice and is not replaced by the second argument.
    EXPECT_EQ(LocaleSeparator("", ","), "");
    EXPECT_EQ(LocaleSeparator("..", "."), ".");
    // Two characters bring in the second argument whole; the first character is not kept.
    EXPECT_EQ(LocaleSeparator("'\u2019", ","), ",");
}

TEST(ErrorBoxText, PeriodRule)
{
    using phasorix::ErrorBoxText;
    // A period is added after a letter or a digit; after punctuation, a quote or a space the text
    // stays as it is.
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("'x' is not a valid floating point value"), "'x' is not a valid floating point value.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Done!"), "Done!");
    EXPECT_EQ(ErrorBoxText("ends with a quote'"), "ends with a quote'");
    EXPECT_EQ(ErrorBoxText("ends with 5"), "ends with 5.");
    // The last letter is Cyrillic and takes two bytes, so a check of the last byte for ASCII
    // letters would miss it.
    EXPECT_EQ(ErrorBoxText("Ошибка"), "Ошибка.");
    EXPECT_EQ(ErrorBoxText("trailing space "), "trailing space ");
    // There is no last character to look at, and no period is added.
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
