// Engineering notation against the number text: the same significant digits
// as FormatNumber writes under the same settings, the point moved by a
// multiple of three, the prefix that says how far, never a second rounding.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Engineering.h"
#include "EngineTest.h"
#include "NumberText.h"

namespace phasorix {
namespace {

const Separators kRussian{",", "\u00A0"};
const Separators kEnglish{".", ","};

using test::I;
using test::Q;

TEST(Engineering, TheToolsExamples)
{
    const struct {
        const char* name;
        Extended value;
        int precision, digits;
        Unit unit;
        Language language;
        const Separators* separators;
        const char* text;
    } rows[] = {
        {"31,831 мГн", Q(318309886, 10000000000), 5, 6, Unit::Henry, Language::Russian, &kRussian,
         "31,831 \u043C\u0413\u043D"},
        {"3,1831 кОм", Q(31830988, 10000), 5, 4, Unit::Ohm, Language::Russian, &kRussian, "3,1831 \u043A\u041E\u043C"},
        {"3.1831 kΩ", Q(31830988, 10000), 5, 4, Unit::Ohm, Language::English, &kEnglish, "3.1831 k\u03A9"},
        {"2,2 мкФ", Q(22, 10000000), 4, 8, Unit::Farad, Language::Russian, &kRussian, "2,2 \u043C\u043A\u0424"},
        {"2.2 µF", Q(22, 10000000), 4, 8, Unit::Farad, Language::English, &kEnglish, "2.2 \u00B5F"},
        {"shown as zero", Q(22, 10000000), 4, 4, Unit::Farad, Language::Russian, &kRussian, "0 \u0424"},
        {"negative zero", -Extended(), 4, 4, Unit::Volt, Language::Russian, &kRussian, "0 \u0412"},
        {"no prefix", Q(314159, 100000), 4, 4, Unit::Ohm, Language::Russian, &kRussian, "3,142 \u041E\u043C"},
        {"two whole digits", I(50), 4, 4, Unit::Hertz, Language::Russian, &kRussian, "50 \u0413\u0446"},
        {"three whole digits, padded", I(100000), 4, 4, Unit::Ohm, Language::Russian, &kRussian,
         "100 \u043A\u041E\u043C"},
        {"the number text's scientific form", Q(123456, 1), 4, 4, Unit::Ohm, Language::English, &kEnglish,
         "123.5 k\u03A9"},
        {"a carry into the next prefix", Q(9999500, 10), 4, 4, Unit::Ohm, Language::Russian, &kRussian,
         "1 \u041C\u041E\u043C"},
        {"negative", Q(-47, 10000), 4, 6, Unit::Ampere, Language::Russian, &kRussian, "-4,7 \u043C\u0410"},
        {"pico", Q(22, 1000000000000), 4, 18, Unit::Farad, Language::English, &kEnglish, "22 pF"},
        {"nano", Q(47, 10000000000), 4, 18, Unit::Farad, Language::Russian, &kRussian, "4,7 \u043D\u0424"},
        {"mega", I(2500000), 4, 4, Unit::Watt, Language::Russian, &kRussian, "2,5 \u041C\u0412\u0442"},
        {"giga", I(999000000), 4, 4, Unit::Hertz, Language::English, &kEnglish, "999 MHz"},
        {"giga", I(2000000000), 4, 4, Unit::Hertz, Language::English, &kEnglish, "2 GHz"},
        // Past the prefixes: the number text itself
        {"past giga", test::I(1000000000000), 4, 4, Unit::Hertz, Language::English, &kEnglish, "1E12 Hz"},
        {"below pico", Q(1, 1000000000000000), 12, 18, Unit::Farad, Language::English, &kEnglish,
         "0.000000000000001000 F"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngineeringText(row.value, row.precision, row.digits, row.unit, row.language, *row.separators),
                  row.text);
    }
}

// A decimal as its significant digits (no leading or trailing zeros) and the
// power of ten its first digit stands at; "" for zero.
struct Decimal {
    std::string digits;
    int order = 0;
    bool negative = false;
    bool operator==(const Decimal&) const = default;
};

// Read from a text of digits, at most one decimal separator and an
// exponent: FormatNumber's number and scientific forms, the thousands
// separators taken out first.
Decimal DecimalOf(std::string text, const Separators& separators, int powerOfTen)
{
    Decimal decimal;
    if (!separators.thousands.empty())
        for (std::size_t at; (at = text.find(separators.thousands)) != std::string::npos;)
            text.erase(at, separators.thousands.size());
    if (!text.empty() && text[0] == '-') {
        decimal.negative = true;
        text.erase(0, 1);
    }
    if (const std::size_t e = text.find('E'); e != std::string::npos) {
        powerOfTen += std::stoi(text.substr(e + 1));
        text.erase(e);
    }
    std::size_t point = text.find(separators.decimal);
    if (point == std::string::npos) point = text.size();
    else text.erase(point, separators.decimal.size());
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of('0');
    decimal.digits = text.substr(first, last - first + 1);
    decimal.order = static_cast<int>(point) - static_cast<int>(first) - 1 + powerOfTen;
    return decimal;
}

// Values over the whole span of the prefixes and beyond, at every pair of
// settings: the engineering form shows what the number text shows.
TEST(Engineering, SameDigitsAsTheNumberText)
{
    std::uint64_t state = 20270104;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state;
    };
    int checked = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t bits = next();
        // A 64-bit significand, scaled across 10^-16 ... 10^13.
        const int exponent = static_cast<int>(next() % 97) - 55;
        Extended value = Extended::FromBits(float80::Normal((bits & 1) != 0, exponent, bits | float80::kIntegerBit));
        const int precision = static_cast<int>(next() % 13);
        const int digits = static_cast<int>(next() % 13);
        for (const Separators* separators : {&kRussian, &kEnglish}) {
            const EngineeringForm form = Engineering(value, precision, digits, Language::Russian, *separators);
            const std::string text = FormatNumber(value, precision, digits, *separators);
            SCOPED_TRACE(Hex(value) + " " + std::to_string(precision) + "/" + std::to_string(digits) + ": " + text +
                         " vs " + form.number + " " + std::string(form.prefix));
            const Decimal shown = DecimalOf(text, *separators, 0);
            const Decimal engineering = DecimalOf(form.number, *separators, form.powerOfTen);
            EXPECT_EQ(engineering.digits, shown.digits);
            EXPECT_EQ(engineering.order, shown.order);
            EXPECT_EQ(engineering.negative, shown.negative);
            if (!form.prefix.empty() || form.powerOfTen == 0) {
                if (!shown.digits.empty() && form.number.find('E') == std::string::npos) {
                    // Between 1 and 1000, its point moved by a multiple of three.
                    EXPECT_EQ(form.powerOfTen % 3, 0);
                    EXPECT_GE(engineering.order - form.powerOfTen, 0);
                    EXPECT_LE(engineering.order - form.powerOfTen, 2);
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 2000);
}

}  // namespace
}  // namespace phasorix
