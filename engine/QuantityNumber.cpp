/*
 * Turns a quantity's pair of field texts into two 80-bit parts, and parts back into texts. Reading
 * takes well-formed grouping out of a text, hands it to the number parser and stops at the first
 * text refused. Writing keeps the given bits beside their formatted texts. Conversion between the
 * algebraic and exponential forms starts from the stored bits, not from the texts, and collects
 * its fields in a panel local to the call.
 */
#include "QuantityNumber.h"

#include <array>

#include "Extended.h"
#include "Failures.h"
#include "NumberText.h"
#include "Panel.h"
#include "TextRules.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A panel holding the two texts a conversion writes.
class Written : public NumberPanel {
public:
    // The field's numeric value is the array index, so the fields used with this panel must have
    // values below 4.
    std::string Text(Field field) const override { return texts_[std::size_t(field)]; }
    void SetText(Field field, const std::string& text) override { texts_[std::size_t(field)] = text; }

private:
    std::array<std::string, 4> texts_;
};

// One text's value, or the fault that refuses it.
QuantityFault ReadPart(const std::string& text, const Separators& separators, float80::Bits& bits)
{
    // This optional owns the ungrouped text that `read` refers to, so it has to outlive both the
    // parse and the range check in the handler.
    const std::optional<std::string> ungrouped = WithoutGrouping(text, separators);
    const std::string& read = ungrouped ? *ungrouped : text;
    try {
        // The assignment follows a successful parse, so a refused text leaves `bits` as it was.
        bits = ParseNumber(read, separators).ToBits();
        return QuantityFault::None;
    } catch (const EConvertError&) {
        return IsPastFormatRange(read, separators.decimal) ? QuantityFault::TooLarge : QuantityFault::NotANumber;
    }
}

}  // namespace

std::optional<std::string> WithoutGrouping(std::string_view text, const Separators& separators)
{
    const std::string& thousands = separators.thousands;
    // An empty separator would be found in every text, so it is ruled out first.
    if (thousands.empty() || text.find(thousands) == std::string_view::npos) return std::nullopt;
    // Outer spaces are skipped for the checks but stay in the result, which copies from the start
    // of the text and up to its end.
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    std::size_t digits = begin;
    if (digits < end && (text[digits] == '-' || text[digits] == '+')) ++digits;
    // The whole part: one to three digits, then groups of a separator and three.
    std::string result(text.substr(0, digits));
    std::size_t at = digits, group = 0;
    while (at < end && IsDigit(text[at])) ++at, ++group;
    // Four digits before the first separator, as in "1234,567", are no grouping.
    if (group < 1 || group > 3) return std::nullopt;
    result.append(text.substr(digits, at - digits));
    bool grouped = false;
    // In "1,234,567.5" the groups 234 and 567 are taken and the loop stops at the point with
    // "1234567" built. In "12,34.5" two digits follow the comma, so the whole text is turned down.
    while (text.substr(at, thousands.size()) == thousands) {
        const std::size_t first = at + thousands.size();
        std::size_t last = first;
        while (last < end && IsDigit(text[last])) ++last;
        if (last - first != 3) return std::nullopt;
        result.append(text.substr(first, 3));
        at = last;
        grouped = true;
    }
    // What follows the whole part is the number text's own: the fraction and
    // the exponent, with no separator left in them.
    if (!grouped || text.substr(at, end - at).find(thousands) != std::string_view::npos) return std::nullopt;
    result.append(text.substr(at));
    return result;
}

// The first refusal returns at once, so two bad texts are reported as part 0. When the second is
// refused, number.first is already filled in, so the number counts only where Ok() holds.
QuantityReading ReadQuantityNumber(const NumberTexts& texts, bool degrees, const Separators& separators)
{
    QuantityReading reading;
    reading.number.texts = texts;
    reading.number.degrees = degrees;
    const std::array<const std::string*, 2> parts{&texts.first, &texts.second};
    const std::array<float80::Bits*, 2> bits{&reading.number.first, &reading.number.second};
    for (int part = 0; part < 2; ++part) {
        const QuantityFault fault = ReadPart(*parts[std::size_t(part)], separators, *bits[std::size_t(part)]);
        if (fault == QuantityFault::None) continue;
        reading.fault = fault;
        reading.part = part;
        reading.text = *parts[std::size_t(part)];
        return reading;
    }
    return reading;
}

QuantityNumber QuantityOfParts(NumberForm form, float80::Bits first, float80::Bits second,
                               const FormatSettings& settings)
{
    const Separators separators = settings.LocaleSeparators();
    const int precision = settings.Precision(), digits = settings.Digits();
    QuantityNumber number;
    number.texts = {form, FormatNumber(Extended::FromBits(first), precision, digits, separators),
                    FormatNumber(Extended::FromBits(second), precision, digits, separators)};
    number.degrees = settings.Degrees();
    // The bits are kept unrounded, so reading the texts back can give a different value.
    number.first = first;
    number.second = second;
    return number;
}

exact::ComplexBits AlgebraicParts(const QuantityNumber& number)
{
    if (number.texts.form == NumberForm::Algebraic) return {number.first, number.second};
    // The ">>" conversion's steps, in the number's own unit.
    struct Unit : FormatSettings {
        // The flag comes from the number, not from the program's current setting: an argument
        // stored as 90 degrees is still read as degrees after the program switches to radians.
        bool degrees;
        explicit Unit(bool d) : degrees(d) {}
        bool Degrees() const override { return degrees; }
        int Precision() const override { return 4; }
        int Digits() const override { return 4; }
        Separators LocaleSeparators() const override { return {}; }
    } unit(number.degrees);
    const Extended argument = Extended::FromBits(number.second), modulus = Extended::FromBits(number.first);
    return {Mul(Cos(UnitsToRad(argument, unit)), modulus).ToBits(),
            Mul(Sin(UnitsToRad(argument, unit)), modulus).ToBits()};
}

std::optional<NumberTexts> OtherFormTexts(const QuantityNumber& number, const FormatSettings& settings)
{
    Written panel;
    try {
        if (number.texts.form == NumberForm::Exponential) {
            // Called inside the try, so an EMathError raised while computing the parts ends as
            // nothing too.
            const exact::ComplexBits parts = AlgebraicParts(number);
            const SettingsInUnit written(settings, number.degrees);
            WriteField(panel, Field::Real, Extended::FromBits(parts.real), written);
            WriteField(panel, Field::Img, Extended::FromBits(parts.imaginary), written);
            return NumberTexts{NumberForm::Algebraic, panel.Text(Field::Real), panel.Text(Field::Img)};
        }
        const Extended real = Extended::FromBits(number.first), imaginary = Extended::FromBits(number.second);
        WriteField(panel, Field::Abs, Modulus(real, imaginary), settings);
        // Atan2 takes the imaginary part first and keeps the quadrant: real 0 and imaginary 1 give
        // π/2, which is 90 when `settings` says degrees. The number's own `degrees` plays no part
        // in this direction.
        WriteField(panel, Field::Pwr, RadToUnits(Atan2(imaginary, real), settings), settings);
        return NumberTexts{NumberForm::Exponential, panel.Text(Field::Abs), panel.Text(Field::Pwr)};
    } catch (const EMathError&) {
        return std::nullopt;
    }
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
