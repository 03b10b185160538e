/*
 * These tests pin the exact text FormatNumber makes from 80-bit extended values and the exact
 * value ParseNumber reads from text, under several pairs of separators. Tables carry most of the
 * cases, and each row's name or text goes into the trace so that a failure points at its row. The
 * two directions meet where formatted text is parsed again, which works only when it holds no
 * thousands separator. Several tests also require the floating-point flags, and in one build the
 * x87 control word, to be left as they were. The last two tests cover the choice of a locale
 * separator and the closing period of error messages.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <string>

#include "EngineTest.h"
#include "Extended.h"
#include "Failures.h"
#include "NumberText.h"

namespace {

using phasorix::EConvertError;
using phasorix::Extended;
using phasorix::FormatNumber;
using phasorix::ParseNumber;
using phasorix::Separators;
using namespace phasorix::test;

// The decimal separator comes first, the thousands separator second.
const Separators kPoint{".", ","};
const Separators kComma{",", ""};
// One character but two bytes in UTF-8, so the tests that use it show that separators are handled
// as strings, not as single chars.
const std::string kNbsp = "\u00A0";

// Values only fractions or bits reach.
const Extended k1em300 = ExtendedOf(0x3C1A, 0xAB70FE17C79AC6CA);
const Extended k1e100 = ExtendedOf(0x414B, 0x924D692CA61BE758);
const Extended k1em4000 = ExtendedOf(0x0C17, 0x9C3D73864F3805C0);
const Extended kAvogadro = ExtendedOf(0x404D, 0xFF0C2E52BE28B98C);  // 6.02214076e23
const Extended kInfinity = ExtendedOf(0x7FFF, 0x8000000000000000);

struct FormatCase {
    const char* name;
    Extended value;
    // Significant digits kept in the first rounding; 0 and 1 act as 2, so 150 gives 1.5E2 for all
    // three. A number whose integer part needs more digits than this goes scientific: 1000 is
    // 1,000.00 at 4 but 1E3 at 3.
    int precision;
    // Digits after the decimal separator in the fixed form, filled up with zeros. The scientific
    // form ignores it and drops trailing zeros.
    int digits;
    const char* text;
};

// The form is chosen after rounding, not before: 9999.5 at four digits becomes 10000, which has
// five integer digits and so prints as 1E4, while 9999.4 stays fixed. The sign is also settled
// last, so a negative value whose shown digits are all zero loses it.
const FormatCase kFormatCases[] = {
    {"zero", I(0), 4, 4, "0.0000"},
    {"negative zero", -I(0), 4, 4, "0.0000"},
    {"zero, no digits", I(0), 4, 0, "0"},
    {"pi 4/4", phasorix::kPi, 4, 4, "3.1420"},
    {"pi 12/12", phasorix::kPi, 12, 12, "3.141592653590"},
    {"2/3", Q(2, 3), 4, 4, "0.6667"},
    {"10/3", Q(10, 3), 4, 4, "3.3330"},
    {"100/3", Q(100, 3), 4, 4, "33.3300"},
    {"10000/3", Q(10000, 3), 4, 4, "3,333.0000"},
    {"100000/3", Q(100000, 3), 4, 4, "3.333E4"},
    {"1234.5 12/4", Q(12345, 10), 12, 4, "1,234.5000"},
    {"1234.5 12/0", Q(12345, 10), 12, 0, "1,235"},
    {"1000 4/2", I(1000), 4, 2, "1,000.00"},
    {"1000 3/2", I(1000), 3, 2, "1E3"},
    {"9999.4", Q(99994, 10), 4, 4, "9,999.0000"},
    {"9999.5 carries into scientific", Q(99995, 10), 4, 4, "1E4"},
    {"12345.6", Q(123456, 10), 4, 4, "1.235E4"},
    {"-98765.4321", Q(-987654321, 10000), 4, 4, "-9.877E4"},
    {"150 precision 0", I(150), 0, 4, "1.5E2"},
    {"150 precision 1", I(150), 1, 4, "1.5E2"},
    {"150 precision 2", I(150), 2, 4, "1.5E2"},
    {"99.4 precision 1", Q(994, 10), 1, 4, "99.0000"},
    {"0.125", Q(1, 8), 4, 2, "0.13"},
    {"2.5 away from zero", Q(5, 2), 4, 0, "3"},
    {"-2.5 away from zero", Q(-5, 2), 4, 0, "-3"},
    {"0.5 away from zero", Q(1, 2), 4, 0, "1"},
    {"0.4", Q(4, 10), 4, 0, "0"},
    {"-0.00004 loses its sign", Q(-4, 100000), 4, 4, "0.0000"},
    {"-0.00005 keeps its sign", Q(-5, 100000), 4, 4, "-0.0001"},
    {"0.000123456 4/4", Q(123456, 1000000000), 4, 4, "0.0001"},
    {"0.000123456 12/12", Q(123456, 1000000000), 12, 12, "0.000123456000"},
    {"5e-13", Q(5, 10000000000000), 12, 12, "0.000000000001"},
    {"1e-300", k1em300, 12, 12, "0.000000000000"},
    {"987654321.987654", Q(987654321987654, 1000000), 12, 4, "987,654,321.9880"},
    {"123456789012.5", Q(1234567890125, 10), 12, 0, "123,456,789,013"},
    {"999999999999.5", Q(9999999999995, 10), 12, 0, "1E12"},
    {"-1234567.891", Q(-1234567891, 1000), 12, 3, "-1,234,567.891"},
    {"1e20", Mul(I(10000000000), I(10000000000)), 12, 4, "1E20"},
    {"-1e100", -k1e100, 12, 12, "-1E100"},
    // Beyond the worked examples: the extremes of the format, and the patterns
    // the x87 refuses as operands, which show as NaNs do.
    {"denormal shows as zero", ExtendedOf(0x0000, 0x0000200000000000), 12, 12, "0.000000000000"},
    {"smallest normal", Pow2(-16382), 12, 12, "0.000000000000"},
    {"largest finite", ExtendedOf(0x7FFE, 0xFFFFFFFFFFFFFFFF), 12, 4, "1.18973149536E4932"},
    {"tiny negative rounds to zero", Q(-1, 10000000000000), 12, 12, "0.000000000000"},
    {"infinity", kInfinity, 4, 4, "INF"},
    {"negative infinity", -kInfinity, 4, 4, "-INF"},
    {"NaN is never signed", ExtendedOf(0xFFFF, 0xC000000000000000), 4, 4, "NAN"},
    {"unnormal", ExtendedOf(0x3FFF, 0x4000000000000000), 4, 4, "NAN"},
    {"pseudo-infinity", ExtendedOf(0xFFFF, 0), 4, 4, "NAN"},
    {"pseudo-denormal", ExtendedOf(0x8000, 0xC000000000000000), 18, 18, "0.000000000000000000"},
    {"digits above 18 act as 18", Q(1, 2), 4, 40, "0.500000000000000000"},
    {"18 significant digits", Q(1, 3), 18, 18, "0.333333333333333333"},
    {"grouping of 7 digits", I(1234567), 12, 0, "1,234,567"},
    // Taken to 18 digits first (2.50000000000000000), then cut half away from
    // zero: the double rounding gives 3 where a single rounding would give 2.
    {"18-digit first rounding", Sub(Q(5, 2), Pow2(-62)), 4, 0, "3"},
    {"18-digit first rounding, negative", -Sub(Q(1, 8), Pow2(-65)), 12, 2, "-0.13"},
};

TEST(FormatNumber, WorkedExamples)
{
    // Every row leaves the floating-point state as it found it, the NaNs and
    // the patterns the x87 refuses too; a row that does not is named and the
    // state put back, so the next row is judged on its own.
    for (const auto& row : kFormatCases) {
        SCOPED_TRACE(row.name);
        const phasorix::float_state::State before = phasorix::float_state::Read();
        EXPECT_EQ(FormatNumber(row.value, row.precision, row.digits, kPoint), row.text)
            << "precision " << row.precision << " digits " << row.digits;
        const phasorix::float_state::State after = phasorix::float_state::Read();
        EXPECT_EQ(after, before) << phasorix::float_state::Describe(after);
        // An absolute check beside the relative one above: a fault flag already raised before the
        // row would leave both states equal, yet fails here. Inexact and underflow are not in this
        // mask.
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
        phasorix::float_state::Restore(before);
    }
}

TEST(FormatNumber, LocaleWithCommaAndNoBreakSpace)
{
    const Separators locale{",", kNbsp};
    EXPECT_EQ(FormatNumber(Q(10000, 3), 4, 4, locale), "3" + kNbsp + "333,0000");
    // The scientific form takes the locale's decimal separator too.
    EXPECT_EQ(FormatNumber(Q(123456, 10), 4, 4, locale), "1,235E4");
    EXPECT_EQ(FormatNumber(I(1234567), 12, 2, locale), "1" + kNbsp + "234" + kNbsp + "567,00");
}

TEST(FormatNumber, EmptySeparators)
{
    // All nine digits fit in a precision of 12, so only the grouping is missing from the text.
    EXPECT_EQ(FormatNumber(Q(123456725, 100), 12, 2, Separators{".", ""}), "1234567.25");
    // With no decimal separator the fraction digits follow the integer part directly.
    EXPECT_EQ(FormatNumber(Q(25, 2), 4, 2, Separators{"", ","}), "1250");
    // Longer than one character is outside the contract, but must still be safe.
    const std::string wide(40, '_');
    // Twelve integer digits are the most that stay fixed at precision 12, so this text has three
    // group separators, one decimal separator and 18 zeros: 190 characters, against 34 with
    // separators of one character.
    EXPECT_EQ(FormatNumber(I(123456789012), 12, 18, Separators{wide, wide}),
              "123" + wide + "456" + wide + "789" + wide + "012" + wide + std::string(18, '0'));
}

struct ParseCase {
    const char* text;
    Extended value;
};

TEST(ParseNumber, AcceptedTexts)
{
    // With a comma as decimal separator "1,000" is one, not a thousand. Spaces at the ends are
    // skipped, an exponent letter without digits counts as exponent 0, a lone separator is zero,
    // and a result too small for the format becomes zero instead of an error. The sign of a zero
    // is kept.
    const ParseCase cases[] = {
        {"12", I(12)},           {" -1,5 ", Q(-3, 2)},      {"+,5", Q(1, 2)},        {",", I(0)},
        {"5,", I(5)},            {"5,E3", I(5000)},         {"12e3", I(12000)},      {"12E+3", I(12000)},
        {"2,5E-3", Q(25, 10000)}, {"1E", I(1)},             {"1e+", I(1)},           {"1E-", I(1)},
        {"0001E0000005", I(100000)}, {"1E-4999", I(0)},     {"   7   ", I(7)},       {"1,000", I(1)},
        {"0,1", Q(1, 10)},       {"-,", -I(0)},             {"-0", -I(0)},           {"0", I(0)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_BITS(row.value, ParseNumber(row.text, kComma));
    }
}

TEST(ParseNumber, LargestAndSmallestMagnitudes)
{
    // 10^4932 lies just below the largest extended value.
    const Extended big = ParseNumber("1E4932", kComma);
    EXPECT_FALSE(big.IsInfinite());
    // 0x7FFE is the highest exponent field of a finite value, here with the sign bit clear. The
    // largest finite value is about 1.1897E4932, so 1E4933 is already refused in the table of
    // rejected texts.
    EXPECT_EQ(big.SignAndExponent(), 0x7FFE);
    // A subnormal value is accepted as it is.
    const Extended tiny = ParseNumber("1e-4940", kComma);
    // An exponent field of 0 with a nonzero significand marks a subnormal. Normal values end near
    // 3.4E-4932, so 1e-4940 keeps only part of its precision.
    EXPECT_EQ(tiny.SignAndExponent(), 0);
    EXPECT_NE(tiny.Significand(), 0u);
}

TEST(ParseNumber, MantissaIsBuiltDigitByDigitWithRounding)
{
    // 20 nines: the 20th step rounds M x 10 + 9 to extended, no further scaling.
    Extended m;
    // Nineteen nines still fit in 64 bits, so those steps are exact; twenty need 67 bits. The loop
    // repeats the same multiply and add so that the expected value carries the same rounding.
    for (int i = 0; i < 20; ++i) m = Add(Mul(m, I(10)), I(9));
    EXPECT_BITS(m, ParseNumber("99999999999999999999", kPoint));
    // The fraction is scaled once after all digits are read.
    EXPECT_BITS(Q(1, 10), ParseNumber("0.1", kPoint));
    // Three fraction digits and the exponent 2 combine to one scaling by 10^-1, so the result
    // equals 123456 / 10 to the last bit. Scaling by 10^-3 and then by 10^2 would round twice.
    EXPECT_BITS(Q(123456, 10), ParseNumber("123.456e2", kPoint));
}

TEST(ParseNumber, RejectedTexts)
{
    // Only plain spaces at the two ends are skipped: a tab, or a space inside the number, is an
    // error. An exponent needs a digit or separator before it, and overflow is refused like bad
    // syntax.
    const char* const cases[] = {
        "",      "   ",   "-",     "+",    "1.5",    "1 000", "--1",  "+-1", "1E+-5", "- 1",
        "1 E5",  "1E 5",  "\t1",   "E5",   "+E5",    "1,2,3", "1E4933", "1E12345", "1e4999", "abc",
        "0x10",  "1e5x",  "nan",   "inf",  "1,5 x",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseNumber(text, kComma), EConvertError);
    }
    // A no-break space is neither accepted as grouping nor skipped at the start.
    EXPECT_THROW(ParseNumber("1" + kNbsp + "000", kComma), EConvertError);
    EXPECT_THROW(ParseNumber(kNbsp + "1", kComma), EConvertError);
}

TEST(ParseNumber, MessageQuotesTheWholeText)
{
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand; FAIL keeps a
    // call that returns normally from passing unnoticed.
    try {
        ParseNumber(" x", kPoint);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        // The leading space is quoted too, although parsing would skip it.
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
    EXPECT_THROW(ParseNumber(FormatNumber(I(1234), 4, 4, kPoint), kPoint), EConvertError);
    // 12345 is written as 1.235E4, so what reads back is the rounded 12350.
    EXPECT_BITS(I(12350), ParseNumber(FormatNumber(I(12345), 4, 4, kPoint), kPoint));
}

TEST(ParseNumber, MultiByteDecimalSeparator)
{
    // U+066B is the two bytes D9 AB in UTF-8, and both must match.
    const Separators arabic{"\u066B", ""};
    EXPECT_BITS(Q(5, 2), ParseNumber("2\u066B5", arabic));
    EXPECT_THROW(ParseNumber("2\xD9", arabic), EConvertError);  // a cut-off separator
}

TEST(ParseNumber, OverflowAndHugeTextsAreConversionErrorsNeverFaults)
{
    // A mantissa of 5000 digits overflows even though the exponent would bring it back.
    const std::string longMantissa = std::string(5000, '9') + "E-4999";
    EXPECT_THROW(ParseNumber(longMantissa, kPoint), EConvertError);
    // A million digits after the separator: zero, read in one linear pass.
    EXPECT_BITS(I(0), ParseNumber("0." + std::string(1000000, '0') + "1", kPoint));
    EXPECT_THROW(ParseNumber(std::string(1000000, '7'), kPoint), EConvertError);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    // Overflowing digits followed by something else that makes the text invalid.
    for (const char* tail : {"x", " 1", "e-10000", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(tail);
        // 4933 ones make about 1.11E4932, still in range; the next digit overflows, long before
        // the tail is reached.
        EXPECT_THROW(ParseNumber(std::string(5000, '1') + tail, kPoint), EConvertError);
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    }
}

#if !PHASORIX_PORTABLE_ARITHMETIC
TEST(ParseNumber, LeavesTheControlWordAndFlagsAsFound)
{
    phasorix::EstablishFloatEnvironment();
    const auto before = phasorix::float_state::CurrentControlWord();
    ParseNumber("1E4900", kPoint);
    EXPECT_THROW(ParseNumber("1E4999", kPoint), EConvertError);
    EXPECT_EQ(phasorix::float_state::CurrentControlWord(), before);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    // Even under a control word that unmasks the faults, parsing stays silent
    // and puts that control word back.
    phasorix::float_state::LoadControlWord(0x1332);
    // The value is read back because the unit returns 0x1372 for the 0x1332 loaded, and a
    // comparison with the literal would fail.
    const auto strictAsRead = phasorix::float_state::CurrentControlWord();  // the unit sets reserved bit 6
    EXPECT_THROW(ParseNumber("1E4999", kPoint), EConvertError);
    EXPECT_BITS(I(0), ParseNumber("1E-4999", kPoint));
    EXPECT_EQ(phasorix::float_state::CurrentControlWord(), strictAsRead);
    // Later tests in the same process would otherwise run with the faults unmasked. The EXPECT
    // checks above do not return early, so this line is reached even when they fail.
    phasorix::EstablishFloatEnvironment();
}
#endif

TEST(ParseNumber, RoundTripsFormattedTextsAtTwelveDigits)
{
    // No thousands separator, since grouped text would not parse.
    const Separators plain{".", ""};
    const Extended values[] = {phasorix::kPi, Q(-2, 3), Q(1, 10000000), Q(123456789123, 1000), kAvogadro, -k1em4000};
    for (const Extended v : values) {
        const std::string once = FormatNumber(v, 12, 12, plain);
        // Texts are compared, not values: the first formatting may drop digits, as -k1em4000
        // becomes a plain zero, but a second pass must change nothing more.
        EXPECT_EQ(FormatNumber(ParseNumber(once, plain), 12, 12, plain), once);
    }
}

TEST(LocaleSeparator, OneCharacterRule)
{
    using phasorix::LocaleSeparator;
    EXPECT_EQ(LocaleSeparator(",", "."), ",");
    EXPECT_EQ(LocaleSeparator(kNbsp, ","), kNbsp);
    EXPECT_EQ(LocaleSeparator("\u202F", ","), "\u202F");  // narrow no-break space: one character
    EXPECT_EQ(LocaleSeparator("", ","), "");
    EXPECT_EQ(LocaleSeparator("..", "."), ".");
    // Two characters give way to the second argument. The row above cannot tell this from cutting
    // the text to its first character, as both would give a point.
    EXPECT_EQ(LocaleSeparator("'\u2019", ","), ",");
}

// A period is added after a final letter or digit, while text ending in punctuation, a quote or a
// space, and empty text, stay as they are.
TEST(ErrorBoxText, PeriodRule)
{
    using phasorix::ErrorBoxText;
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("'x' is not a valid floating point value"), "'x' is not a valid floating point value.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Done!"), "Done!");
    EXPECT_EQ(ErrorBoxText("ends with a quote'"), "ends with a quote'");
    EXPECT_EQ(ErrorBoxText("ends with 5"), "ends with 5.");
    // The last letter takes two bytes in UTF-8, so a test of the final byte for an ASCII letter
    // would miss it.
    EXPECT_EQ(ErrorBoxText("Ошибка"), "Ошибка.");
    EXPECT_EQ(ErrorBoxText("trailing space "), "trailing space ");
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
