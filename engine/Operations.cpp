#include "Operations.h"

#include "Extended.h"
#include "Panel.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

void Product(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    const Extended m1 = ReadField(n1, Field::Abs, settings);
    const Extended m2 = ReadField(n2, Field::Abs, settings);
    WriteField(answer, Field::Abs, Mul(m1, m2), settings);
    const Extended p1 = ReadField(n1, Field::Pwr, settings);
    const Extended p2 = ReadField(n2, Field::Pwr, settings);
    WriteField(answer, Field::Pwr, Add(p1, p2), settings);
}

void Ratio(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    const Extended m1 = ReadField(n1, Field::Abs, settings);
    const Extended m2 = ReadField(n2, Field::Abs, settings);
    WriteField(answer, Field::Abs, Div(m1, m2), settings);
    const Extended p1 = ReadField(n1, Field::Pwr, settings);
    const Extended p2 = ReadField(n2, Field::Pwr, settings);
    WriteField(answer, Field::Pwr, Sub(p1, p2), settings);
}

void SumOrDifference(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, int sign,
                     const FormatSettings& settings)
{
    // The integer tag becomes an extended real before it is used.
    const Extended k = Extended::FromInteger(sign);
    const Extended a1 = ReadField(n1, Field::Real, settings);
    const Extended a2 = ReadField(n2, Field::Real, settings);
    WriteField(answer, Field::Real, Add(a1, Mul(a2, k)), settings);
    const Extended b1 = ReadField(n1, Field::Img, settings);
    const Extended b2 = ReadField(n2, Field::Img, settings);
    WriteField(answer, Field::Img, Add(b1, Mul(b2, k)), settings);
}

void Sum(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    SumOrDifference(n1, n2, answer, 1, settings);
}

void Difference(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    SumOrDifference(n1, n2, answer, -1, settings);
}

void ParallelSum(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    const Extended a1 = ReadField(n1, Field::Real, settings);
    const Extended b1 = ReadField(n1, Field::Img, settings);
    const Extended a2 = ReadField(n2, Field::Real, settings);
    const Extended b2 = ReadField(n2, Field::Img, settings);

    // In polar terms, and in radians whatever the Degrees setting.
    const Extended r1 = Modulus(a1, b1);
    const Extended e = Atan2(b1, a1);
    const Extended r2 = Modulus(a2, b2);
    const Extended f = Atan2(b2, a2);
    const Extended product = Mul(r1, r2);
    const Extended argumentSum = Add(e, f);
    const Extended c = Add(a1, a2);
    const Extended d = Add(b1, b2);
    const Extended r3 = Modulus(c, d);
    const Extended g = Atan2(d, c);
    // Z1 + Z2 = 0 makes r3 zero: a division fault, or invalid when the product is zero too.
    const Extended modulus = Div(product, r3);
    const Extended phi = Sub(argumentSum, g);
    WriteField(answer, Field::Real, Mul(Cos(phi), modulus), settings);
    WriteField(answer, Field::Img, Mul(Sin(phi), modulus), settings);
}

namespace {

constexpr Operand N1 = Operand::Number1, N2 = Operand::Number2, Answer = Operand::Answer;
constexpr Field Abs = Field::Abs, Pwr = Field::Pwr, Re = Field::Real, Im = Field::Img;

}  // namespace

const std::array<Operation, kOperationCount> kOperations{{
    // Product and ratio in exponential form, on the panel "В показательной".
    {"Product", "×", Product, {{{N1, Abs}, {N2, Abs}, {Answer, Abs}, {N1, Pwr}, {N2, Pwr}, {Answer, Pwr}}},
     Construction::Arguments, 1, "Frame31", "Button3"},
    {"Ratio", "/", Ratio, {{{N1, Abs}, {N2, Abs}, {Answer, Abs}, {N1, Pwr}, {N2, Pwr}, {Answer, Pwr}}},
     Construction::Arguments, -1, "Frame31", "Button5"},
    // Sum, difference and parallel sum in algebraic form, on "В алгебраической".
    {"Sum", "+", Sum, {{{N1, Re}, {N2, Re}, {Answer, Re}, {N1, Im}, {N2, Im}, {Answer, Im}}},
     Construction::Parallelogram, 1, "Frame32", "Button1"},
    {"Difference", "−", Difference, {{{N1, Re}, {N2, Re}, {Answer, Re}, {N1, Im}, {N2, Im}, {Answer, Im}}},
     Construction::Parallelogram, -1, "Frame32", "Button6"},
    {"ParallelSum", "∥", ParallelSum, {{{N1, Re}, {N1, Im}, {N2, Re}, {N2, Im}, {Answer, Re}, {Answer, Im}}},
     Construction::Branches, 1, "Frame32", "Button2"},
}};

const Operation* OperationOfButton(std::string_view frame, std::string_view button)
{
    for (const Operation& operation : kOperations)
        if (operation.frame == frame && operation.button == button) return &operation;
    return nullptr;
}

const Operation* OperationNamed(std::string_view name)
{
    for (const Operation& operation : kOperations)
        if (operation.name == name) return &operation;
    return nullptr;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
