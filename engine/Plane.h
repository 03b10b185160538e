// The complex plane as the phasor diagram draws it: one form of a panel read
// as the actions read it and brought to double at the scale the diagram
// chooses, so 1e4000 and 1e-4940 are drawn as well as 5; the label's number
// texts; whether a panel's two forms are the same point within the digits
// their texts show; and the values written along the grid. The diagram's
// words and picture are the windows' own (ui/diagram/Diagram.cpp,
// ui/diagram/DiagramWindow.cpp); what is computed here is computed on
// extended reals, which the windows never hold. It builds on Engine.h.
#pragma once

#include <string>

#include "Engine.h"
#include "Float80.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// A point of the plane divided by 2^shift.
struct PlanePoint {
    double x = 0, y = 0;
};

// One form of a panel: modulus and argument (polar) or real and imaginary part.
struct PlaneReading {
    bool ok = false;
    bool polar = true;
    // Why it does not read: the field whose text is not a number, or, with
    // argumentTooLarge, the argument (Pwr), too large to turn into radians.
    Field failed = Field::Abs;
    bool argumentTooLarge = false;
    float80::Bits a, b;  // modulus and argument (in the user's units), or real and imaginary part
    double cosine = 1, sine = 0, radians = 0;  // of the argument
    int exponent = float80::kZeroExponent;     // of the point's largest part

    PlanePoint Scaled(int shift) const
    {
        if (polar) {
            const double modulus = float80::ScaledDouble(a, shift);
            return {modulus * cosine, modulus * sine};
        }
        return {float80::ScaledDouble(a, shift), float80::ScaledDouble(b, shift)};
    }

    // The form says nothing yet: a zero modulus, or both parts zero.
    bool AtOrigin() const { return float80::IsZero(a) && (polar || float80::IsZero(b)); }
};

// Reads one form of a panel. Never raises.
PlaneReading ReadPlaneForm(const NumberPanel& panel, bool polar, const FormatSettings& settings);

// The label's modulus and argument (in the user's units), in the program's
// number text; a modulus too large for the format is "INF".
struct PlaneValueTexts {
    std::string modulus, argument;
};
PlaneValueTexts ValueTexts(const PlaneReading& reading, const FormatSettings& settings);

// Whether a panel's two readings are the same point within what the digits
// its four texts show allow, compared at 2^shift, the panel's own scale:
// beside a number of 1e4000 both points would be zero in double.
bool FormsAgree(const NumberPanel& panel, const PlaneReading& polar, const PlaneReading& algebraic,
                const FormatSettings& settings, int shift);

// A grid value, multiple x 10^power, in the program's number text with the
// given separators: fixed where that reads, with a power of ten where the
// fixed form would be all zeros or too long. Never raises.
std::string GridValueText(long long multiple, int power, const Separators& separators);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
