// A panel's form read into the plane as the actions read it, its label's
// texts, and whether its two forms agree within the digits their texts show
// (engine/Plane.h).
#include "Plane.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "Conversions.h"
#include "Extended.h"
#include "FloatState.h"
#include "NumberText.h"
#include "Panel.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

using float80::BinaryExponent;
using float80::kZeroExponent;
using float80::ScaledDouble;

int BinaryExponent(Extended x) { return float80::BinaryExponent(x.ToBits()); }
double ScaledDouble(Extended x, int shift) { return float80::ScaledDouble(x.ToBits(), shift); }

// x times 2^n, exact while the result stays normal. Three steps, as n may
// span the whole range from the smallest denormal to the largest number.
Extended TimesPowerOfTwo(Extended x, int n)
{
    const int step = n / 3;
    for (const int part : {step, step, n - 2 * step})
        x = Mul(x, Extended::FromBits(float80::Normal(false, part, float80::kIntegerBit)));
    return x;
}

// The modulus of re + j im for any parts: Modulus squares them, which
// overflows beyond about 1e2466 and loses them below 1e-2466, so the parts
// are brought near 1 first and the modulus taken back after.
Extended ModulusOfAnySize(Extended real, Extended imaginary)
{
    const int exponent = std::max(BinaryExponent(real), BinaryExponent(imaginary));
    if (exponent == kZeroExponent) return Extended();
    const Extended near1 = Modulus(TimesPowerOfTwo(real, -exponent), TimesPowerOfTwo(imaginary, -exponent));
    return TimesPowerOfTwo(near1, exponent);
}

// Half a unit of the last digit a text shows, scaled: what rounding to the
// digits shown may have moved the value by. "230.0000" gives 0.00005 and
// "1.76E3" 5. A whole number ("230", the "0" of an untouched field) is
// taken as the program would write it, with `digits` (Знаков) fraction
// digits: typed, it is exact, and read as 230 +- 0.5 it would let "0" agree
// with anything under 0.5.
double HalfUnitShown(const std::string& text, const Separators& separators, int digits, int shift)
{
    const std::size_t letter = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, letter);
    const std::size_t point = separators.decimal.empty() ? std::string::npos : mantissa.find(separators.decimal);
    int fraction = 0;
    if (point != std::string::npos) {
        for (std::size_t i = point + separators.decimal.size(); i < mantissa.size(); ++i)
            if (mantissa[i] >= '0' && mantissa[i] <= '9') ++fraction;
    } else if (letter == std::string::npos) {
        fraction = digits;
    }
    long exponent = 0;
    if (letter != std::string::npos) {
        std::size_t i = letter + 1;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    return 0.5 * std::exp(double(exponent - fraction) * std::numbers::ln10 - double(shift) * std::numbers::ln2);
}

}  // namespace

// What rounding may have moved a field's value by, scaled: half a unit of
// the last digit its text shows, and at least half a unit of the last of the
// Точность significant digits the program writes, since a result is padded
// with zeros past them ("199.2000" written at Точность 4 is 199.2 +- 0.05).
double RoundingOf(const std::string& text, const FormatSettings& settings, int shift)
{
    const Separators separators = settings.LocaleSeparators();
    const double shown = HalfUnitShown(text, separators, settings.Digits(), shift);
    Extended value;
    try {
        value = ParseNumber(text, separators);
    } catch (const std::exception&) {
        return shown;
    }
    if (value.IsZero()) return shown;
    const int exponent = BinaryExponent(value);
    const double log10 = exponent * std::numbers::ln2 / std::numbers::ln10 + std::log10(std::abs(ScaledDouble(value, exponent)));
    const int precision = std::clamp(settings.Precision(), 2, 18);
    const double significant =
        0.5 * std::exp((std::floor(log10) - precision + 1) * std::numbers::ln10 - double(shift) * std::numbers::ln2);
    return std::max(shown, significant);
}

PlaneReading ReadPlaneForm(const NumberPanel& panel, bool polar, const FormatSettings& settings)
{
    const float_state::FaultFlagsKept kept;
    PlaneReading reading;
    reading.polar = polar;
    const Field first = reading.polar ? Field::Abs : Field::Real;
    const Field second = reading.polar ? Field::Pwr : Field::Img;
    Extended a, b;
    Field reached = first;
    try {
        a = ReadField(panel, first, settings);
        reading.a = a.ToBits();
        reached = second;
        b = ReadField(panel, second, settings);
        reading.b = b.ToBits();
    } catch (const std::exception&) {
        reading.failed = reached;
        return reading;
    }
    if (reading.polar) {
        try {
            const Extended radians = UnitsToRad(b, settings);
            reading.cosine = ScaledDouble(Cos(radians), 0);
            reading.sine = ScaledDouble(Sin(radians), 0);
            reading.radians = ScaledDouble(radians, 0);
            // Reduced in the unit the text is in, where the argument fits a
            // double exactly enough: 540 degrees is a half turn, not 3 pi
            // rounded; beyond that, from the sine and cosine.
            const double shown = ScaledDouble(b, 0);
            const double period = settings.Degrees() ? 360.0 : 2 * std::numbers::pi;
            reading.turn = std::isfinite(shown) && std::abs(shown) < 0x1p52
                               ? ReducedToOneTurn(shown, period) * (2 * std::numbers::pi / period)
                               : std::atan2(reading.sine, reading.cosine);
        } catch (const std::exception&) {
            reading.failed = second;
            reading.argumentTooLarge = true;
            return reading;
        }
        reading.exponent = BinaryExponent(a);
    } else {
        reading.exponent = std::max(BinaryExponent(a), BinaryExponent(b));
    }
    reading.ok = true;
    return reading;
}

PlaneValueTexts ValueTexts(const PlaneReading& reading, const FormatSettings& settings)
{
    const float_state::FaultFlagsKept kept;
    const int precision = settings.Precision();
    const int digits = settings.Digits();
    const Separators separators = settings.LocaleSeparators();
    const auto text = [&](Extended x) { return FormatNumber(x, precision, digits, separators); };
    const Extended a = Extended::FromBits(reading.a), b = Extended::FromBits(reading.b);
    PlaneValueTexts texts;
    if (reading.polar) {
        texts.modulus = text(a);
        texts.argument = text(b);
    } else {
        try {
            texts.modulus = text(ModulusOfAnySize(a, b));
        } catch (const std::exception&) {
            texts.modulus = "INF";
        }
        texts.argument = text(RadToUnits(Atan2(b, a), settings));
    }
    return texts;
}

bool FormsAgree(const NumberPanel& panel, const PlaneReading& polar, const PlaneReading& algebraic,
                const FormatSettings& settings, int shift)
{
    const float_state::FaultFlagsKept kept;
    const auto halfUnit = [&](Field field, int fieldShift) { return RoundingOf(panel.Text(field), settings, fieldShift); };
    const PlanePoint p = polar.Scaled(shift);
    const PlanePoint q = algebraic.Scaled(shift);
    const double angleHalfUnit = halfUnit(Field::Pwr, 0) * (settings.Degrees() ? std::numbers::pi / 180 : 1.0);
    const double allowed = halfUnit(Field::Real, shift) + halfUnit(Field::Img, shift) + halfUnit(Field::Abs, shift) +
                           std::abs(ScaledDouble(polar.a, shift)) * angleHalfUnit +
                           1e-12 * (std::hypot(p.x, p.y) + std::hypot(q.x, q.y));
    return std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)) <= allowed;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
