/*
 * Stands between typed element values and the reactance calculation, passing numbers across as
 * 80-bit values. ReadElement reads one field and says whether it is absent, refused or given;
 * WorkElements runs ElementsAt on the values; the remaining functions turn results into text with
 * their units.
 */
#include "ElementsTool.h"

#include <array>

#include "Engineering.h"
#include "NumberText.h"
#include "Reactance.h"
#include "Units.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

// Indexed by ElementField, so the order here must follow that of its enumerators.
constexpr std::array<Unit, 4> kFieldUnits{Unit::Ohm, Unit::Henry, Unit::Farad, Unit::Hertz};

// The prefix of 10^power in the language: the one the learner typed, in the
// script of the words around it.
std::string_view PrefixOf(int power, Language language)
{
    static constexpr std::array<std::array<std::string_view, 2>, 8> kPrefixes{{
        {"\u043F", "p"},             // п
        {"\u043D", "n"},             // н
        {"\u043C\u043A", "\u00B5"},  // мк, µ
        {"\u043C", "m"},             // м
        {"", ""},
        {"\u043A", "k"},             // к
        {"\u041C", "M"},             // М
        {"\u0413", "G"},             // Г
    }};
    // Maps -12 to 9 in steps of three onto rows 0 to 7: -6 gives (-6 + 12) / 3 = 2, micro.
    const int row = (power + 12) / 3;
    // The remainder test is needed besides the bounds: -13 would divide to row 0, as integer
    // division drops the fraction.
    if (power % 3 != 0 || row < 0 || row >= static_cast<int>(kPrefixes.size())) return {};
    // The comparison serves as the column, 0 for Russian and 1 for English.
    return kPrefixes[static_cast<std::size_t>(row)][language == Language::English];
}

// Keeps an absent value absent, so an element not given is not mistaken for one of 0.
std::optional<Extended> Optional(const std::optional<float80::Bits>& bits)
{
    if (!bits) return std::nullopt;
    return Extended::FromBits(*bits);
}

std::optional<float80::Bits> BitsOf(const std::optional<Extended>& value)
{
    if (!value) return std::nullopt;
    return value->ToBits();
}

}  // namespace

// An element left empty returns the entry as constructed, neither refused nor given. The frequency
// has no such way out, since WorkElements needs it in every case.
ElementEntry ReadElement(ElementField field, std::string_view text, Language language,
                         const Separators& separators)
{
    ElementEntry entry;
    const Unit unit = kFieldUnits[static_cast<std::size_t>(field)];
    const ValueReading reading = ReadValue(text, unit, separators);
    // Nothing typed (spaces, invisible marks) is an element not given.
    if (reading.fault == ValueFault::Empty && field != ElementField::Frequency) return entry;
    // An empty frequency arrives here and is refused like an unreadable value.
    if (!reading.Ok()) {
        entry.state = ElementEntry::State::Refused;
        entry.refusal = ValueRefusal(reading, unit, language, separators);
        return entry;
    }
    entry.state = ElementEntry::State::Given;
    entry.value = reading.value.ToBits();
    // Shows the number followed by a space, the prefix and the unit; a power of 0 adds no prefix.
    entry.shown = reading.text + ' ';
    entry.shown += PrefixOf(reading.powerOfTen, language);
    entry.shown += UnitSymbol(unit, language);
    return entry;
}

// Expects a frequency already accepted, while the three elements may each be missing.
ElementsOutput WorkElements(const ElementsInput& input)
{
    const ElementResults results = ElementsAt({.resistance = Optional(input.resistance),
                                               .inductance = Optional(input.inductance),
                                               .capacitance = Optional(input.capacitance),
                                               .frequency = Extended::FromBits(input.frequency)});
    ElementsOutput output;
    output.omega = results.omega.ToBits();
    // Optional results stay empty where ElementsAt gave none.
    output.inductiveReactance = BitsOf(results.inductiveReactance);
    output.capacitiveReactance = BitsOf(results.capacitiveReactance);
    output.inductorImpedance = results.inductorImpedance;
    output.capacitorImpedance = results.capacitorImpedance;
    output.seriesImpedance = results.seriesImpedance;
    output.parallelAdmittance = results.parallelAdmittance;
    output.parallelImpedance = results.parallelImpedance;
    output.resonantFrequency = BitsOf(results.resonantFrequency);
    return output;
}

// The radian per second has its text here; the other units take theirs from UnitSymbol.
std::string ElementUnitSymbol(ElementUnit unit, Language language)
{
    switch (unit) {
    case ElementUnit::Ohm: return std::string(UnitSymbol(Unit::Ohm, language));
    case ElementUnit::Siemens: return std::string(UnitSymbol(Unit::Siemens, language));
    case ElementUnit::Henry: return std::string(UnitSymbol(Unit::Henry, language));
    case ElementUnit::Farad: return std::string(UnitSymbol(Unit::Farad, language));
    case ElementUnit::Hertz: return std::string(UnitSymbol(Unit::Hertz, language));
    case ElementUnit::RadianPerSecond:
        return language == Language::Russian ? "\u0440\u0430\u0434/\u0441" : "rad/s";  // рад/с
    }
    return {};
}

std::string NumberText(float80::Bits value, const FormatSettings& settings)
{
    return FormatNumber(Extended::FromBits(value), settings.Precision(), settings.Digits(),
                        settings.LocaleSeparators());
}

// Engineering makes the number and its prefix, and the unit is joined afterwards in the same
// language.
std::string EngineeringValueText(float80::Bits value, ElementUnit unit, Language language,
                                 const FormatSettings& settings)
{
    return WithPrefixedUnit(Engineering(Extended::FromBits(value), settings.Precision(), settings.Digits(), language,
                                        settings.LocaleSeparators()),
                            ElementUnitSymbol(unit, language));
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
