// Values typed with a prefix and a unit: each prefix and spelling, case, both
// locales' separators, exponent forms, the one scaling, and the refusals with
// the part they name, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "NumberText.h"
#include "Units.h"

namespace phasorix {
namespace {

const Separators kRussian{",", "\u00A0"};
const Separators kEnglish{".", ","};

// The expected values are the extended reals nearest to the exact decimals,
// worked out with rational arithmetic (Python's fractions) when the table was
// written.
struct Good {
    const char* text;
    Unit unit;
    const Separators* separators;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    int powerOfTen;
};

const Good kGood[] = {
    // 0,0318 = 318/10^4
    {"31,8 \u043C\u0413\u043D", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, -3},   // 31,8 мГн
    {"31.8 mH", Unit::Henry, &kEnglish, 0x3FFA, 0x8240B780346DC5D6, -3},
    {"31,8\u043C\u0413\u043D", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, -3},    // no space
    {"31,8\u00A0\u043C\u0413\u043D", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, -3},  // no-break space
    {"  31,8 \u043C\u0413\u043D  ", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, -3},
    {"\u200F31,8\u200B \u043C\u0413\u043D\uFEFF", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, -3},  // invisible marks
    {"3,18E-2 \u0413\u043D", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, 0},       // 3,18E-2 Гн
    {"3.18e-2 H", Unit::Henry, &kEnglish, 0x3FFA, 0x8240B780346DC5D6, 0},
    {"3,18E1 \u043C\u0413\u043D", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, -3},  // exponent and prefix
    {"0,0318", Unit::Henry, &kRussian, 0x3FFA, 0x8240B780346DC5D6, 0},                     // bare: henries
    // Each prefix, in both scripts
    {"22 \u043F\u0424", Unit::Farad, &kRussian, 0x3FDB, 0xC183988CF90EBC18, -12},          // 22 пФ
    {"22 pF", Unit::Farad, &kEnglish, 0x3FDB, 0xC183988CF90EBC18, -12},
    {"4,7 \u043D\u0424", Unit::Farad, &kRussian, 0x3FE3, 0xA17DA31FD37AA8F8, -9},          // 4,7 нФ
    {"4.7 nF", Unit::Farad, &kEnglish, 0x3FE3, 0xA17DA31FD37AA8F8, -9},
    {"0,3 \u043C\u043A\u0424", Unit::Farad, &kRussian, 0x3FE9, 0xA10FAFA06C1BB20D, -6},    // 0,3 мкФ
    {"0.3 \u00B5F", Unit::Farad, &kEnglish, 0x3FE9, 0xA10FAFA06C1BB20D, -6},               // micro sign
    {"0.3 \u03BCF", Unit::Farad, &kEnglish, 0x3FE9, 0xA10FAFA06C1BB20D, -6},               // Greek mu
    {"0.3 uF", Unit::Farad, &kEnglish, 0x3FE9, 0xA10FAFA06C1BB20D, -6},
    {"10 \u043C\u0421\u043C", Unit::Siemens, &kRussian, 0x3FF8, 0xA3D70A3D70A3D70A, -3},   // 10 мСм
    {"10 mS", Unit::Siemens, &kEnglish, 0x3FF8, 0xA3D70A3D70A3D70A, -3},
    {"10 \u043A\u041E\u043C", Unit::Ohm, &kRussian, 0x400C, 0x9C40000000000000, 3},        // 10 кОм
    {"10 k\u03A9", Unit::Ohm, &kEnglish, 0x400C, 0x9C40000000000000, 3},                   // Greek omega
    {"10 k\u2126", Unit::Ohm, &kEnglish, 0x400C, 0x9C40000000000000, 3},                   // ohm sign
    {"10 kOhm", Unit::Ohm, &kEnglish, 0x400C, 0x9C40000000000000, 3},
    {"10 kohm", Unit::Ohm, &kEnglish, 0x400C, 0x9C40000000000000, 3},
    {"1,5 \u041C\u041E\u043C", Unit::Ohm, &kRussian, 0x4013, 0xB71B000000000000, 6},        // 1,5 МОм
    {"1.5 MOhm", Unit::Ohm, &kEnglish, 0x4013, 0xB71B000000000000, 6},
    {"2 \u0413\u0413\u0446", Unit::Hertz, &kRussian, 0x401D, 0xEE6B280000000000, 9},        // 2 ГГц
    {"2 GHz", Unit::Hertz, &kEnglish, 0x401D, 0xEE6B280000000000, 9},
    // Case counts: м/m milli, М/M mega
    {"1 \u043C\u041E\u043C", Unit::Ohm, &kRussian, 0x3FF5, 0x83126E978D4FDF3B, -3},         // 1 мОм
    {"1 \u041C\u041E\u043C", Unit::Ohm, &kRussian, 0x4012, 0xF424000000000000, 6},          // 1 МОм
    {"1 mOhm", Unit::Ohm, &kEnglish, 0x3FF5, 0x83126E978D4FDF3B, -3},
    {"1 MOhm", Unit::Ohm, &kEnglish, 0x4012, 0xF424000000000000, 6},
    // The other units and their Latin spellings
    {"50 \u0413\u0446", Unit::Hertz, &kRussian, 0x4004, 0xC800000000000000, 0},            // 50 Гц
    {"50", Unit::Hertz, &kRussian, 0x4004, 0xC800000000000000, 0},
    {"220 \u0412", Unit::Volt, &kRussian, 0x4006, 0xDC00000000000000, 0},                  // 220 В
    {"220 V", Unit::Volt, &kEnglish, 0x4006, 0xDC00000000000000, 0},
    {"\u22125 \u0412", Unit::Volt, &kRussian, 0xC001, 0xA000000000000000, 0},              // −5 В
    {"-5 V", Unit::Volt, &kEnglish, 0xC001, 0xA000000000000000, 0},
    {"1,5 \u0410", Unit::Ampere, &kRussian, 0x3FFF, 0xC000000000000000, 0},                // 1,5 А
    {"1.5 A", Unit::Ampere, &kEnglish, 0x3FFF, 0xC000000000000000, 0},
    {"100 \u0412\u0442", Unit::Watt, &kRussian, 0x4005, 0xC800000000000000, 0},            // 100 Вт
    {"100 W", Unit::Watt, &kEnglish, 0x4005, 0xC800000000000000, 0},
    {"50 \u043A\u0432\u0430\u0440", Unit::Var, &kRussian, 0x400E, 0xC350000000000000, 3},   // 50 квар
    {"50 kvar", Unit::Var, &kEnglish, 0x400E, 0xC350000000000000, 3},
    {"1 \u043A\u0412\u0410", Unit::VoltAmpere, &kRussian, 0x4008, 0xFA00000000000000, 3},   // 1 кВА
    {"1 kVA", Unit::VoltAmpere, &kEnglish, 0x4008, 0xFA00000000000000, 3},
    {"1 \u0412\u0410", Unit::VoltAmpere, &kRussian, 0x3FFF, 0x8000000000000000, 0},         // 1 ВА, not В and А
    // Witnesses of the one scaling: 1,3E-3, 8,1E3 and 0,3E-6 are each one
    // step from the digits, while reading 1,3, 8,1 or 0,3 first and scaling
    // it after gives the neighbour (…233, …001, …20E).
    {"1,3 \u043C\u0413\u043D", Unit::Henry, &kRussian, 0x3FF5, 0xAA64C2F837B4A234, -3},
    {"8.1 kOhm", Unit::Ohm, &kEnglish, 0x400B, 0xFD20000000000000, 3},
};

TEST(Units, ReadsEachPrefixSpellingAndCase)
{
    for (const Good& row : kGood) {
        SCOPED_TRACE(row.text);
        const ValueReading reading = ReadValue(row.text, row.unit, *row.separators);
        ASSERT_TRUE(reading.Ok()) << int(reading.fault) << " " << reading.text;
        EXPECT_BITS(test::ExtendedOf(row.signAndExponent, row.significand), reading.value);
        EXPECT_EQ(reading.powerOfTen, row.powerOfTen);
    }
}

// A value read keeps its number as typed, without the unit, spaces and
// invisible marks, as a formula shows it.
TEST(Units, KeepsTheNumberAsTyped)
{
    const struct {
        const char* typed;
        Unit unit;
        const char* number;
    } rows[] = {
        {"  31,8 \u043C\u0413\u043D  ", Unit::Henry, "31,8"},
        {"\u200F3,18E-2\u200B\u0413\u043D", Unit::Henry, "3,18E-2"},
        {"\u22125\u00A0\u0412", Unit::Volt, "\u22125"},
        {"50", Unit::Hertz, "50"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const ValueReading reading = ReadValue(row.typed, row.unit, kRussian);
        ASSERT_TRUE(reading.Ok());
        EXPECT_EQ(reading.text, row.number);
    }
}

// The prefix goes into the number text's exponent: the value is always the
// number text's own reading of the text with the exponent written out, also
// where its scaling rounds more than once (the tables' inexact powers,
// denormal results).
TEST(Units, PrefixIsTheNumberTextsExponent)
{
    const struct {
        const char* typed;
        Unit unit;
        const char* written;
    } rows[] = {
        {"31,8 \u043C\u0413\u043D", Unit::Henry, "31,8E-3"},
        {"7,77777777777777777777777 \u043F\u0424", Unit::Farad, "7,77777777777777777777777E-12"},  // past 19 digits
        {"1,23456789 \u0413\u0413\u0446", Unit::Hertz, "1,23456789E9"},
        {"3E-4938 \u043F\u0424", Unit::Farad, "3E-4950"},              // a denormal
        {"1E-4945 \u043D\u0424", Unit::Farad, "1E-4954"},              // below half the smallest denormal: 0
        {"1,1E4923 \u0413\u041E\u043C", Unit::Ohm, "1,1E4932"},       // near the top
        {"5E38 \u043C\u043A\u0424", Unit::Farad, "5E32"},             // a power past the exact ones
        {"\u22120 \u043C\u0412", Unit::Volt, "-0"},                   // a negative zero stays one
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const ValueReading reading = ReadValue(row.typed, row.unit, kRussian);
        ASSERT_TRUE(reading.Ok()) << int(reading.fault) << " " << reading.text;
        EXPECT_BITS(ParseNumber(row.written, kRussian), reading.value);
    }
}

struct Bad {
    const char* text;
    Unit unit;
    const Separators* separators;
    ValueFault fault;
    const char* part;  // what the reading names
};

const Bad kBad[] = {
    {"", Unit::Ohm, &kRussian, ValueFault::Empty, ""},
    {"   ", Unit::Ohm, &kRussian, ValueFault::Empty, ""},
    {"\u200B", Unit::Ohm, &kRussian, ValueFault::Empty, ""},
    {"31,8 \u043C", Unit::Henry, &kRussian, ValueFault::PrefixWithoutUnit, "\u043C"},             // 31,8 м
    {"2,2 \u043C\u043A", Unit::Farad, &kRussian, ValueFault::PrefixWithoutUnit, "\u043C\u043A"},  // 2,2 мк
    {"5 k", Unit::Ohm, &kEnglish, ValueFault::PrefixWithoutUnit, "k"},
    {"31,8 \u043C\u0413\u043D", Unit::Farad, &kRussian, ValueFault::WrongUnit, "\u043C\u0413\u043D"},  // мГн for a capacitance
    {"50 Hz", Unit::Henry, &kEnglish, ValueFault::WrongUnit, "Hz"},
    {"1 \u0412", Unit::VoltAmpere, &kRussian, ValueFault::WrongUnit, "\u0412"},                   // В, not ВА
    {"1 \u041A\u041E\u043C", Unit::Ohm, &kRussian, ValueFault::UnknownUnit, "\u041A\u041E\u043C"},  // capital К is no prefix
    {"1 KOhm", Unit::Ohm, &kEnglish, ValueFault::UnknownUnit, "KOhm"},
    {"1 mh", Unit::Henry, &kEnglish, ValueFault::UnknownUnit, "mh"},
    {"12abc", Unit::Ohm, &kEnglish, ValueFault::UnknownUnit, "abc"},
    {"31.8 \u043C\u0413\u043D", Unit::Henry, &kRussian, ValueFault::NotANumber, "31.8"},         // the other locale's point
    {"31,8 mH", Unit::Henry, &kEnglish, ValueFault::NotANumber, "31,8"},
    {"1,5", Unit::Ohm, &kEnglish, ValueFault::NotANumber, "1,5"},
    {"\u043C\u0413\u043D", Unit::Henry, &kRussian, ValueFault::NotANumber, ""},                 // no number at all
    {"1 000 \u041E\u043C", Unit::Ohm, &kRussian, ValueFault::NotANumber, "1 000"},
    {"1E-99999 \u041E\u043C", Unit::Ohm, &kRussian, ValueFault::NotANumber, "1E-99999"},         // the number text refuses it
    {"1E4930 \u0413\u041E\u043C", Unit::Ohm, &kRussian, ValueFault::TooLarge, "1E4930 \u0413\u041E\u043C"},
    {"1E4933", Unit::Ohm, &kRussian, ValueFault::TooLarge, "1E4933"},
    {"1,19E4932", Unit::Ohm, &kRussian, ValueFault::TooLarge, "1,19E4932"},
    {"1,19E4923 \u0413\u041E\u043C", Unit::Ohm, &kRussian, ValueFault::TooLarge, "1,19E4923 \u0413\u041E\u043C"},
    {"1E99999 \u041E\u043C", Unit::Ohm, &kRussian, ValueFault::TooLarge, "1E99999 \u041E\u043C"},
};

TEST(Units, RefusedTextsNameThePart)
{
    for (const Bad& row : kBad) {
        SCOPED_TRACE(row.text);
        const ValueReading reading = ReadValue(row.text, row.unit, *row.separators);
        EXPECT_EQ(int(reading.fault), int(row.fault));
        EXPECT_EQ(reading.text, row.part);
        for (const Language language : {Language::Russian, Language::English}) {
            const std::string message = ValueRefusal(reading, row.unit, language, *row.separators);
            EXPECT_FALSE(message.empty());
            if (*row.part) {
                EXPECT_NE(message.find(row.part), std::string::npos) << message;
            }
        }
    }
}

TEST(Units, MessagesInBothLanguages)
{
    const auto words = [](const char* text, Unit unit, const Separators& separators) {
        const ValueReading reading = ReadValue(text, unit, separators);
        return std::pair{ValueRefusal(reading, unit, Language::Russian, separators),
                         ValueRefusal(reading, unit, Language::English, separators)};
    };
    auto [ru, en] = words("31,8 \u043C\u0413\u043D", Unit::Farad, kRussian);
    EXPECT_EQ(ru, "\u0415\u0434\u0438\u043D\u0438\u0446\u0430 \u00AB\u043C\u0413\u043D\u00BB \u043D\u0435 "
                  "\u043F\u043E\u0434\u0445\u043E\u0434\u0438\u0442: \u043D\u0443\u0436\u043D\u0430 "
                  "\u0435\u0434\u0438\u043D\u0438\u0446\u0430 \u0451\u043C\u043A\u043E\u0441\u0442\u0438, \u0424.");
    EXPECT_EQ(en, "The unit \u201C\u043C\u0413\u043D\u201D does not fit: a capacitance is in F.");

    std::tie(ru, en) = words("31,8 \u043C", Unit::Henry, kRussian);
    EXPECT_EQ(ru, "\u041F\u043E\u0441\u043B\u0435 \u043F\u0440\u0438\u0441\u0442\u0430\u0432\u043A\u0438 "
                  "\u00AB\u043C\u00BB \u043D\u0435\u0442 \u0435\u0434\u0438\u043D\u0438\u0446\u044B: "
                  "\u043D\u0430\u043F\u0438\u0448\u0438\u0442\u0435 \u00AB\u043C\u0413\u043D\u00BB.");
    EXPECT_EQ(en, "The prefix \u201C\u043C\u201D has no unit after it: write \u201C\u043C\u0413\u043D\u201D.");
    std::tie(ru, en) = words("5 k", Unit::Ohm, kEnglish);
    EXPECT_EQ(en, "The prefix \u201Ck\u201D has no unit after it: write \u201Ck\u03A9\u201D.");

    std::tie(ru, en) = words("", Unit::Farad, kRussian);
    EXPECT_EQ(en, "Type a value, such as 2,2 \u00B5F.");
    std::tie(ru, en) = words("", Unit::Henry, kEnglish);
    EXPECT_EQ(ru, "\u0412\u0432\u0435\u0434\u0438\u0442\u0435 \u0437\u043D\u0430\u0447\u0435\u043D\u0438\u0435, "
                  "\u043D\u0430\u043F\u0440\u0438\u043C\u0435\u0440 31.8 \u043C\u0413\u043D.");

    std::tie(ru, en) = words("1E99999 \u041E\u043C", Unit::Ohm, kRussian);
    EXPECT_EQ(en, "The value \u201C1E99999 \u041E\u043C\u201D is too large.");
    std::tie(ru, en) = words("1 KOhm", Unit::Ohm, kEnglish);
    EXPECT_EQ(en, "There is no unit \u201CKOhm\u201D: a resistance is in \u03A9, with a prefix p, n, \u00B5, m, k, M, G or none.");
    std::tie(ru, en) = words("abc", Unit::Ohm, kEnglish);
    EXPECT_EQ(en, "There is no unit \u201Cabc\u201D: a resistance is in \u03A9, with a prefix p, n, \u00B5, m, k, M, G or none.");
}

// A long paste is quoted by its two ends, as the entry line quotes one.
TEST(Units, LongTextsAreQuotedShort)
{
    const std::string digits(10000, '7');
    const ValueReading reading = ReadValue(digits + ".5.5 \u043C\u0413\u043D", Unit::Henry, kEnglish);
    ASSERT_EQ(int(reading.fault), int(ValueFault::NotANumber));
    const std::string message = ValueRefusal(reading, Unit::Henry, Language::English, kEnglish);
    EXPECT_LT(message.size(), 120u);
    EXPECT_NE(message.find("\u2026"), std::string::npos);
    EXPECT_NE(message.find(".5.5"), std::string::npos);
}

}  // namespace
}  // namespace phasorix
