/*
 * Turns a value into a number with an SI prefix. EngineeringText passes it to Engineering, which
 * takes the digits from FormatDigits, picks the power of a thousand and places the decimal point
 * by text alone. WithPrefixedUnit then joins the number, prefix and unit symbol.
 */
#include "Engineering.h"

#include <array>

#include "NumberText.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

// 10^-12 ... 10^9, step 1000.
constexpr std::array<std::array<std::string_view, 2>, 8> kPrefixes{{
    {"\u043F", "p"},         // п
    {"\u043D", "n"},         // н
    {"\u043C\u043A", "\u00B5"},  // мк, µ
    {"\u043C", "m"},         // м
    {"", ""},
    {"\u043A", "k"},         // к
    {"\u041C", "M"},         // М
    {"\u0413", "G"},         // Г
}};
// The power of the table's first row; the row index and the upper limit both count from it, so
// they must change together.
constexpr int kLowest = -12;

// floor(a / 3) for any whole a.
int FloorThird(int a)
{
    // Plain division truncates towards zero: -2 / 3 is 0, but 0.0318 (exponent -1) needs -1, hence
    // power -3.
    return a >= 0 ? a / 3 : -((-a + 2) / 3);
}

}  // namespace

EngineeringForm Engineering(Extended value, int precision, int digits, Language language,
                            const Separators& separators)
{
    EngineeringForm form;
    const NumberDigits shown = FormatDigits(value, precision, digits);
    if (!shown.finite) {
        form.number = FormatNumber(value, precision, digits, separators);
        return form;
    }
    // Returning before the sign is written keeps a negative value shown as zero from becoming
    // "-0".
    if (shown.digits.empty()) {
        form.number.push_back('0');  // not = "0": GCC 12 warns falsely (-Wrestrict) on that
        return form;
    }
    // The value shown is 0.d1...dn x 10^K: its first digit stands at 10^(K-1).
    const int power = 3 * FloorThird(shown.exponent - 1);
    // The form keeps power 0 and an empty prefix here, so the plain unit follows.
    if (power < kLowest || power > kLowest + 3 * static_cast<int>(kPrefixes.size() - 1)) {
        form.number = FormatNumber(value, precision, digits, separators);
        return form;
    }
    const std::size_t whole = static_cast<std::size_t>(shown.exponent - power);  // 1, 2 or 3 digits
    if (shown.negative) form.number += '-';
    // Digits may run out before the point: "5" with exponent 2 gives "50".
    for (std::size_t i = 0; i < whole; ++i) form.number += i < shown.digits.size() ? shown.digits[i] : '0';
    if (shown.digits.size() > whole) {
        form.number += separators.decimal;
        form.number.append(shown.digits, whole);
    }
    form.powerOfTen = power;
    // The comparison is the column: 1 for English, 0 otherwise.
    form.prefix = kPrefixes[static_cast<std::size_t>((power - kLowest) / 3)][language == Language::English];
    return form;
}

std::string WithPrefixedUnit(const EngineeringForm& form, std::string_view unit)
{
    std::string text = form.number;
    text += ' ';
    text += form.prefix;
    text += unit;
    return text;
}

std::string EngineeringText(Extended value, int precision, int digits, Unit unit, Language language,
                            const Separators& separators)
{
    return WithPrefixedUnit(Engineering(value, precision, digits, language, separators), UnitSymbol(unit, language));
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
