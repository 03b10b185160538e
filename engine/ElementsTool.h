// The elements tool's engine as the windows see it: R, L, C and f read from
// the texts the learner typed with their prefixes and units, the results of
// ElementsAt (Reactance.h) as bits, and the texts that show a result, in the
// number text or with an SI prefix. No extended real is in sight, so the
// windows may include this where Units.h, Reactance.h and Engineering.h
// are the engine's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine.h"
#include "Exact.h"
#include "Float80.h"
#include "Language.h"

namespace phasorix {

// The tool's four fields: R in ohms, L in henries, C in farads, f in hertz.
enum class ElementField { Resistance, Inductance, Capacitance, Frequency };

// A field as read.
struct ElementEntry {
    enum class State { Absent, Given, Refused };
    State state = State::Absent;
    float80::Bits value{};  // Given: the value in the base unit
    // Given: the number as typed and the unit with the prefix typed, spelt in
    // the language, as a formula shows the value: "31,8 мГн", "50 Гц".
    std::string shown;
    // Refused: the words naming the part that is wrong, as Units.h refuses it.
    std::string refusal;
};

// What the tool works out from its fields: R, L and C where given, and f.
struct ElementsInput {
    std::optional<float80::Bits> resistance, inductance, capacitance;
    float80::Bits frequency{};
};

// ElementResults (Reactance.h) in bits.
struct ElementsOutput {
    float80::Bits omega{};
    std::optional<float80::Bits> inductiveReactance, capacitiveReactance;
    std::optional<exact::ComplexBits> inductorImpedance, capacitorImpedance;
    exact::ComplexBits seriesImpedance{}, parallelAdmittance{}, parallelImpedance{};
    std::optional<float80::Bits> resonantFrequency;
};

// The units the results are shown in.
enum class ElementUnit { Ohm, Siemens, Henry, Farad, Hertz, RadianPerSecond };

inline namespace PHASORIX_BACKEND {

// Reads a field's text as Units.h's ReadValue does. A text of spaces (or
// invisible marks) alone is an absent element for R, L and C; the frequency
// has to be given, and is refused as empty. Never throws.
//   (Inductance, "31,8 мГн", Russian) -> Given, 31,8E-3, shown "31,8 мГн"
//   (Inductance, "31.8 mH", Russian)  -> Given, shown "31.8 мГн" (the number as typed)
//   (Capacitance, "5 Гн")              -> Refused, "Единица «Гн» не подходит: …"
ElementEntry ReadElement(ElementField field, std::string_view text, Language language,
                         const Separators& separators);

// ElementsAt on the inputs: ends as it ends (EZeroDivide where either
// connection divides by zero, f = 0 with a capacitor or an inductor among
// them; EOverflow past the range).
ElementsOutput WorkElements(const ElementsInput& input);

// "Ом" / "Ω", "См" / "S", "Гн" / "H", "Ф" / "F", "Гц" / "Hz", "рад/с" / "rad/s".
std::string ElementUnitSymbol(ElementUnit unit, Language language);

// The value as the program's number text writes it with the settings'
// Точность, Знаков and separators: FormatNumber.
std::string NumberText(float80::Bits value, const FormatSettings& settings);

// The value with an SI prefix and its unit, on the number text's own digits
// (Engineering.h): 0,0318309886 H at precision 5, digits 6 -> "31,831 мГн".
std::string EngineeringValueText(float80::Bits value, ElementUnit unit, Language language,
                                 const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
