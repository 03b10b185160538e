/*
 * Converts a number panel between modulus with argument and real with imaginary part: each action
 * reads two fields, computes in Extended and writes the other two. Both inputs are read before
 * either result is written. kConversions ties each action to its name and fields.
 */
#include "Conversions.h"

#include "Extended.h"
#include "Panel.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {
constexpr Extended kOneEighty = Extended::FromInteger(180);
}

Extended UnitsToRad(Extended x, const FormatSettings& settings)
{
    if (!settings.Degrees()) return x;
    // Multiplies before dividing; the other order could round differently in the last bits.
    return Div(Mul(x, kPi), kOneEighty);
}

Extended RadToUnits(Extended x, const FormatSettings& settings)
{
    if (!settings.Degrees()) return x;
    // Divides first, so an argument equal to kPi gives exactly 1 and then 180.
    return Mul(Div(x, kPi), kOneEighty);
}

void ExponentialToAlgebraic(NumberPanel& panel, const FormatSettings& settings)
{
    const Extended argument = ReadField(panel, Field::Pwr, settings);
    const Extended modulus = ReadField(panel, Field::Abs, settings);
    // The argument is converted twice, reading Degrees each time.
    WriteField(panel, Field::Real, Mul(Cos(UnitsToRad(argument, settings)), modulus), settings);
    WriteField(panel, Field::Img, Mul(Sin(UnitsToRad(argument, settings)), modulus), settings);
}

void AlgebraicToExponential(NumberPanel& panel, const FormatSettings& settings)
{
    const Extended real = ReadField(panel, Field::Real, settings);
    const Extended imaginary = ReadField(panel, Field::Img, settings);
    WriteField(panel, Field::Abs, Modulus(real, imaginary), settings);
    // The imaginary part goes first, as y: real 0 with imaginary 5 gives about 90 in degrees.
    WriteField(panel, Field::Pwr, RadToUnits(Atan2(imaginary, real), settings), settings);
}

const std::array<Conversion, 2> kConversions{{
    {"ToAlgebraic", ">>", ExponentialToAlgebraic, {Field::Pwr, Field::Abs}, {Field::Real, Field::Img}},
    {"ToExponential", "<<", AlgebraicToExponential, {Field::Real, Field::Img}, {Field::Abs, Field::Pwr}},
}};

const Conversion* ConversionNamed(std::string_view name)
{
    for (const Conversion& conversion : kConversions)
        if (conversion.name == name) return &conversion;
    // The comparison is exact, including case.
    return nullptr;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
