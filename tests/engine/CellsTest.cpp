// The cells of a system of equations: good and bad texts in both locales'
// separators, precedence, names by the one name rule, exponential numbers as
// the ">>" conversion computes them, and each refusal with its part. The
// expected values are exact rationals worked out with Python's fractions
// from the 80-bit values of the numbers typed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Cells.h"
#include "EngineTest.h"
#include "Names.h"
#include "NumberText.h"
#include "Panel.h"

namespace phasorix {
namespace {

// The first string is the decimal separator. The second gives no licence inside a cell: under
// kEnglish "1,5" is refused at the comma, as a row of kBad shows.
const Separators kRussian{",", "\u00A0"};
const Separators kEnglish{".", ","};

// The quantities the cells may name: Z1 = 30 + j40, Z2 = 0,5 − j0,25,
// Z3 = 0,1 − j318,31 (as read), E1 = 100, E2 = j50.
std::optional<CellValue> Quantity(std::string_view name)
{
    // Z2 and Z3 are given as raw 80-bit parts: sign with exponent (bias 0x3FFF), then the mantissa
    // with its leading 1 written out. 0x3FFE is 2^-1, so Z2's real part is 0.5; 0xBFFD is the sign
    // bit over 0x3FFD, so its imaginary part is -0.25. Z3's parts have no finite binary form, so
    // they carry the rounding of a number that was read, and the fractions expected below rest on
    // these bits.
    const std::pair<const char*, CellValue> quantities[] = {
        {"Z1", {float80::FromWhole(false, 30), float80::FromWhole(false, 40)}},
        {"Z2", {{0x3FFE, 0x8000000000000000}, {0xBFFD, 0x8000000000000000}}},
        {"Z3", {{0x3FFB, 0xCCCCCCCCCCCCCCCD}, {0xC007, 0x9F27AE147AE147AE}}},
        {"E1", {float80::FromWhole(false, 100), {}}},
        {"E2", {{}, float80::FromWhole(false, 50)}},
    };
    // SameName decides the match, not plain equality: a Cyrillic Е1 finds E1, while z1 does not
    // find Z1.
    for (const auto& [known, value] : quantities)
        if (SameName(known, name)) return value;
    // An empty answer is what ReadCell turns into UnknownName.
    return std::nullopt;
}

// Takes whole numbers or fractions such as "206/5", so an expected value goes in with no rounding
// of its own.
exact::Complex Value(const char* real, const char* imaginary)
{
    return {exact::Rational::Parse(real), exact::Rational::Parse(imaginary)};
}

// One accepted text with the exact real and imaginary parts it must give, as strings for Value().
struct Good {
    const char* text;
    const Separators* separators;
    const char* real;
    const char* imaginary;
};

// Worked row: E1/Z1 = 100/(30 + j40) = 1.2 − j1.6 and E2/Z2 = j50/(0.5 − j0.25) = −40 + j80, so
// the difference is 41.2 − j81.6, or 206/5 and −408/5. The sum 0,1 + 0,2 is not 3/10, because each
// number is rounded to 80 bits when read; only the arithmetic after that is exact. Its denominator
// is 2^67.
const Good kGood[] = {
    {"", &kRussian, "0", "0"},
    {"   ", &kRussian, "0", "0"},
    {"30", &kRussian, "30", "0"},
    {"j40", &kRussian, "0", "40"},
    {"40j", &kEnglish, "0", "40"},
    {"j 40", &kRussian, "0", "40"},
    {"-j318,31", &kRussian, "0", "-5734163189553210327/18014398509481984"},
    {"\u2212j318.31", &kEnglish, "0", "-5734163189553210327/18014398509481984"},
    {"30 + j40", &kRussian, "30", "40"},
    {"(30 + j40)", &kRussian, "30", "40"},
    {"30 \u2212 j40", &kRussian, "30", "-40"},
    {"\u200F30+j40\u200E", &kRussian, "30", "40"},  // invisible marks
    // Precedence and order
    {"2 + 3 \u00D7 4", &kRussian, "14", "0"},
    {"2 + 3 * 4", &kEnglish, "14", "0"},
    {"(2 + 3) \u00B7 4", &kRussian, "20", "0"},
    {"2 \u2212 3 \u2212 4", &kRussian, "-5", "0"},
    {"12 / 3 / 2", &kRussian, "2", "0"},
    {"12 \u00F7 3 \u00D7 2", &kRussian, "8", "0"},
    {"-2 \u00D7 -3", &kRussian, "6", "0"},
    {"\u2212(30 + j40)", &kRussian, "-30", "-40"},
    {"2\u00B7(30 + j40)", &kRussian, "60", "80"},
    {"j2 \u00D7 j3", &kRussian, "-6", "0"},
    // Exact from there on: no rounding of 1/3 or of 0,1 + 0,2
    {"1/3", &kRussian, "1/3", "0"},
    {"0,1 + 0,2", &kRussian, "44272185776902923879/147573952589676412928", "0"},
    {"0.1 + 0.2", &kEnglish, "44272185776902923879/147573952589676412928", "0"},
    {"1,5E-3", &kRussian, "14167099448608935641/9444732965739290427392", "0"},
    {"1,5E\u22123", &kRussian, "14167099448608935641/9444732965739290427392", "0"},
    {"1E-4999", &kRussian, "0", "0"},  // an underflow reads, as in a field
    // Names
    {"Z1 + Z3", &kRussian, "4441975972949260029133/147573952589676412928", "-5013587249173930967/18014398509481984"},
    {"\u2212Z3", &kRussian, "-14757395258967641293/147573952589676412928", "5734163189553210327/18014398509481984"},
    {"E1/Z1 \u2212 E2/Z2", &kRussian, "206/5", "-408/5"},
    {"\u04151/Z1 \u2212 E2/Z2", &kRussian, "206/5", "-408/5"},  // Е1 typed in Cyrillic
    {"1/Z1 + 1/Z2 + 1/Z3", &kRussian,
     "177850600025301417494293922542492480026098349903/110329088793389579897013407436028893277609525250",
     "43422307255352081595316089623170281358669922698/55164544396694789948506703718014446638804762625"},
    {"Z1 \u00F7 2", &kRussian, "15", "20"},
};

TEST(Cells, GoodTexts)
{
    for (const Good& row : kGood) {
        SCOPED_TRACE(row.text);
        // The flag for degrees has no effect on these rows, since none holds an exponential
        // number.
        const CellReading reading = ReadCell(row.text, true, *row.separators, Quantity);
        // ASSERT leaves the whole test at the first refused row, so later rows go unchecked until
        // that one reads. A differing value below only records a failure and goes on.
        ASSERT_TRUE(reading.Ok()) << int(reading.fault) << " " << reading.part;
        EXPECT_EQ(reading.value, Value(row.real, row.imaginary))
            << reading.value.real.ToString() << " " << reading.value.imaginary.ToString();
    }
}

// Two extremes multiplied stay exact: the cell is no 80-bit computation.
TEST(Cells, ExactPastTheFormatsRange)
{
    // The product is near 1E9864, while the 80-bit format ends near 1.19E4932, so any step through
    // that format would overflow.
    const CellReading reading = ReadCell("1E4932 \u00D7 1E4932", true, kRussian, Quantity);
    ASSERT_TRUE(reading.Ok());
    // The expected square starts from the 80-bit value that "1E4932" reads as, not from the exact
    // power of ten, because the cell rounds the typed number in the same way.
    const exact::Rational big(ParseNumber("1E4932", kRussian).ToBits());
    EXPECT_EQ(reading.value, exact::Complex(big * big, exact::Rational()));
}

// An exponential number is the two 80-bit parts the ">>" conversion computes
// before it writes them: cos and sin of the argument in radians (π/180 of it
// where in degrees), each times the modulus, each rounded.
TEST(Cells, ExponentialNumbersAsTheConversionComputesThem)
{
    // Stands in for the user's settings where UnitsToRad asks for them. Just the angle unit varies
    // here; the other answers are fixed.
    struct Settings final : FormatSettings {
        bool degrees;
        explicit Settings(bool d) : degrees(d) {}
        bool Degrees() const override { return degrees; }
        int Precision() const override { return 4; }
        int Digits() const override { return 4; }
        Separators LocaleSeparators() const override { return kRussian; }
    };
    // Follows the conversion step by step in 80-bit arithmetic, so the expected parts hold the
    // same rounding errors; a mathematically exact 50·cos 30° would not compare equal. Here
    // degrees is the unit of the argument itself, which need not be the setting passed to
    // ReadCell.
    const auto converted = [](Extended modulus, Extended argument, bool degrees) {
        const Settings settings(degrees);
        return exact::Complex::FromBits(Mul(Cos(UnitsToRad(argument, settings)), modulus).ToBits(),
                                        Mul(Sin(UnitsToRad(argument, settings)), modulus).ToBits());
    };
    const Extended fifty = test::I(50), half = ParseNumber("0,5", kRussian);
    // In each row, degrees is the setting given to ReadCell, and the last flag of converted is the
    // unit that must win. "50∠30°" with the setting off still expects degrees, and "50∠0,5 rad"
    // with it on expects radians.
    const struct {
        const char* text;
        bool degrees;
        exact::Complex expected;
    } rows[] = {
        {"50\u2220\u221230", true, converted(fifty, -test::I(30), true)},
        {"50<-30", true, converted(fifty, -test::I(30), true)},
        {"50\u2220 \u2212 30", true, converted(fifty, -test::I(30), true)},
        {"50\u222030", false, converted(fifty, test::I(30), false)},          // radians where Degrees is off
        {"50\u222030\u00B0", false, converted(fifty, test::I(30), true)},     // its own unit
        {"50\u222030 deg", false, converted(fifty, test::I(30), true)},
        {"50\u222030 \u0433\u0440\u0430\u0434", false, converted(fifty, test::I(30), true)},  // град
        {"50\u22200,5 \u0440\u0430\u0434", true, converted(fifty, half, false)},              // рад
        {"50\u22200,5 rad", true, converted(fifty, half, false)},
        {"50\u22200,5", false, converted(fifty, half, false)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const CellReading reading = ReadCell(row.text, row.degrees, kRussian, Quantity);
        ASSERT_TRUE(reading.Ok()) << int(reading.fault) << " " << reading.part;
        EXPECT_EQ(reading.value, row.expected);
    }
    // In an expression, as one factor
    const CellReading sum = ReadCell("2\u00B750\u2220\u221230 + 1", true, kRussian, Quantity);
    ASSERT_TRUE(sum.Ok());
    const exact::Complex one = converted(fifty, -test::I(30), true);
    // Doubling and adding 1 happen exactly, on parts already rounded by the conversion. The 1 goes
    // to the real part after the angle is complete; taken into the argument it would give an angle
    // of −29.
    EXPECT_EQ(sum.value, exact::Complex(exact::Rational::Parse("2") * one.real + exact::Rational::Parse("1"),
                                        exact::Rational::Parse("2") * one.imaginary));
}

// One refused text with the fault, the piece to blame and where that piece starts. An empty part
// means the fault lies at the end of the text. Positions count characters, not UTF-8 bytes: in "2
// × ((1 + 2) " the bracket is at 4, although × takes two bytes.
struct Bad {
    const char* text;
    const Separators* separators;
    CellFault fault;
    const char* part;
    std::size_t position;
};

// The part is as narrow as the fault allows. An unclosed bracket is quoted from the outermost open
// one to the end, a division by zero quotes the divisor with its brackets, and "2 + j1E99999"
// quotes the number without its j, hence position 5. In "1∠1E4932" both numbers fit the format and
// the conversion overflows, so the whole exponential number is quoted. The last name has 33
// letters and is refused for its length, though it is unknown as well.
const Bad kBad[] = {
    {"30 +", &kRussian, CellFault::MissingOperand, "", 4},
    {"\u00D7 2", &kRussian, CellFault::MissingOperand, "\u00D7", 0},
    {"2 + \u00D7 3", &kRussian, CellFault::MissingOperand, "\u00D7", 4},
    {"()", &kRussian, CellFault::MissingOperand, ")", 1},
    {"30 j40", &kRussian, CellFault::MissingOperator, "j40", 3},
    {"2 Z1", &kRussian, CellFault::MissingOperator, "Z1", 2},
    {"(1 2)", &kRussian, CellFault::MissingOperator, "2", 3},
    {"(30 + j40", &kRussian, CellFault::UnclosedBracket, "(30 + j40", 0},
    {"2 \u00D7 ((1 + 2) ", &kRussian, CellFault::UnclosedBracket, "((1 + 2) ", 4},
    {"30 + j40)", &kRussian, CellFault::UnopenedBracket, ")", 8},
    {"Z9 + 1", &kRussian, CellFault::UnknownName, "Z9", 0},
    {"z1", &kRussian, CellFault::UnknownName, "z1", 0},  // case counts
    {"1,2,3", &kRussian, CellFault::NotANumber, "1,2,3", 0},
    {"1.5", &kRussian, CellFault::UnexpectedCharacter, ".", 1},   // the other locale's point
    {"1,5", &kEnglish, CellFault::UnexpectedCharacter, ",", 1},
    {"1E5000", &kRussian, CellFault::TooLarge, "1E5000", 0},
    {"2 + j1E99999", &kRussian, CellFault::TooLarge, "1E99999", 5},
    {"1\u22201E4932", &kRussian, CellFault::TooLarge, "1\u22201E4932", 0},  // x·π in the conversion overflows
    {"50\u2220", &kRussian, CellFault::BadExponential, "50\u2220", 0},
    {"\u222030", &kRussian, CellFault::BadExponential, "\u2220", 0},
    {"1/0", &kRussian, CellFault::DivisionByZero, "0", 2},
    {"Z1/(Z2 \u2212 Z2)", &kRussian, CellFault::DivisionByZero, "(Z2 \u2212 Z2)", 3},
    {"30 $ 5", &kRussian, CellFault::UnexpectedCharacter, "$", 3},
    {"\u200B30 +", &kRussian, CellFault::MissingOperand, "", 4},  // positions without the invisible mark
    {"\u0416 + \u042F\u042F", &kRussian, CellFault::UnknownName, "\u0416", 0},
    {"abcdefghijabcdefghijabcdefghijabc", &kRussian, CellFault::NameTooLong, "abcdefghijabcdefghijabcdefghijabc", 0},
};

TEST(Cells, BadTextsNameTheirPart)
{
    for (const Bad& row : kBad) {
        SCOPED_TRACE(row.text);
        const CellReading reading = ReadCell(row.text, true, *row.separators, Quantity);
        // Compared as int so that a failure prints readable numbers.
        EXPECT_EQ(int(reading.fault), int(row.fault));
        EXPECT_EQ(reading.part, row.part);
        EXPECT_EQ(reading.position, row.position);
        for (const Language language : {Language::Russian, Language::English}) {
            const std::string message = CellRefusal(reading, language);
            EXPECT_FALSE(message.empty());
            // With an empty part there is nothing to quote. The parts in kBad are short enough to
            // appear whole; a much longer one would be cut in the middle and this search would
            // miss it.
            if (*row.part) {
                EXPECT_NE(message.find(row.part), std::string::npos) << message;
            }
        }
    }
}

// Nesting as deep as the reader allows reads; one level more is refused at
// the bracket or sign that goes past it, never read on until the stack ends.
TEST(Cells, NestingHasALimit)
{
    // The operand takes a level too, which is why the limit less one bracket is the deepest text
    // that reads.
    const std::string deepest = std::string(kMaxCellDepth - 1, '(') + "7" + std::string(kMaxCellDepth - 1, ')');
    const CellReading deep = ReadCell(deepest, true, kRussian, Quantity);
    ASSERT_TRUE(deep.Ok()) << int(deep.fault);
    EXPECT_EQ(deep.value, exact::Complex(exact::Rational::Parse("7"), exact::Rational()));
    // Expecting −7 relies on an odd number of signs, so on kMaxCellDepth being even. With an odd
    // limit the signs would cancel and the value would be 7.
    const CellReading signs = ReadCell(std::string(kMaxCellDepth - 1, '-') + "7", true, kRussian, Quantity);
    ASSERT_TRUE(signs.Ok());
    EXPECT_EQ(signs.value, exact::Complex(exact::Rational::Parse("-7"), exact::Rational()));

    // The first text is balanced and one level too deep. The other two are long enough to exhaust
    // the stack of an unbounded recursive reader, and the one of open brackets must report
    // TooDeep, not UnclosedBracket.
    for (const std::string& text : {std::string(kMaxCellDepth, '(') + "7" + std::string(kMaxCellDepth, ')'),
                                    std::string(100000, '(') + "7", std::string(100000, '-') + "7"}) {
        const CellReading reading = ReadCell(text, true, kRussian, Quantity);
        EXPECT_EQ(int(reading.fault), int(CellFault::TooDeep));
        // Positions start at 0, so after kMaxCellDepth brackets or signs this is the next
        // character: the 7 in the first text, a further bracket or sign in the others.
        EXPECT_EQ(reading.position, kMaxCellDepth);
        EXPECT_FALSE(CellRefusal(reading, Language::English).empty());
    }
}

TEST(Cells, MessagesInBothLanguages)
{
    // Gives the Russian message first and the English second; the bindings below depend on that
    // order.
    const auto words = [](const char* text) {
        const CellReading reading = ReadCell(text, true, kRussian, Quantity);
        return std::pair{CellRefusal(reading, Language::Russian), CellRefusal(reading, Language::English)};
    };
    auto [ru, en] = words("Z4");
    EXPECT_EQ(ru, "\u041D\u0435\u0442 \u0432\u0435\u043B\u0438\u0447\u0438\u043D\u044B \u0441 "
                  "\u0438\u043C\u0435\u043D\u0435\u043C \u00ABZ4\u00BB.");
    EXPECT_EQ(en, "There is no quantity named \u201CZ4\u201D.");
    // std::tie assigns to the existing pair. From here on just the English wording is compared.
    std::tie(ru, en) = words("30 j40");
    EXPECT_EQ(en, "An operation sign is needed before \u201Cj40\u201D: +, \u2212, \u00D7 or /.");
    std::tie(ru, en) = words("30 +");
    // The empty part turns into words about the end instead of an empty pair of quotes.
    EXPECT_EQ(en, "A number or a name is missing at the end.");
    std::tie(ru, en) = words("1/(Z1 \u2212 Z1)");
    EXPECT_EQ(en, "Division by zero: \u201C(Z1 \u2212 Z1)\u201D is 0.");
    // A long paste is quoted by its two ends.
    const std::string digits(10000, '7');
    // The second comma makes this NotANumber, even though 10000 digits would also be past the
    // largest 80-bit value.
    const CellReading reading = ReadCell(digits + ",5,5", true, kRussian, Quantity);
    ASSERT_EQ(int(reading.fault), int(CellFault::NotANumber));
    const std::string message = CellRefusal(reading, Language::Russian);
    // The size is in bytes, and a Cyrillic letter takes two in UTF-8, so the bound is tighter than
    // 140 letters.
    EXPECT_LT(message.size(), 140u);
    EXPECT_NE(message.find("\u2026"), std::string::npos);
}

}  // namespace
}  // namespace phasorix
