// A whole number on one line: the record's entry line reads texts typed or
// pasted into the texts of a pair of fields, or refuses them naming the
// part; and what the record writes of a number reads back to the same texts.
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "NumberEntry.h"

namespace {

using phasorix::EntryFault;
using phasorix::EntryPart;
using phasorix::Notation;
using phasorix::NumberForm;
using phasorix::NumberTexts;
using phasorix::ReadNumberEntry;
using phasorix::Separators;

const Separators kPoint{".", ","};
const Separators kComma{",", "\u00A0"};

constexpr NumberForm A = NumberForm::Algebraic, E = NumberForm::Exponential;

struct GoodCase {
    const char* text;
    const Separators* separators;
    bool degrees;
    NumberForm form;
    const char* first;
    const char* second;
};

const GoodCase kGood[] = {
    {"30+j40", &kPoint, true, A, "30", "40"},
    {"30 − j40", &kPoint, true, A, "30", "-40"},
    {"30 - j40", &kPoint, true, A, "30", "-40"},
    {"  30  +  j  40  ", &kPoint, true, A, "30", "40"},
    {"30-40j", &kPoint, true, A, "30", "-40"},
    {"30 + 40 j", &kPoint, true, A, "30", "40"},
    {"-j318,31", &kComma, true, A, "0", "-318,31"},
    {"−j318,31", &kComma, true, A, "0", "-318,31"},
    {"j5", &kPoint, true, A, "0", "5"},
    {"+j5", &kPoint, true, A, "0", "5"},
    {"-40j", &kPoint, true, A, "0", "-40"},
    {"25", &kPoint, true, A, "25", "0"},
    {"−2,5", &kComma, true, A, "-2,5", "0"},
    {"+30+j40", &kPoint, true, A, "30", "40"},
    {"1E-3-j2E-3", &kPoint, true, A, "1E-3", "-2E-3"},
    {"1e-3-2e+1j", &kPoint, true, A, "1e-3", "-2e+1"},
    {"5e-3j", &kPoint, true, A, "0", "5e-3"},
    {"1,5E3+j,5", &kComma, true, A, "1,5E3", ",5"},
    {"(100 + j0)", &kPoint, true, A, "100", "0"},
    {"0 − j0", &kPoint, true, A, "0", "-0"},
    {"50∠53,13", &kComma, true, E, "50", "53,13"},
    {"50<53,13", &kComma, true, E, "50", "53,13"},
    {"50∠53,13°", &kComma, true, E, "50", "53,13"},
    {"50<53.13 deg", &kPoint, true, E, "50", "53.13"},
    {"50<53.13DEG", &kPoint, true, E, "50", "53.13"},
    {"2∠90 град", &kPoint, true, E, "2", "90"},
    {"50 ∠ −30°", &kPoint, true, E, "50", "-30"},
    {"50∠0,927 рад", &kComma, false, E, "50", "0,927"},
    {"50<0.927 rad", &kPoint, false, E, "50", "0.927"},
    {"50∠0.927", &kPoint, false, E, "50", "0.927"},
    {"-2∠+45", &kPoint, true, E, "-2", "45"},
    // The invisible marks a paste brings along, around and inside: a
    // right-to-left mark, a left-to-right mark, isolates, the byte order
    // mark, a zero width space, the Arabic letter mark.
    {"\u200F30+j40", &kPoint, true, A, "30", "40"},
    {"30+j40\u200E", &kPoint, true, A, "30", "40"},
    {"\u2067\u200F30 \u200F+ j\u200F40\u2069", &kPoint, true, A, "30", "40"},
    {"\uFEFF50∠53,13°", &kComma, true, E, "50", "53,13"},
    {"50\u202B∠\u202C53,13\u200E°", &kComma, true, E, "50", "53,13"},
    {"1\u200B000−j3\u061C18,31", &kComma, true, A, "1000", "-318,31"},
    {"\u2066\u202A\u202D\u2068-40j\u202E\u202C", &kPoint, true, A, "0", "-40"},
    // An underflow reads as the fields read it: zero.
    {"1E-4999+j1", &kPoint, true, A, "1E-4999", "1"},
    {"1e-4950∠-1e-4951", &kPoint, true, E, "1e-4950", "-1e-4951"},
};

class EntryLineReads : public ::testing::TestWithParam<GoodCase> {};

TEST_P(EntryLineReads, TheTextsOfThePairOfFields)
{
    const GoodCase& c = GetParam();
    const auto reading = ReadNumberEntry(c.text, c.degrees, *c.separators);
    ASSERT_TRUE(reading.Ok()) << c.text << ": fault " << int(reading.fault) << " in \"" << reading.text << '"';
    EXPECT_EQ(reading.number, (NumberTexts{c.form, c.first, c.second})) << c.text << " gave \"" << reading.number.first
                                                                        << "\", \"" << reading.number.second << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, EntryLineReads, ::testing::ValuesIn(kGood));

struct BadCase {
    const char* text;
    const Separators* separators;
    bool degrees;
    EntryFault fault;
    EntryPart part;
    const char* said;  // the part as the message quotes it
};

const BadCase kBad[] = {
    {"", &kPoint, true, EntryFault::Empty, EntryPart::Whole, ""},
    {"   ", &kPoint, true, EntryFault::Empty, EntryPart::Whole, "   "},
    {"()", &kPoint, true, EntryFault::Empty, EntryPart::Whole, "()"},
    // The other locale's decimal separator, and thousands separators.
    {"1.5+j2", &kComma, true, EntryFault::NotANumber, EntryPart::Real, "1.5"},
    {"1,5+j2", &kPoint, true, EntryFault::NotANumber, EntryPart::Real, "1,5"},
    {"2+j1\u00A0000", &kComma, true, EntryFault::NotANumber, EntryPart::Imaginary, "+j1\u00A0000"},
    // Written as numbers, but past the format's range.
    {"1E5000+j1", &kPoint, true, EntryFault::TooLarge, EntryPart::Real, "1E5000"},
    {"1e99999", &kPoint, true, EntryFault::TooLarge, EntryPart::Real, "1e99999"},
    {"\u200F1e99999", &kPoint, true, EntryFault::TooLarge, EntryPart::Real, "1e99999"},
    {"30 − j1,2E4933", &kComma, true, EntryFault::TooLarge, EntryPart::Imaginary, "− j1,2E4933"},
    {"30-1e99999j", &kPoint, true, EntryFault::TooLarge, EntryPart::Imaginary, "-1e99999j"},
    {"-1e99999j", &kPoint, true, EntryFault::TooLarge, EntryPart::Imaginary, "-1e99999j"},
    {"−1E4933∠0", &kPoint, true, EntryFault::TooLarge, EntryPart::Modulus, "−1E4933"},
    {"5∠1E5000°", &kPoint, true, EntryFault::TooLarge, EntryPart::Argument, "1E5000°"},
    // Past the range but not written as a number, or too small for the
    // fields' exponent: no number.
    {"1e99999x", &kPoint, true, EntryFault::NotANumber, EntryPart::Real, "1e99999x"},
    {"1,5e99999", &kPoint, true, EntryFault::NotANumber, EntryPart::Real, "1,5e99999"},
    {"1e-99999", &kPoint, true, EntryFault::NotANumber, EntryPart::Real, "1e-99999"},
    {"\u200F", &kPoint, true, EntryFault::Empty, EntryPart::Whole, ""},
    {"abc", &kPoint, true, EntryFault::NotANumber, EntryPart::Real, "abc"},
    {"(30+j40", &kPoint, true, EntryFault::NotANumber, EntryPart::Real, "(30"},
    {"30+j", &kPoint, true, EntryFault::NotANumber, EntryPart::Imaginary, "+j"},
    {"j", &kPoint, true, EntryFault::NotANumber, EntryPart::Imaginary, "j"},
    {"30+j-40", &kPoint, true, EntryFault::NotANumber, EntryPart::Imaginary, "+j-40"},
    {"-30−j-", &kPoint, true, EntryFault::NotANumber, EntryPart::Imaginary, "−j-"},
    {"30+jx", &kPoint, true, EntryFault::NotANumber, EntryPart::Imaginary, "+jx"},
    {"30+j40 Ом", &kPoint, true, EntryFault::NotANumber, EntryPart::Imaginary, "+j40 Ом"},
    {"30 j40", &kPoint, true, EntryFault::MissingSign, EntryPart::Whole, "30 j40"},
    {"30+j40j", &kPoint, true, EntryFault::MoreThanOneJ, EntryPart::Whole, "30+j40j"},
    {"50∠0,927 рад", &kComma, true, EntryFault::WrongUnit, EntryPart::Argument, "0,927 рад"},
    {"50<0.927rad", &kPoint, true, EntryFault::WrongUnit, EntryPart::Argument, "0.927rad"},
    {"50∠53°", &kPoint, false, EntryFault::WrongUnit, EntryPart::Argument, "53°"},
    {"50<53 deg", &kPoint, false, EntryFault::WrongUnit, EntryPart::Argument, "53 deg"},
    {"50∠", &kPoint, true, EntryFault::NotANumber, EntryPart::Argument, ""},
    {"50∠°", &kPoint, true, EntryFault::NotANumber, EntryPart::Argument, "°"},
    {"∠30", &kPoint, true, EntryFault::NotANumber, EntryPart::Modulus, ""},
    {"x∠30", &kPoint, true, EntryFault::NotANumber, EntryPart::Modulus, "x"},
    {"5∠3∠4", &kPoint, true, EntryFault::NotANumber, EntryPart::Argument, "3∠4"},
    {"5∠30 Ом", &kPoint, true, EntryFault::NotANumber, EntryPart::Argument, "30 Ом"},
    {"30+j40∠5", &kPoint, true, EntryFault::NotANumber, EntryPart::Modulus, "30+j40"},
    {"\t30", &kPoint, true, EntryFault::NotANumber, EntryPart::Real, "\t30"},
};

class EntryLineRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(EntryLineRefuses, NamingThePart)
{
    const BadCase& c = GetParam();
    const auto reading = ReadNumberEntry(c.text, c.degrees, *c.separators);
    EXPECT_EQ(reading.fault, c.fault) << c.text;
    EXPECT_EQ(reading.part, c.part) << c.text;
    EXPECT_EQ(reading.text, c.said) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, EntryLineRefuses, ::testing::ValuesIn(kBad));

// Ten thousand digits: too large as a number, no number with a letter after
// it; the reading keeps the part whole, for the message to quote.
TEST(NumberEntry, ALongTextIsRefusedWhole)
{
    const std::string digits(10000, '9');
    auto reading = ReadNumberEntry(digits, true, kPoint);
    EXPECT_EQ(reading.fault, EntryFault::TooLarge);
    EXPECT_EQ(reading.text, digits);
    reading = ReadNumberEntry("0." + digits, true, kPoint);
    EXPECT_EQ(reading.fault, EntryFault::NotANumber);  // the fields' reader holds no more digits either
    reading = ReadNumberEntry("30+j" + digits + "x", true, kPoint);
    EXPECT_EQ(reading.fault, EntryFault::NotANumber);
    EXPECT_EQ(reading.part, EntryPart::Imaginary);
    EXPECT_EQ(reading.text, "+j" + digits + "x");
}

// What the record writes of a panel's number, the field texts as an action
// wrote them or a user typed them.
TEST(NumberEntry, WritesEachPartAsTheFieldHeldIt)
{
    using phasorix::WriteNumber;
    using phasorix::WritePart;
    EXPECT_EQ(WritePart("-318,31", Notation::Unicode, kComma), "−318,31");
    EXPECT_EQ(WritePart("-318,31", Notation::Plain, kComma), "-318,31");
    EXPECT_EQ(WritePart(" +7 ", Notation::Unicode, kPoint), "7");
    EXPECT_EQ(WritePart("1E-5", Notation::Unicode, kPoint), "1E−5");
    EXPECT_EQ(WritePart("abc", Notation::Unicode, kPoint), "«abc»");
    EXPECT_EQ(WritePart("1,759.0000", Notation::Plain, kPoint), "\"1,759.0000\"");
    EXPECT_EQ(WritePart("", Notation::Unicode, kPoint), "«»");
    EXPECT_EQ(WriteNumber({A, "91,0170", "-28,5938"}, true, Notation::Unicode, "рад", kComma), "91,0170 − j28,5938");
    EXPECT_EQ(WriteNumber({A, "100", "0"}, true, Notation::Plain, "рад", kComma), "100 + j0");
    EXPECT_EQ(WriteNumber({A, "-3", "-x"}, true, Notation::Unicode, "рад", kComma), "−3 + j«-x»");
    EXPECT_EQ(WriteNumber({E, "50", "-53,13"}, true, Notation::Unicode, "рад", kComma), "50∠−53,13°");
    EXPECT_EQ(WriteNumber({E, "50", "-53,13"}, true, Notation::Plain, "рад", kComma), "50<-53,13 deg");
    EXPECT_EQ(WriteNumber({E, "2", "1.5"}, false, Notation::Unicode, "rad", kPoint), "2∠1.5 rad");
    EXPECT_EQ(WriteNumber({E, "2", "1.5"}, false, Notation::Plain, "rad", kPoint), "2<1.5 rad");
}

// Whatever the record writes of a number the entry line reads back to the
// same texts, in either notation and either unit.
TEST(NumberEntry, ReadsBackWhatTheRecordWrites)
{
    const NumberTexts numbers[] = {
        {A, "30", "-40"}, {A, "-0", "-0"}, {A, "1E-5", "-2,5E12"}, {A, ",5", "-,"},
        {E, "50", "53,13"}, {E, "-2", "-1E-3"}, {E, "0", "-180"},
    };
    for (const NumberTexts& number : numbers)
        for (const bool degrees : {true, false})
            for (const Notation notation : {Notation::Unicode, Notation::Plain})
                for (const char* radians : {"рад", "rad"}) {
                    const std::string written = phasorix::WriteNumber(number, degrees, notation, radians, kComma);
                    const auto reading = ReadNumberEntry(written, degrees, kComma);
                    ASSERT_TRUE(reading.Ok()) << written;
                    EXPECT_EQ(reading.number, number) << written;
                }
}

}  // namespace
