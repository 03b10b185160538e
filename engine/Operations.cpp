/*
 * Carries out complex arithmetic on panels of field texts and lists the operations in one table.
 * Each function parses operands with ReadField, computes in extended reals and writes the result
 * as text with WriteField, keeping nothing between calls. Product and ratio work on modulus and
 * argument, the others on real and imaginary parts. RunAgain in the plane code reaches a function
 * through its kOperations row, and a row's steps must follow the order of reads and writes in the
 * function's body.
 */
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
    // The sum is not reduced to one turn: 200 and 300 degrees are written as 500. Both arguments
    // are in the same unit, so no conversion is needed.
    WriteField(answer, Field::Pwr, Add(p1, p2), settings);
}

void Ratio(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings)
{
    const Extended m1 = ReadField(n1, Field::Abs, settings);
    const Extended m2 = ReadField(n2, Field::Abs, settings);
    // A zero modulus in number 2 faults here, before the first write, so the answer keeps both its
    // old texts.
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
    // With sign -1, 3 + j4 and 1 - j2 give 3 + 1 * -1 = 2 here and 4 + -2 * -1 = 6 below.
    // Multiplying by 1 or -1 adds no rounding of its own.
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
    // Each part of the answer depends on all four inputs, so nothing is written until everything
    // is read and divided; a bad text or a zero sum leaves the answer as it was.
    const Extended a1 = ReadField(n1, Field::Real, settings);
    const Extended b1 = ReadField(n1, Field::Img, settings);
    const Extended a2 = ReadField(n2, Field::Real, settings);
    const Extended b2 = ReadField(n2, Field::Img, settings);

    // In polar terms, and in radians whatever the Degrees setting.
    const Extended r1 = Modulus(a1, b1);
    const Extended e = Atan2(b1, a1);
    const Extended r2 = Modulus(a2, b2);
    const Extended f = Atan2(b2, a2);
    // For j10 and 10: product 100, argument sum pi/2, Z1 + Z2 = 10 + j10 with modulus 14.14 and
    // argument pi/4. The result is 7.07 at pi/4, written as 5 and 5.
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

void Conjugate(const NumberPanel& n1, const NumberPanel& /*n2*/, NumberPanel& answer, const FormatSettings& settings)
{
    // Both parts are read before either is written, so an imaginary text that does not parse
    // leaves the answer's real part alone too.
    const Extended a = ReadField(n1, Field::Real, settings);
    const Extended b = ReadField(n1, Field::Img, settings);
    WriteField(answer, Field::Real, a, settings);
    // The sign flip is exact and never faults.
    WriteField(answer, Field::Img, -b, settings);
}

namespace {

constexpr Operand N1 = Operand::Number1, N2 = Operand::Number2, Answer = Operand::Answer;
constexpr Field Abs = Field::Abs, Pwr = Field::Pwr, Re = Field::Real, Im = Field::Img;

// Each form's order of reads and writes, as the functions above keep it.
constexpr FieldStep kExponentialSteps[] = {{N1, Abs}, {N2, Abs}, {Answer, Abs}, {N1, Pwr}, {N2, Pwr}, {Answer, Pwr}};
// The real answer comes third, before any imaginary part is read: a failure at the fourth step
// leaves it already replaced.
constexpr FieldStep kAlgebraicSteps[] = {{N1, Re}, {N2, Re}, {Answer, Re}, {N1, Im}, {N2, Im}, {Answer, Im}};
constexpr FieldStep kParallelSteps[] = {{N1, Re}, {N1, Im}, {N2, Re}, {N2, Im}, {Answer, Re}, {Answer, Im}};
constexpr FieldStep kConjugateSteps[] = {{N1, Re}, {N1, Im}, {Answer, Re}, {Answer, Im}};

}  // namespace

// The rows hold spans over the step arrays above, which therefore need static storage. The first
// step also decides Exponential(). A row too few would still compile, leaving an empty name, a
// null action and no steps for Exponential() to look at.
const std::array<Operation, kOperationCount> kOperations{{
    // Product and ratio in exponential form.
    {"Product", "×", "*", 2, Product, kExponentialSteps, Construction::Arguments, 1},
    {"Ratio", "/", "/", 2, Ratio, kExponentialSteps, Construction::Arguments, -1},
    // Sum, difference and parallel sum in algebraic form.
    {"Sum", "+", "+", 2, Sum, kAlgebraicSteps, Construction::Parallelogram, 1},
    {"Difference", "−", "-", 2, Difference, kAlgebraicSteps, Construction::Parallelogram, -1},
    {"ParallelSum", "∥", "||", 2, ParallelSum, kParallelSteps, Construction::Branches, 1},
    // The conjugate of number 1, for the tools: nothing to draw but the answer.
    {"Conjugate", "*", "*", 1, Conjugate, kConjugateSteps, Construction::None, 1},
}};

// Matches the exact name, case included: "Sum" is found, "sum" gives null. Symbols would not do as
// keys, since "*" belongs to both Product's plain notation and Conjugate.
const Operation* OperationNamed(std::string_view name)
{
    // Iterates by reference so that the address returned is the table's own row, valid after the
    // call, and not that of a loop copy.
    for (const Operation& operation : kOperations)
        if (operation.name == name) return &operation;
    return nullptr;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
