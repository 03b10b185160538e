// The elements tool's engine as the windows see it: a field's text read into
// an element given, absent or refused, the value shown as a formula writes
// it in either language, and the texts of a result in the number text and
// with an SI prefix on the number text's own digits.
#include <gtest/gtest.h>

#include "ElementsTool.h"
#include "EngineTest.h"
#include "Failures.h"
#include "FloatState.h"
#include "NumberText.h"

namespace phasorix {
namespace {

const Separators kRussian{",", "\u00A0"};
const Separators kEnglish{".", ","};

class Settings : public FormatSettings {
public:
    Settings(int precision, int digits, Separators separators)
        : precision_(precision), digits_(digits), separators_(std::move(separators))
    {
    }
    bool Degrees() const override { return true; }
    int Precision() const override { return precision_; }
    int Digits() const override { return digits_; }
    Separators LocaleSeparators() const override { return separators_; }

private:
    int precision_, digits_;
    Separators separators_;
};

TEST(ElementsTool, ReadsEachFieldGivenAbsentOrRefused)
{
    const struct {
        ElementField field;
        const char* typed;
        Language language;
        const Separators* separators;
        ElementEntry::State state;
        const char* written;  // Given: the number as ParseNumber reads it; Refused: the words' start
        const char* shown;
    } rows[] = {
        {ElementField::Inductance, "31,8 \u043C\u0413\u043D", Language::Russian, &kRussian, ElementEntry::State::Given,
         "31,8E-3", "31,8 \u043C\u0413\u043D"},  // 31,8 мГн
        // The number as typed, the unit in the words' language.
        {ElementField::Inductance, "31,8 mH", Language::Russian, &kRussian, ElementEntry::State::Given, "31,8E-3",
         "31,8 \u043C\u0413\u043D"},
        {ElementField::Inductance, "31,8 \u043C\u0413\u043D", Language::English, &kRussian,
         ElementEntry::State::Given, "31,8E-3", "31,8 mH"},
        {ElementField::Capacitance, " 100 \u03BCF ", Language::English, &kEnglish, ElementEntry::State::Given, "100E-6",
         "100 \u00B5F"},  // the Greek mu, written as the micro sign
        {ElementField::Resistance, "3,18E1 \u043A\u041E\u043C", Language::Russian, &kRussian,
         ElementEntry::State::Given, "3,18E4", "3,18E1 \u043A\u041E\u043C"},
        {ElementField::Frequency, "50", Language::Russian, &kRussian, ElementEntry::State::Given, "50",
         "50 \u0413\u0446"},  // a bare number in hertz: 50 Гц
        {ElementField::Frequency, "\u221250 Hz", Language::English, &kEnglish, ElementEntry::State::Given, "-50",
         "\u221250 Hz"},
        // Nothing typed: an element not given, but never a frequency.
        {ElementField::Resistance, "", Language::Russian, &kRussian, ElementEntry::State::Absent, "", ""},
        {ElementField::Capacitance, " \u00A0\u200B ", Language::Russian, &kRussian, ElementEntry::State::Absent, "",
         ""},
        {ElementField::Frequency, "  ", Language::Russian, &kRussian, ElementEntry::State::Refused,
         "\u0412\u0432\u0435\u0434\u0438\u0442\u0435", ""},  // Введите …
        {ElementField::Capacitance, "5 \u0413\u043D", Language::Russian, &kRussian, ElementEntry::State::Refused,
         "\u0415\u0434\u0438\u043D\u0438\u0446\u0430 \u00AB\u0413\u043D\u00BB", ""},  // Единица «Гн»
        {ElementField::Inductance, "31.8 m", Language::English, &kEnglish, ElementEntry::State::Refused, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const ElementEntry entry = ReadElement(row.field, row.typed, row.language, *row.separators);
        ASSERT_EQ(entry.state, row.state) << entry.refusal;
        switch (row.state) {
        case ElementEntry::State::Given:
            EXPECT_EQ(float80::Hex(entry.value), float80::Hex(ParseNumber(row.written, *row.separators).ToBits()));
            EXPECT_EQ(entry.shown, row.shown);
            EXPECT_TRUE(entry.refusal.empty());
            break;
        case ElementEntry::State::Absent: EXPECT_TRUE(entry.refusal.empty() && entry.shown.empty()); break;
        case ElementEntry::State::Refused:
            EXPECT_EQ(entry.refusal.rfind(row.written, 0), 0u) << entry.refusal;
            EXPECT_FALSE(entry.refusal.empty());
            break;
        }
    }
}

// The results of ElementsAt, in bits; f = 0 with a capacitor divides by zero.
TEST(ElementsTool, WorksOutAsElementsAt)
{
    // R = 30, C = 50E-6 at 50 Hz: X_C = 200/π rounded once (Python's
    // fractions, π to 120 digits), Z = 30 − jX_C.
    ElementsInput input;
    input.resistance = float80::FromWhole(false, 30);
    input.capacitance = ParseNumber("50E-6", kEnglish).ToBits();
    input.frequency = float80::FromWhole(false, 50);
    const ElementsOutput out = WorkElements(input);
    ASSERT_TRUE(out.capacitiveReactance);
    EXPECT_EQ(float80::Hex(*out.capacitiveReactance), "4004:FEA5DD5C5A4A6111");
    EXPECT_EQ(float80::Hex(out.seriesImpedance.imaginary), "C004:FEA5DD5C5A4A6111");
    EXPECT_FALSE(out.inductiveReactance || out.inductorImpedance || out.resonantFrequency);

    input.frequency = float80::Bits{};
    float_state::Kept kept;
    EXPECT_THROW(WorkElements(input), EZeroDivide);
}

// The engineering text has the number text's digits, the point moved with
// the prefix; the number text stays as it is.
TEST(ElementsTool, EngineeringOnTheNumberTextsDigits)
{
    const struct {
        const char* value;
        int precision, digits;
        ElementUnit unit;
        Language language;
        const char* numberText;
        const char* engineering;
    } rows[] = {
        {"0.0318309886", 5, 6, ElementUnit::Henry, Language::Russian, "0,031831", "31,831 \u043C\u0413\u043D"},
        {"3183.0988", 5, 4, ElementUnit::Ohm, Language::English, "3\u00A0183,1000", "3,1831 k\u03A9"},
        {"314159.27", 5, 2, ElementUnit::RadianPerSecond, Language::Russian, "3,1416E5",
         "314,16 \u043A\u0440\u0430\u0434/\u0441"},  // 314,16 крад/с
        {"0.5", 4, 4, ElementUnit::Siemens, Language::English, "0,5000", "500 mS"},
        {"50", 4, 4, ElementUnit::Hertz, Language::Russian, "50,0000", "50 \u0413\u0446"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const Settings settings(row.precision, row.digits, kRussian);
        const float80::Bits value = ParseNumber(row.value, kEnglish).ToBits();
        EXPECT_EQ(NumberText(value, settings), row.numberText);
        EXPECT_EQ(EngineeringValueText(value, row.unit, row.language, settings), row.engineering);
    }
    EXPECT_EQ(ElementUnitSymbol(ElementUnit::RadianPerSecond, Language::English), "rad/s");
}

}  // namespace
}  // namespace phasorix
