#include "Conversions.h"

#include "Extended.h"

namespace phasorix {

long double UnitsToRad(long double x, const FormatSettings& settings)
{
    if (!settings.Degrees()) return x;
    return Div(Mul(x, kPi), 180);
}

long double RadToUnits(long double x, const FormatSettings& settings)
{
    if (!settings.Degrees()) return x;
    return Mul(Div(x, kPi), 180);
}

void ExponentialToAlgebraic(NumberPanel& panel, const FormatSettings& settings)
{
    const long double argument = ReadField(panel, Field::Pwr, settings);
    const long double modulus = ReadField(panel, Field::Abs, settings);
    // The argument is converted twice, reading Degrees each time.
    WriteField(panel, Field::Real, Mul(Cos(UnitsToRad(argument, settings)), modulus), settings);
    WriteField(panel, Field::Img, Mul(Sin(UnitsToRad(argument, settings)), modulus), settings);
}

void AlgebraicToExponential(NumberPanel& panel, const FormatSettings& settings)
{
    const long double real = ReadField(panel, Field::Real, settings);
    const long double imaginary = ReadField(panel, Field::Img, settings);
    WriteField(panel, Field::Abs, Modulus(real, imaginary), settings);
    WriteField(panel, Field::Pwr, RadToUnits(Atan2(imaginary, real), settings), settings);
}

}  // namespace phasorix
