#include "NumberEntry.h"

#include <algorithm>

#include "Failures.h"
#include "NumberText.h"
#include "TextRules.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

constexpr std::string_view kMinus = "\u2212";  // −, the minus sign of print

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool IsNumber(std::string_view text, const Separators& separators)
{
    try {
        ParseNumber(text, separators);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// The signs a part may begin with or stand between parts: "+", "-", "−".
std::size_t SignAt(std::string_view text, std::size_t at)
{
    if (at >= text.size()) return 0;
    if (text[at] == '+' || text[at] == '-') return 1;
    return text.substr(at, kMinus.size()) == kMinus ? kMinus.size() : 0;
}

// The length of the sign `text` ends with, 0 for none.
std::size_t SignAtEnd(std::string_view text)
{
    if (!text.empty() && (text.back() == '+' || text.back() == '-')) return 1;
    return text.size() >= kMinus.size() && text.substr(text.size() - kMinus.size()) == kMinus ? kMinus.size() : 0;
}

bool IsMinus(std::string_view sign)
{
    return sign == "-" || sign == kMinus;
}

// A part's text as its field gets it: spaces trimmed, "−" written "-" and a
// leading "+" dropped, once ParseNumber has read it; nothing where it cannot,
// and then why: too large where a number is written whose value is past the
// format's range, no number otherwise.
EntryFault FieldText(std::string_view typed, const Separators& separators, std::string& field)
{
    field.clear();
    for (std::size_t i = 0; i < typed.size();) {
        if (typed.substr(i, kMinus.size()) == kMinus) {
            field += '-';
            i += kMinus.size();
        } else {
            field += typed[i++];
        }
    }
    field = std::string(TrimSpaces(field));
    if (!IsNumber(field, separators))
        return IsPastFormatRange(field, separators.decimal) ? EntryFault::TooLarge : EntryFault::NotANumber;
    if (!field.empty() && field.front() == '+') field.erase(0, 1);
    return EntryFault::None;
}

EntryReading Refused(EntryFault fault, EntryPart part, std::string_view text)
{
    EntryReading reading;
    reading.fault = fault;
    reading.part = part;
    reading.text = std::string(text);
    return reading;
}

EntryReading Read(NumberForm form, std::string first, std::string second)
{
    EntryReading reading;
    reading.number = {form, std::move(first), std::move(second)};
    return reading;
}

// The unit written after an argument: 1 degrees, -1 radians, 0 none; `text`
// loses it.
int TakeUnit(std::string_view& text)
{
    const auto ends = [&text](std::string_view unit, bool anyCase) {
        if (text.size() < unit.size()) return false;
        const std::string_view end = text.substr(text.size() - unit.size());
        for (std::size_t i = 0; i < unit.size(); ++i) {
            const char c = anyCase && end[i] >= 'A' && end[i] <= 'Z' ? char(end[i] - 'A' + 'a') : end[i];
            if (c != unit[i]) return false;
        }
        text.remove_suffix(unit.size());
        return true;
    };
    // "град" before "рад", which it ends with.
    if (ends("\u00B0", false) || ends("deg", true) || ends("\u0433\u0440\u0430\u0434", false)) return 1;
    if (ends("\u0440\u0430\u0434", false) || ends("rad", true)) return -1;
    return 0;
}

EntryReading ReadExponential(std::string_view modulus, std::string_view argument, bool degrees,
                             const Separators& separators)
{
    std::string first, second;
    modulus = TrimSpaces(modulus);
    if (const EntryFault fault = FieldText(modulus, separators, first); fault != EntryFault::None)
        return Refused(fault, EntryPart::Modulus, modulus);
    argument = TrimSpaces(argument);
    std::string_view number = argument;
    const int unit = TakeUnit(number);
    if (const EntryFault fault = FieldText(number, separators, second); fault != EntryFault::None)
        return Refused(fault, EntryPart::Argument, argument);
    if (unit != 0 && (unit > 0) != degrees) return Refused(EntryFault::WrongUnit, EntryPart::Argument, argument);
    return Read(NumberForm::Exponential, first, second);
}

EntryReading ReadAlgebraic(std::string_view whole, const Separators& separators)
{
    std::string real = "0", imaginary;
    const std::size_t j = whole.find('j');
    if (j == std::string_view::npos) {
        if (const EntryFault fault = FieldText(whole, separators, real); fault != EntryFault::None)
            return Refused(fault, EntryPart::Real, whole);
        return Read(NumberForm::Algebraic, real, "0");
    }
    if (whole.find('j', j + 1) != std::string_view::npos)
        return Refused(EntryFault::MoreThanOneJ, EntryPart::Whole, whole);
    const std::string_view after = TrimSpaces(whole.substr(j + 1));
    std::string_view before = TrimSpaces(whole.substr(0, j));
    std::string_view realPart, sign, magnitude, imaginaryPart;
    if (!after.empty()) {
        // "30 − j40": the sign, the j, then the number.
        const std::size_t length = SignAtEnd(before);
        if (!before.empty() && length == 0) return Refused(EntryFault::MissingSign, EntryPart::Whole, whole);
        sign = before.substr(before.size() - length);
        realPart = TrimSpaces(before.substr(0, before.size() - length));
        imaginaryPart = whole.substr(before.size() - length);
        magnitude = after;
    } else {
        // "30 − 40j": the number with its sign, then the j. The sign between
        // the parts is the last one that begins no exponent ("1E-3").
        std::size_t split = 0, length = 0;
        for (std::size_t i = 1; i < before.size(); ++i)
            if (const std::size_t at = SignAt(before, i); at && before[i - 1] != 'E' && before[i - 1] != 'e') {
                split = i;
                length = at;
            }
        if (length) {
            realPart = TrimSpaces(before.substr(0, split));
            sign = before.substr(split, length);
            magnitude = TrimSpaces(before.substr(split + length));
            imaginaryPart = whole.substr(split);
        } else {
            // "-40j": the imaginary part alone, with its own sign.
            imaginaryPart = whole;
            if (const EntryFault fault = FieldText(before, separators, imaginary); fault != EntryFault::None)
                return Refused(fault, EntryPart::Imaginary, imaginaryPart);
            return Read(NumberForm::Algebraic, "0", imaginary);
        }
    }
    if (!realPart.empty())
        if (const EntryFault fault = FieldText(realPart, separators, real); fault != EntryFault::None)
            return Refused(fault, EntryPart::Real, realPart);
    // One sign for the imaginary part: "30 + j−40" is read as no number.
    if (SignAt(magnitude, 0)) return Refused(EntryFault::NotANumber, EntryPart::Imaginary, imaginaryPart);
    if (const EntryFault fault = FieldText(magnitude, separators, imaginary); fault != EntryFault::None)
        return Refused(fault, EntryPart::Imaginary, imaginaryPart);
    if (IsMinus(sign)) imaginary.insert(0, 1, '-');
    return Read(NumberForm::Algebraic, real, imaginary);
}

}  // namespace

std::string WritePart(std::string_view text, Notation notation, const Separators& separators)
{
    if (!IsNumber(text, separators))
        return notation == Notation::Unicode ? "\u00AB" + std::string(text) + "\u00BB" : '"' + std::string(text) + '"';
    std::string_view number = TrimSpaces(text);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    if (notation == Notation::Plain) return std::string(number);
    std::string written;
    for (const char c : number)
        if (c == '-')
            written += kMinus;
        else
            written += c;
    return written;
}

std::string WriteNumber(const NumberTexts& number, bool degrees, Notation notation, std::string_view radians,
                        const Separators& separators)
{
    const bool unicode = notation == Notation::Unicode;
    if (number.form == NumberForm::Exponential) {
        std::string written = WritePart(number.first, notation, separators) + (unicode ? "\u2220" : "<") +
                              WritePart(number.second, notation, separators);
        if (degrees) return written + (unicode ? "\u00B0" : " deg");
        return written + ' ' + std::string(radians);
    }
    // The imaginary part's sign goes between the parts: "30 − j40", not "30 + j−40".
    std::string_view imaginary = TrimSpaces(number.second);
    const bool negative = IsNumber(imaginary, separators) && !imaginary.empty() && imaginary.front() == '-';
    if (negative) imaginary.remove_prefix(1);
    const std::string sign = negative ? (unicode ? " \u2212 j" : " - j") : " + j";
    return WritePart(number.first, notation, separators) + sign + WritePart(imaginary, notation, separators);
}

EntryReading ReadNumberEntry(std::string_view typed, bool degrees, const Separators& separators)
{
    // The marks a paste brings from a web page or a chat show nothing and
    // mean nothing in a number; every rule below reads the text without them.
    const std::string visible = WithoutInvisibleFormatting(typed);
    const std::string_view text = visible;
    std::string_view whole = TrimSpaces(text);
    if (whole.size() >= 2 && whole.front() == '(' && whole.back() == ')')
        whole = TrimSpaces(whole.substr(1, whole.size() - 2));
    if (whole.empty()) return Refused(EntryFault::Empty, EntryPart::Whole, text);
    constexpr std::string_view kAngle = "\u2220";  // ∠
    const std::size_t angle = std::min(whole.find(kAngle), whole.find('<'));
    if (angle != std::string_view::npos) {
        const std::size_t mark = whole.substr(angle, kAngle.size()) == kAngle ? kAngle.size() : 1;
        return ReadExponential(whole.substr(0, angle), whole.substr(angle + mark), degrees, separators);
    }
    return ReadAlgebraic(whole, separators);
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
