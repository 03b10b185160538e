#include "NumberEntry.h"

#include "Failures.h"
#include "NumberText.h"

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

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
