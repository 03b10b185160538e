// A quantity's number: its texts read through the program's grouping, so a
// panel's answer of 1000 or more is usable by name; the other form written
// as that panel's conversion writes it; an exponential one's algebraic parts
// as ">>" computes them in its own unit.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "Conversions.h"
#include "EngineTest.h"
#include "Failures.h"
#include "FloatState.h"
#include "QuantityNumber.h"

namespace phasorix {
namespace {

using test::I;

const Separators kPointComma{".", ","};
const Separators kRussian{",", "\u00A0"};  // the no-break space of ru_RU

struct GroupingRow {
    const char* what;
    std::string_view text;
    Separators separators;
    std::optional<std::string> ungrouped;
};

const GroupingRow kGroupings[] = {
    {"a thousand", "1,000", kPointComma, "1000"},
    {"as FormatNumber writes 10000/3", "3,333.0000", kPointComma, "3333.0000"},
    {"millions, negative", "-1,234,567.5", kPointComma, "-1234567.5"},
    {"spaces around, plus", " +12,345 ", kPointComma, " +12345 "},
    {"no-break space, comma decimal", "1\u00A0200,0000", kRussian, "1200,0000"},
    {"no separator at all", "1200.5", kPointComma, std::nullopt},
    {"two digits in a group", "12,34.5", kPointComma, std::nullopt},
    {"four digits in a group", "1,2345", kPointComma, std::nullopt},
    {"four digits before the first", "1234,567", kPointComma, std::nullopt},
    {"a separator first", ",123", kPointComma, std::nullopt},
    {"a separator in the fraction", "1,234.567,8", kPointComma, std::nullopt},
    {"a separator in the exponent", "1,234E1,000", kPointComma, std::nullopt},
    {"no thousands separator in the locale", "1,234", Separators{".", ""}, std::nullopt},
};

TEST(QuantityNumberTest, GroupingAsTheProgramWritesIt)
{
    for (const GroupingRow& row : kGroupings) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(WithoutGrouping(row.text, row.separators), row.ungrouped);
    }
}

struct ReadingRow {
    const char* what;
    NumberTexts texts;
    Separators separators;
    QuantityFault fault;
    const char* first = "";  // the parts' bits, worked out by hand (python3 fractions)
    const char* second = "";
    int part = 0;
};

const ReadingRow kReadings[] = {
    {"a panel's answer over 1000", {NumberForm::Algebraic, "1,200.0000", "-5"}, kPointComma, QuantityFault::None,
     "4009:9600000000000000", "C001:A000000000000000"},
    {"grouped modulus, exponential", {NumberForm::Exponential, "1\u00A0500,0000", "53,125"}, kRussian,
     QuantityFault::None, "4009:BB80000000000000", "4004:D480000000000000"},
    {"millions", {NumberForm::Algebraic, "1,234,567.5", "-.25"}, kPointComma, QuantityFault::None,
     "4013:96B43C0000000000", "BFFD:8000000000000000"},
    {"typed without grouping", {NumberForm::Algebraic, "1000", "0"}, kPointComma, QuantityFault::None,
     "4008:FA00000000000000", "0000:0000000000000000"},
    {"a misplaced separator", {NumberForm::Algebraic, "1", "12,34"}, kPointComma, QuantityFault::NotANumber, "", "",
     1},
    {"no number", {NumberForm::Algebraic, "abc", "1"}, kPointComma, QuantityFault::NotANumber},
    {"past the range", {NumberForm::Algebraic, "0", "1e99999"}, kPointComma, QuantityFault::TooLarge, "", "", 1},
};

TEST(QuantityNumberTest, ReadsEachTextGroupedOrNot)
{
    for (const ReadingRow& row : kReadings) {
        SCOPED_TRACE(row.what);
        const QuantityReading reading = ReadQuantityNumber(row.texts, true, row.separators);
        EXPECT_EQ(reading.fault, row.fault);
        EXPECT_EQ(reading.number.texts, row.texts);
        if (row.fault != QuantityFault::None) {
            EXPECT_EQ(reading.part, row.part);
            EXPECT_EQ(reading.text, row.part == 0 ? row.texts.first : row.texts.second);
            continue;
        }
        EXPECT_EQ(float80::Hex(reading.number.first), row.first);
        EXPECT_EQ(float80::Hex(reading.number.second), row.second);
    }
}

// Format settings held apart.
struct Settings : FormatSettings {
    bool degrees = true;
    int precision = 4, digits = 4;
    Separators separators = kPointComma;
    bool Degrees() const override { return degrees; }
    int Precision() const override { return precision; }
    int Digits() const override { return digits; }
    Separators LocaleSeparators() const override { return separators; }
};

class Holder : public NumberPanel {
public:
    std::string Text(Field field) const override { return texts[std::size_t(field)]; }
    void SetText(Field field, const std::string& text) override { texts[std::size_t(field)] = text; }
    std::array<std::string, 4> texts;
};

// The other form is what the panel's own conversion writes from the same
// texts, where those read; the quantity's own unit decides how its argument
// reads, whatever Градусы shows.
TEST(QuantityNumberTest, OtherFormAsThePanelsConversionWritesIt)
{
    struct Row {
        const char* what;
        NumberTexts texts;
        bool madeInDegrees;
        Settings settings;
    };
    Settings radians;
    radians.degrees = false;
    Settings long18;
    long18.precision = 18;
    long18.digits = 12;
    const Row rows[] = {
        {"algebraic to exponential", {NumberForm::Algebraic, "30", "-40"}, true, Settings{}},
        {"exponential to algebraic", {NumberForm::Exponential, "50", "53.13"}, true, Settings{}},
        {"in radians", {NumberForm::Exponential, "2", "0.5"}, false, radians},
        {"many digits", {NumberForm::Algebraic, "1", "1"}, true, long18},
        {"over a thousand, written grouped", {NumberForm::Algebraic, "1000", "1000"}, true, Settings{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QuantityReading reading =
            ReadQuantityNumber(row.texts, row.madeInDegrees, row.settings.LocaleSeparators());
        ASSERT_TRUE(reading.Ok());
        Holder panel;
        const bool exponential = row.texts.form == NumberForm::Exponential;
        panel.texts[std::size_t(exponential ? Field::Abs : Field::Real)] = row.texts.first;
        panel.texts[std::size_t(exponential ? Field::Pwr : Field::Img)] = row.texts.second;
        if (exponential)
            ExponentialToAlgebraic(panel, row.settings);
        else
            AlgebraicToExponential(panel, row.settings);
        const NumberTexts expected = exponential
                                         ? NumberTexts{NumberForm::Algebraic, panel.Text(Field::Real), panel.Text(Field::Img)}
                                         : NumberTexts{NumberForm::Exponential, panel.Text(Field::Abs), panel.Text(Field::Pwr)};
        EXPECT_EQ(OtherFormTexts(reading.number, row.settings), expected);
    }
    // 1000 + j1000 is 1,414.0000∠45.0000 (four digits): a modulus grouped as the panel writes it.
    const QuantityReading thousand = ReadQuantityNumber({NumberForm::Algebraic, "1000", "1000"}, true, kPointComma);
    EXPECT_EQ(OtherFormTexts(thousand.number, Settings{}),
              (NumberTexts{NumberForm::Exponential, "1,414.0000", "45.0000"}));

    // Made in degrees, shown with Градусы off: 2∠90° is j2, not 2∠90 rad.
    const QuantityReading quarter = ReadQuantityNumber({NumberForm::Exponential, "2", "90"}, true, kPointComma);
    EXPECT_EQ(OtherFormTexts(quarter.number, radians), (NumberTexts{NumberForm::Algebraic, "0.0000", "2.0000"}));
}

// The algebraic parts a tool reads: the exact parts of the texts, or ">>"'s
// products in the number's own unit; a modulus that overflows there is the
// conversion's fault, and the other form is then none.
TEST(QuantityNumberTest, AlgebraicPartsAsTheConversionComputesThem)
{
    const QuantityReading algebraic = ReadQuantityNumber({NumberForm::Algebraic, "1,200.0000", "-5"}, true, kPointComma);
    const exact::ComplexBits parts = AlgebraicParts(algebraic.number);
    EXPECT_EQ(float80::Hex(parts.real), "4009:9600000000000000");
    EXPECT_EQ(float80::Hex(parts.imaginary), "C001:A000000000000000");

    // 8∠180° is −8 + j·8·sin(pi rounded), as ">>" multiplies them.
    const QuantityReading half = ReadQuantityNumber({NumberForm::Exponential, "8", "180"}, true, kPointComma);
    const exact::ComplexBits turned = AlgebraicParts(half.number);
    EXPECT_EQ(float80::Hex(turned.real), "C002:8000000000000000");
    EXPECT_EQ(float80::Hex(turned.imaginary), float80::Hex(Mul(Sin(kPi), I(8)).ToBits()));

    // The same parts written by a tool: the texts show them, the bits keep them.
    Settings settings;
    const QuantityNumber third = QuantityOfParts(NumberForm::Algebraic, Div(I(1), I(3)).ToBits(),
                                                 Div(I(20000), I(3)).ToBits(), settings);
    EXPECT_EQ(third.texts, (NumberTexts{NumberForm::Algebraic, "0.3333", "6,667.0000"}));
    EXPECT_EQ(float80::Hex(third.first), "3FFD:AAAAAAAAAAAAAAAB");

    const float_state::Kept kept;  // the overflow below raises its flag on purpose
    const QuantityReading huge =
        ReadQuantityNumber({NumberForm::Exponential, "1E4932", "45"}, true, kPointComma);
    ASSERT_TRUE(huge.Ok());
    EXPECT_NO_THROW(AlgebraicParts(huge.number));
    const QuantityReading past = ReadQuantityNumber({NumberForm::Algebraic, "1E4932", "1E4932"}, true, kPointComma);
    EXPECT_EQ(OtherFormTexts(past.number, settings), std::nullopt);
}

}  // namespace
}  // namespace phasorix
