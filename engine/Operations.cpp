#include "Operations.h"

#include "Extended.h"

namespace phasorix {

void Product(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    const long double m1 = ReadField(n1, Field::Abs, settings);
    const long double m2 = ReadField(n2, Field::Abs, settings);
    WriteField(answer, Field::Abs, Mul(m1, m2), settings);
    const long double p1 = ReadField(n1, Field::Pwr, settings);
    const long double p2 = ReadField(n2, Field::Pwr, settings);
    WriteField(answer, Field::Pwr, Add(p1, p2), settings);
}

void Ratio(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    const long double m1 = ReadField(n1, Field::Abs, settings);
    const long double m2 = ReadField(n2, Field::Abs, settings);
    WriteField(answer, Field::Abs, Div(m1, m2), settings);
    const long double p1 = ReadField(n1, Field::Pwr, settings);
    const long double p2 = ReadField(n2, Field::Pwr, settings);
    WriteField(answer, Field::Pwr, Sub(p1, p2), settings);
}

void SumOrDifference(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, int sign,
                     const FormatSettings& settings)
{
    const long double k = sign;
    const long double a1 = ReadField(n1, Field::Real, settings);
    const long double a2 = ReadField(n2, Field::Real, settings);
    WriteField(answer, Field::Real, Add(a1, Mul(a2, k)), settings);
    const long double b1 = ReadField(n1, Field::Img, settings);
    const long double b2 = ReadField(n2, Field::Img, settings);
    WriteField(answer, Field::Img, Add(b1, Mul(b2, k)), settings);
}

void ParallelSum(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    const long double a1 = ReadField(n1, Field::Real, settings);
    const long double b1 = ReadField(n1, Field::Img, settings);
    const long double a2 = ReadField(n2, Field::Real, settings);
    const long double b2 = ReadField(n2, Field::Img, settings);

    // In polar terms, and in radians whatever the Degrees setting.
    const long double r1 = Modulus(a1, b1);
    const long double e = Atan2(b1, a1);
    const long double r2 = Modulus(a2, b2);
    const long double f = Atan2(b2, a2);
    const long double product = Mul(r1, r2);
    const long double argumentSum = Add(e, f);
    const long double c = Add(a1, a2);
    const long double d = Add(b1, b2);
    const long double r3 = Modulus(c, d);
    const long double g = Atan2(d, c);
    // Z1 + Z2 = 0 makes r3 zero: a division fault, or invalid when the product is zero too.
    const long double modulus = Div(product, r3);
    const long double phi = Sub(argumentSum, g);
    WriteField(answer, Field::Real, Mul(Cos(phi), modulus), settings);
    WriteField(answer, Field::Img, Mul(Sin(phi), modulus), settings);
}

}  // namespace phasorix
