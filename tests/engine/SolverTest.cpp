// The system solver against an exact reference worked out apart from it:
// Gauss-Jordan elimination on Python's fractions, determinants by
// elimination, each part rounded to the format by its own rounding, and the
// exponential form as "<<" computes it from the rounded parts (each step of
// the modulus rounded, atan2 and pi from mpmath at 600 bits, degrees), all
// written here as bits.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Exact.h"
#include "Failures.h"
#include "Solver.h"

namespace phasorix {
// The namespace is inline, so its members are also found directly in phasorix, whatever name the
// macro expands to. Code inside it can call Solve and Rational without naming the backend.
inline namespace PHASORIX_BACKEND {
namespace {

using exact::Complex;
using exact::Range;
using exact::Rational;
using float80::Bits;

// Fixed settings, passed to each Solve call here, so the expected bits and texts do not depend on
// the user's or the machine's settings. A change to one of these values means that the expected
// arguments or texts below must be worked out again.
class TestSettings : public FormatSettings {
public:
    // The expected arguments are bits of degrees: {0x4005, 0xB400000000000000} is 1.40625 * 2^6 =
    // 90, the angle of 3j, where radians would give about 1.57.
    bool Degrees() const override { return true; }
    int Precision() const override { return 4; }
    int Digits() const override { return 4; }
    // The first separator is the comma seen in expected texts such as "0,8000".
    Separators LocaleSeparators() const override { return {",", " "}; }
};

Rational Whole(long n) { return Rational::Fraction(n, 1); }
// An exact power of two, built from a significand that holds the integer bit alone. The exponents
// used here run from -16382 to 16000, inside the format's normal range of -16382 to 16383; larger
// powers arise only from the solver's own arithmetic.
Rational Pow2(int e) { return Rational(float80::Normal(false, e, float80::kIntegerBit)); }
// The smallest denormal: exponent field 0 and significand 1 stand for 2^(-16382 - 63) = 2^-16445,
// the step of the denormal grid.
Rational Unit() { return Rational(Bits{0x0000, 1}); }
Complex Re(Rational x) { return {std::move(x), Rational()}; }
Complex C(Rational re, Rational im) { return {std::move(re), std::move(im)}; }

// Lays the rows one after another, so the coefficient of row i and column j is at i * order + j;
// the tests that alter a finished system rely on this. The order is the number of rows, and each
// row must hold that many values, which is not checked here.
LinearSystem System(std::vector<std::vector<Complex>> rows, std::vector<Complex> b)
{
    LinearSystem system;
    system.order = rows.size();
    for (auto& row : rows)
        for (auto& value : row) system.coefficients.push_back(std::move(value));
    system.rightHandSides = std::move(b);
    return system;
}

// A system of the kind the mesh method gives: a strong diagonal, small
// quarters and eighths elsewhere; complex or real.
LinearSystem FormulaSystem(std::size_t n, bool imaginary)
{
    // The off-diagonal parts are at most 5/4 and 3/8, so a modulus stays below 1.31 and seven of
    // them in a row below 9.2, while the diagonal's real part is at least 18.75. The diagonal
    // therefore dominates each row and the determinant cannot be zero for the orders up to 8 used
    // here.
    LinearSystem system;
    system.order = n;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // Signed copies of the indices, because the formulas go below zero: in std::size_t, a
            // remainder of 0 less 5 would wrap to a huge positive number.
            const long li = static_cast<long>(i), lj = static_cast<long>(j);
            // The remainder less 5 lies between -5 and 5, so this is a count of quarters from -5/4
            // to 5/4, with 20 added on the diagonal. The first row begins 20, 3/4 and the second
            // -1, 79/4.
            Rational re = Rational::Fraction((7 * li + 3 * lj * lj + 5) % 11 - 5, 4) + Whole(i == j ? 20 : 0);
            // Eighths from -3/8 to 3/8, or an exact zero for a real system.
            Rational im = imaginary ? Rational::Fraction((3 * li * li + 5 * lj + 1) % 7 - 3, 8) : Rational();
            system.coefficients.push_back(C(std::move(re), std::move(im)));
        }
        const long li = static_cast<long>(i);
        // The right sides are 1, 2, 3 and so on; in a complex system their imaginary parts rise by
        // 1 from -3/2. The tables below hold the solutions for exactly these formulas, so a change
        // to a coefficient or a right side makes them void.
        system.rightHandSides.push_back(C(Whole(li + 1), imaginary ? Rational::Fraction(2 * li - 3, 2) : Rational()));
    }
    return system;
}

// What one SolvedValue must hold. The defaults describe a value in range with an exponential form,
// so a table row names only what departs from that. With exponential false, modulus and argument
// stay unset and are not compared.
struct Expect {
    Bits real, imaginary;
    Range realRange = Range::Inside, imaginaryRange = Range::Inside;
    bool exponential = true;
    Bits modulus{}, argument{};
};

void ExpectShown(const SolvedValue& got, const Expect& expected)
{
    // The parts are compared through their hex texts and not as numbers with a tolerance, so a
    // result that is off by one in the last place fails.
    EXPECT_EQ(float80::Hex(got.real), float80::Hex(expected.real));
    EXPECT_EQ(float80::Hex(got.imaginary), float80::Hex(expected.imaginary));
    EXPECT_EQ(got.realRange, expected.realRange);
    EXPECT_EQ(got.imaginaryRange, expected.imaginaryRange);
    EXPECT_EQ(got.exponentialInRange, expected.exponential);
    // Without an exponential form the expected modulus and argument are only the zeros of their
    // initialisers, so comparing them would test nothing that was worked out.
    if (expected.exponential) {
        EXPECT_EQ(float80::Hex(got.modulus), float80::Hex(expected.modulus));
        EXPECT_EQ(float80::Hex(got.argument), float80::Hex(expected.argument));
    }
}

struct Parts {
    Bits real, imaginary;
};

// The order and the flag are the arguments that rebuild the system with FormulaSystem; the
// unknowns follow in the order x1, x2 and so on, one for each equation.
struct FormulaRow {
    std::size_t order;
    bool imaginary;
    std::vector<Parts> unknowns;
};

// In each pair the first word is the sign and the exponent plus 0x3FFF, the second the significand
// with its integer bit written out. The first row solves 20x + 3/4 y = 1 and -x + 79/4 y = 2: the
// determinant is 395.75 and x = 18.25 / 395.75, about 0.0461, which is 1.4757 * 2^-5 and so has
// the exponent word 0x3FFA.
const FormulaRow kFormulaRows[] = {
    {2, false, {{{0x3FFA, 0xBCE30D6C3083F64C}, {0x0000, 0x0000000000000000}},
        {{0x3FFB, 0xD42CA25D79208160}, {0x0000, 0x0000000000000000}}}},
    {2, true, {{{0x3FFA, 0xBE92DDEA7B457B1C}, {0xBFFB, 0x9A2AD1CBB8136F28}},
        {{0x3FFB, 0xD39D3CECC1E2EA98}, {0xBFF9, 0xEBABD105D4293289}}}},
    {3, true, {{{0x3FFA, 0xB751A07B470FFC94}, {0xBFFB, 0x9D2E53CDA3A9BE75}},
        {{0x3FFB, 0xDDC505CB61743621}, {0xBFF9, 0xCD99DAC5D7D754C1}},
        {{0x3FFC, 0x958B2AD34CCCE58F}, {0x3FF9, 0xC88EC4432DE72F2B}}}},
    {4, true, {{{0x3FFA, 0x854D4852C431558A}, {0xBFFB, 0xA44DAF3E4F9FEA41}},
        {{0x3FFB, 0xD9B1719ADEE4AFA7}, {0xBFF9, 0xE6CF834439B9DB5A}},
        {{0x3FFC, 0x9B50C746BE8D55E1}, {0x3FF9, 0xFB16A795D6A55AF2}},
        {{0x3FFC, 0xC117094EFDAAB25D}, {0x3FFB, 0x94E64B29954BA6C5}}}},
    {5, false, {{{0x3FF9, 0x9F81C4C9EFBF9D1A}, {0x0000, 0x0000000000000000}},
        {{0x3FFB, 0xD9CEB7E7CCC5A25D}, {0x0000, 0x0000000000000000}},
        {{0x3FFC, 0xAB8A6EB3F1D4BCDB}, {0x0000, 0x0000000000000000}},
        {{0x3FFC, 0xB6FACE3CB4DF77D3}, {0x0000, 0x0000000000000000}},
        {{0x3FFD, 0x87F8F8CBAEA52AAF}, {0x0000, 0x0000000000000000}}}},
    {5, true, {{{0x3FF9, 0x8DD1EAB7E7EE0C37}, {0xBFFB, 0xA5BA6BA5156D1188}},
        {{0x3FFB, 0xD91634455981320A}, {0xBFF9, 0xE18DEDAFF43852F9}},
        {{0x3FFC, 0xAA3E45690D3E3B90}, {0x3FFA, 0x876CDCEF85066955}},
        {{0x3FFC, 0xB96A2B09124EFEFE}, {0x3FFB, 0x81A40A1ABC0D4ABC}},
        {{0x3FFD, 0x893766043E175AF9}, {0x3FFB, 0xF2F33AB729F42AF0}}}},
    {6, true, {{{0x3FF9, 0xE7805000FFC3EBA0}, {0xBFFB, 0xA23E13FF71FA96CE}},
        {{0x3FFB, 0xAC8A9EE2B25DED78}, {0xBFFA, 0x93F1CA1FF12D4F75}},
        {{0x3FFC, 0xA433BA9DFB395307}, {0x3FF9, 0xF7F3FF7042EFF194}},
        {{0x3FFC, 0xC6C5140DB7BCE4F4}, {0x3FFB, 0x8EB42D985B32904F}},
        {{0x3FFD, 0x81730C5AA86830B7}, {0x3FFB, 0xDCBDB45FE8FD602F}},
        {{0x3FFD, 0x9F924110B8F93C98}, {0x3FFC, 0xC14740563D49D71B}}}},
    {7, true, {{{0x3FFA, 0x9D05F123FF1C3A22}, {0xBFFB, 0x943254AB8EFC7E0C}},
        {{0x3FFB, 0x86082164F4F5C8D6}, {0xBFFA, 0xF1DBF299FB253B25}},
        {{0x3FFC, 0x9A4E10CC91ACC202}, {0x3FF9, 0xFAA6F423C839B0FA}},
        {{0x3FFC, 0xD39CBA8C2A823FA3}, {0x3FFB, 0xA90608BAD8E8346A}},
        {{0x3FFC, 0xECFCA3079469E903}, {0x3FFB, 0xCA1B4C1665B3D9CD}},
        {{0x3FFD, 0x9E27A8A8459663B9}, {0x3FFC, 0xC7D05C1571549D29}},
        {{0x3FFD, 0xC00A4A1E72A0EF2A}, {0x3FFC, 0xF354A41FE22783BA}}}},
    {8, true, {{{0x3FF9, 0x8612500780FC3ED8}, {0xBFFB, 0xA8CCA78E5D35E840}},
        {{0x3FFB, 0x85CE0A0C57BB8E2F}, {0xBFFA, 0xF8369A3715BCB5AC}},
        {{0x3FFC, 0xB2D0D78DB7241662}, {0x3FFA, 0x9942AB72744698B1}},
        {{0x3FFC, 0xC0EF99841663EA52}, {0x3FFB, 0xA0EA46C23932FB3E}},
        {{0x3FFC, 0xEBFCA8A1B7CFD129}, {0x3FFB, 0xDE3EE2176F8D500B}},
        {{0x3FFD, 0xAD02C6B99A1842D9}, {0x3FFC, 0xD2A06D011B85CEC5}},
        {{0x3FFD, 0xBC54A7F101E71137}, {0x3FFC, 0xEAD702433933CCE2}},
        {{0x3FFD, 0xCD2864758E8B4719}, {0x3FFD, 0x8EB6E78B9B323B13}}}},
};

TEST(SolverTest, SystemsOf2To8EquationsGiveTheExactSolutionRoundedOnce)
{
    const TestSettings settings;
    for (const FormulaRow& row : kFormulaRows) {
        SCOPED_TRACE(std::to_string(row.order) + (row.imaginary ? " complex" : " real"));
        const SystemSolution solution = Solve(FormulaSystem(row.order, row.imaginary), settings);
        // These two are ASSERTs because the loop below indexes the unknowns: a system reported as
        // having no single solution has an empty list, and reading from it would run past its end.
        ASSERT_TRUE(solution.single);
        ASSERT_EQ(solution.unknowns.size(), row.order);
        for (std::size_t k = 0; k < row.order; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(float80::Hex(solution.unknowns[k].real), float80::Hex(row.unknowns[k].real));
            EXPECT_EQ(float80::Hex(solution.unknowns[k].imaginary), float80::Hex(row.unknowns[k].imaginary));
        }
        // The determinant and those of Cramer's rule are given only up to kMaxCramerOrder. Above
        // it the optional must be empty and the list must have no entries, while the check of the
        // equations is there at each order.
        EXPECT_EQ(solution.determinant.has_value(), row.order <= kMaxCramerOrder);
        EXPECT_EQ(solution.cramerDeterminants.size(), row.order <= kMaxCramerOrder ? row.order : 0);
        EXPECT_EQ(solution.check.size(), row.order);
    }
}

// The same 3x3 system with one row multiplied by 2^13000 (about 1E3913) and
// another by 2^-13000: the same unknowns, and the same determinant, since
// the two factors cancel in it.
TEST(SolverTest, RowsScaledFarApartGiveTheSameUnknownsAndDeterminant)
{
    const TestSettings settings;
    LinearSystem scaled = FormulaSystem(3, true);
    for (std::size_t j = 0; j < 3; ++j) {
        // Indices 0 to 2 are the first row and 6 to 8 the third; the second row stays as it was.
        // The products are exact rationals, so no digit is lost before the solver sees them.
        scaled.coefficients[j] = scaled.coefficients[j] * Re(Pow2(13000));
        scaled.coefficients[6 + j] = scaled.coefficients[6 + j] * Re(Pow2(-13000));
    }
    // Each right side takes the same factor as its row. Otherwise the equation would be a
    // different one and the unknowns would change.
    scaled.rightHandSides[0] = scaled.rightHandSides[0] * Re(Pow2(13000));
    scaled.rightHandSides[2] = scaled.rightHandSides[2] * Re(Pow2(-13000));
    const SystemSolution plain = Solve(FormulaSystem(3, true), settings);
    const SystemSolution wide = Solve(scaled, settings);
    ASSERT_TRUE(wide.single);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(float80::Hex(wide.unknowns[k].real), float80::Hex(plain.unknowns[k].real));
        EXPECT_EQ(float80::Hex(wide.unknowns[k].imaginary), float80::Hex(plain.unknowns[k].imaginary));
    }
    // The determinant takes on each row's factor, here 2^13000 * 2^-13000 = 1, so even its last
    // bit must agree with the plain system's.
    EXPECT_EQ(float80::Hex(wide.determinant->real), float80::Hex(plain.determinant->real));
    EXPECT_EQ(float80::Hex(wide.determinant->imaginary), float80::Hex(plain.determinant->imaginary));
}

// (2 + j)y = 2 and (1 - j)x + 3y = 3j. The determinant is 0 * 3 - (2 + j)(1 - j) = -3 + j, and a
// solver that exchanged the rows without turning the sign would give 3 - j. The unknowns are x =
// -3.3 + 0.9j and y = 0.8 - 0.4j, which have no exact binary form, so the check of the second
// equation shows a small remainder.
LinearSystem OneExchangeSystem()
{
    return System({{Re(Whole(0)), C(Whole(2), Whole(1))}, {C(Whole(1), Whole(-1)), Re(Whole(3))}},
                  {Re(Whole(2)), C(Whole(0), Whole(3))});
}

// Two exchanges turn the sign twice, so the determinant is the plain product of the pivots: 4(1 +
// j)(3 - j) = 16 + 8j.
LinearSystem ExchangesSystem()
{
    // A 0 in the first pivot, and again in the second once the first row is
    // exchanged.
    return System({{Re(Whole(0)), C(Whole(1), Whole(1)), Re(Whole(2))},
                   {Re(Whole(0)), Re(Whole(0)), C(Whole(3), Whole(-1))},
                   {Re(Whole(4)), Re(Whole(1)), Re(Whole(1))}},
                  {Re(Whole(1)), C(Whole(0), Whole(1)), C(Whole(2), Whole(-1))});
}

// x is 2^63 + 1/2. From 2^63 on the format's numbers are 1 apart, so this is a tie and goes to the
// even 2^63. y is 2^63 - 1/2, and below 2^63 the step is 1/2, so y is exact. A solver that rounded
// on the way could miss either of them.
LinearSystem TieSystem()
{
    return System({{Re(Whole(1)), Re(Whole(1))}, {Re(Whole(1)), Re(Whole(-1))}}, {Re(Pow2(64)), Re(Whole(1))});
}

// The determinant is 2^20000, past the largest exponent of 16383, and so are the two of Cramer's
// rule, 2^20000 and 2^20001. Their quotients 1 and 2 are ordinary numbers, so the solution must
// stand although no determinant can be shown.
LinearSystem LargeDeterminantSystem()
{
    return System({{Re(Pow2(10000)), Re(Whole(0))}, {Re(Whole(0)), Re(Pow2(10000))}},
                  {Re(Pow2(10000)), Re(Pow2(10001))});
}

// The determinant is 2^-20000, below the smallest denormal 2^-16445. It rounds to zero bits and is
// marked TooSmall, which keeps it apart from an exact zero: the system still has the single
// solution 1 and 3/2.
LinearSystem SmallDeterminantSystem()
{
    return System({{Re(Pow2(-10000)), Re(Whole(0))}, {Re(Whole(0)), Re(Pow2(-10000))}},
                  {Re(Pow2(-10000)), Re(Whole(3) * Pow2(-10001))});
}

// The two ties are 3.5 and -1.5 steps of the grid and go to the even 4 and -2. x1 is exactly 3
// steps. An extra rounding to 64 bits before the denormal one could tip such ties.
LinearSystem DenormalSystem()
{
    // x2 = 2^-16445 (7 - 3j)/2: halfway on the denormal grid in both parts.
    return System({{Re(Whole(1)), Re(Whole(0))}, {Re(Whole(0)), C(Pow2(16000), Pow2(16000))}},
                  {Re(Unit() * Whole(3)), C(Whole(5) * Pow2(-445), Whole(2) * Pow2(-445))});
}

// x1 is 2^9000 (1 + j). Both parts fit the format, but their squares, 2^18000, do not, so the
// exponential form is reported as out of range although the true modulus, 2^9000.5, would fit.
LinearSystem WideUnknownSystem()
{
    return System({{Re(Whole(1)), Re(Whole(0))}, {Re(Whole(0)), Re(Whole(1))}},
                  {C(Pow2(9000), Pow2(9000)), Re(Whole(1))});
}

// The two sides of one equation: left is what the rounded unknowns give when put back in, right is
// the given right side rounded to the format. They may differ, and the tables hold the exact
// difference to expect.
struct CheckExpect {
    Expect left, right;
};

// The system is kept as a function and built when the case runs. The determinant is no optional
// here, so a case must have an order for which the solver gives determinants.
struct CaseRow {
    const char* what;
    LinearSystem (*system)();
    std::vector<Expect> unknowns;
    Expect determinant;
    std::vector<Expect> cramer;
    std::vector<CheckExpect> check;
};

// The left sides of the check come from the rounded unknowns. In the tie case 2^63 - (2^63 - 1/2)
// gives 1/2 against a right side of 1; in the first case the rounding errors of x and y add up to
// exactly 2^-64 in the real part, the word 0x3FBF. In the denormal case the argument of x2 is that
// of 4 - 2j, about -26.57 degrees, and not that of the unrounded 3.5 - 1.5j. A part past the range
// has the bits of infinity, {0x7FFF, 0x8000000000000000}.
const CaseRow kCases[] = {
    {.what = "a zero first pivot: one exchange, the determinant's sign turned",
     .system = OneExchangeSystem,
     .unknowns = {{.real = {0xC000, 0xD333333333333333}, .imaginary = {0x3FFE, 0xE666666666666666}, .modulus = {0x4000, 0xDAE9E709E0B5A019}, .argument = {0x4006, 0xA4BEB08A69C4D7A9}},
       {.real = {0x3FFE, 0xCCCCCCCCCCCCCCCD}, .imaginary = {0xBFFD, 0xCCCCCCCCCCCCCCCD}, .modulus = {0x3FFE, 0xE4F92E2DFF6EC9AC}, .argument = {0xC003, 0xD485398D30EE1E7E}}},
     .determinant = Expect{.real = {0xC000, 0xC000000000000000}, .imaginary = {0x3FFF, 0x8000000000000000}, .modulus = {0x4000, 0xCA62C1D6D2DA9490}, .argument = {0x4006, 0xA190A731A61DC3CF}},
     .cramer = {{.real = {0x4002, 0x9000000000000000}, .imaginary = {0xC001, 0xC000000000000000}, .modulus = {0x4002, 0xAD11039A481BB446}, .argument = {0xC004, 0x86C2A10FC075921A}},
       {.real = {0xC000, 0x8000000000000000}, .imaginary = {0x4000, 0x8000000000000000}, .modulus = {0x4000, 0xB504F333F9DE6484}, .argument = {0x4006, 0x8700000000000000}}},
     .check = {{{.real = {0x4000, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x4000, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
        {.real = {0x4000, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x4000, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
       {{.real = {0x3FBF, 0x8000000000000000}, .imaginary = {0x4000, 0xC000000000000000}, .modulus = {0x4000, 0xC000000000000000}, .argument = {0x4005, 0xB400000000000000}},
        {.real = {0x0000, 0x0000000000000000}, .imaginary = {0x4000, 0xC000000000000000}, .modulus = {0x4000, 0xC000000000000000}, .argument = {0x4005, 0xB400000000000000}}}}
    },
    {.what = "zero pivots twice: rows exchanged",
     .system = ExchangesSystem,
     .unknowns = {{.real = {0x3FFD, 0xE666666666666666}, .imaginary = {0xBFFB, 0xCCCCCCCCCCCCCCCD}, .modulus = {0x3FFD, 0xEC0534E0CF214E80}, .argument = {0xC002, 0xC875FF128ADACD87}},
       {.real = {0x3FFD, 0x999999999999999A}, .imaginary = {0xBFFE, 0xE666666666666666}, .modulus = {0x3FFE, 0xF2DCE89B636CB246}, .argument = {0xC005, 0x8F214E634C3B87A0}},
       {.real = {0xBFFB, 0xCCCCCCCCCCCCCCCD}, .imaginary = {0x3FFD, 0x999999999999999A}, .modulus = {0x3FFD, 0xA1E89B12424876DA}, .argument = {0x4005, 0xD8DEB19CB3C47860}}},
     .determinant = Expect{.real = {0x4003, 0x8000000000000000}, .imaginary = {0x4002, 0x8000000000000000}, .modulus = {0x4003, 0x8F1BBCDCBFA53E0B}, .argument = {0x4003, 0xD485398D30EE1E7E}},
     .cramer = {{.real = {0x4002, 0x8000000000000000}, .imaginary = {0x4000, 0x8000000000000000}, .modulus = {0x4002, 0x83F07B357F6837AD}, .argument = {0x4002, 0xE0947407D7016F77}},
       {.real = {0x4002, 0xC000000000000000}, .imaginary = {0xC002, 0xC000000000000000}, .modulus = {0x4003, 0x87C3B666FB66CB63}, .argument = {0xC004, 0xB400000000000000}},
       {.real = {0xC001, 0x8000000000000000}, .imaginary = {0x4001, 0x8000000000000000}, .modulus = {0x4001, 0xB504F333F9DE6484}, .argument = {0x4006, 0x8700000000000000}}},
     .check = {{{.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x3FBF, 0x8000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x3FC4, 0xE52EE0D31E0FBDC3}},
        {.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
       {{.real = {0x3FBC, 0x8000000000000000}, .imaginary = {0x3FFF, 0x8000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x4005, 0xB400000000000000}},
        {.real = {0x0000, 0x0000000000000000}, .imaginary = {0x3FFF, 0x8000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x4005, 0xB400000000000000}}},
       {{.real = {0x4000, 0x8000000000000000}, .imaginary = {0xBFFF, 0x8000000000000000}, .modulus = {0x4000, 0x8F1BBCDCBFA53E0B}, .argument = {0xC003, 0xD485398D30EE1E7E}},
        {.real = {0x4000, 0x8000000000000000}, .imaginary = {0xBFFF, 0x8000000000000000}, .modulus = {0x4000, 0x8F1BBCDCBFA53E0B}, .argument = {0xC003, 0xD485398D30EE1E7E}}}}
    },
    {.what = "x + y = 2^64, x - y = 1: the tie 2^63 + 1/2 to even",
     .system = TieSystem,
     .unknowns = {{.real = {0x403E, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x403E, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
       {.real = {0x403D, 0xFFFFFFFFFFFFFFFF}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x403D, 0xFFFFFFFFFFFFFFFF}, .argument = {0x0000, 0x0000000000000000}}},
     .determinant = Expect{.real = {0xC000, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x4000, 0x8000000000000000}, .argument = {0x4006, 0xB400000000000000}},
     .cramer = {{.real = {0xC03F, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x403F, 0x8000000000000000}, .argument = {0x4006, 0xB400000000000000}},
       {.real = {0xC03E, 0xFFFFFFFFFFFFFFFF}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x403E, 0xFFFFFFFFFFFFFFFF}, .argument = {0x4006, 0xB400000000000000}}},
     .check = {{{.real = {0x403F, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x403F, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
        {.real = {0x403F, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x403F, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
       {{.real = {0x3FFE, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFE, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
        {.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}}}
    },
    {.what = "determinants past the range, unknowns 1 and 2",
     .system = LargeDeterminantSystem,
     .unknowns = {{.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
       {.real = {0x4000, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x4000, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
     .determinant = Expect{.real = {0x7FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .realRange = Range::TooLarge, .exponential = false},
     .cramer = {{.real = {0x7FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .realRange = Range::TooLarge, .exponential = false},
       {.real = {0x7FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .realRange = Range::TooLarge, .exponential = false}},
     .check = {{{.real = {0x670F, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .exponential = false},
        {.real = {0x670F, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .exponential = false}},
       {{.real = {0x6710, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .exponential = false},
        {.real = {0x6710, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .exponential = false}}}
    },
    {.what = "determinants too small to show, unknowns 1 and 3/2",
     .system = SmallDeterminantSystem,
     .unknowns = {{.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
       {.real = {0x3FFF, 0xC000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0xC000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
     .determinant = Expect{.real = {0x0000, 0x0000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .realRange = Range::TooSmall, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}},
     .cramer = {{.real = {0x0000, 0x0000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .realRange = Range::TooSmall, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}},
       {.real = {0x0000, 0x0000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .realRange = Range::TooSmall, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
     .check = {{{.real = {0x18EF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}},
        {.real = {0x18EF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
       {{.real = {0x18EF, 0xC000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}},
        {.real = {0x18EF, 0xC000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}}}}
    },
    {.what = "denormal unknowns, ties on the denormal grid",
     .system = DenormalSystem,
     .unknowns = {{.real = {0x0000, 0x0000000000000003}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}},
       {.real = {0x0000, 0x0000000000000004}, .imaginary = {0x8000, 0x0000000000000002}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0xC003, 0xD485398D30EE1E7E}}},
     .determinant = Expect{.real = {0x7E7F, 0x8000000000000000}, .imaginary = {0x7E7F, 0x8000000000000000}, .exponential = false},
     .cramer = {{.real = {0x3E43, 0xC000000000000000}, .imaginary = {0x3E43, 0xC000000000000000}, .modulus = {0x3E44, 0x87C3B666FB66CB63}, .argument = {0x4004, 0xB400000000000000}},
       {.real = {0x3E44, 0xA000000000000000}, .imaginary = {0x3E43, 0x8000000000000000}, .modulus = {0x3E44, 0xAC53452546CF9AA1}, .argument = {0x4003, 0xAE69496074AE780B}}},
     .check = {{{.real = {0x0000, 0x0000000000000003}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}},
        {.real = {0x0000, 0x0000000000000003}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x0000, 0x0000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
       {{.real = {0x3E44, 0xC000000000000000}, .imaginary = {0x3E43, 0x8000000000000000}, .modulus = {0x3E44, 0xCA62C1D6D2DA9490}, .argument = {0x4003, 0x937AC672CF11E180}},
        {.real = {0x3E44, 0xA000000000000000}, .imaginary = {0x3E43, 0x8000000000000000}, .modulus = {0x3E44, 0xAC53452546CF9AA1}, .argument = {0x4003, 0xAE69496074AE780B}}}}
    },
    {.what = "an unknown whose modulus overflows in the squares",
     .system = WideUnknownSystem,
     .unknowns = {{.real = {0x6327, 0x8000000000000000}, .imaginary = {0x6327, 0x8000000000000000}, .exponential = false},
       {.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
     .determinant = Expect{.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
     .cramer = {{.real = {0x6327, 0x8000000000000000}, .imaginary = {0x6327, 0x8000000000000000}, .exponential = false},
       {.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}},
     .check = {{{.real = {0x6327, 0x8000000000000000}, .imaginary = {0x6327, 0x8000000000000000}, .exponential = false},
        {.real = {0x6327, 0x8000000000000000}, .imaginary = {0x6327, 0x8000000000000000}, .exponential = false}},
       {{.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}},
        {.real = {0x3FFF, 0x8000000000000000}, .imaginary = {0x0000, 0x0000000000000000}, .modulus = {0x3FFF, 0x8000000000000000}, .argument = {0x0000, 0x0000000000000000}}}}
    },
};

TEST(SolverTest, ExchangesTiesRangesAndDenormalsWithTheirDeterminantsAndCheck)
{
    const TestSettings settings;
    for (const CaseRow& row : kCases) {
        SCOPED_TRACE(row.what);
        const SystemSolution solution = Solve(row.system(), settings);
        ASSERT_TRUE(solution.single);
        // The sizes are asserted before each loop, because the loops run over the expected list
        // and index the solver's list with the same number.
        ASSERT_EQ(solution.unknowns.size(), row.unknowns.size());
        for (std::size_t k = 0; k < row.unknowns.size(); ++k) {
            SCOPED_TRACE("unknown " + std::to_string(k + 1));
            ExpectShown(solution.unknowns[k], row.unknowns[k]);
        }
        ASSERT_TRUE(solution.determinant.has_value());
        {
            // The block ends the trace's scope, so failures in the loops below are not labelled as
            // the determinant's.
            SCOPED_TRACE("determinant");
            ExpectShown(*solution.determinant, row.determinant);
        }
        ASSERT_EQ(solution.cramerDeterminants.size(), row.cramer.size());
        for (std::size_t k = 0; k < row.cramer.size(); ++k) {
            SCOPED_TRACE("determinant " + std::to_string(k + 1));
            ExpectShown(solution.cramerDeterminants[k], row.cramer[k]);
        }
        ASSERT_EQ(solution.check.size(), row.check.size());
        for (std::size_t i = 0; i < row.check.size(); ++i) {
            SCOPED_TRACE("equation " + std::to_string(i + 1));
            // Left and right are each held to their own expected bits and not to each other: in
            // the tie and denormal cases they differ, and a solver that copied the right side into
            // the left would fail here.
            ExpectShown(solution.check[i].left, row.check[i].left);
            ExpectShown(solution.check[i].right, row.check[i].right);
        }
    }
}

// Coefficients as a cell's expression gives them, 1/Z1 + 1/Z2 and the like:
// exact rationals whose denominators are no powers of two, so each row is
// scaled by the least common multiple of its denominators.
TEST(SolverTest, CoefficientsThatAreNoBinaryFractionsAreScaledExactly)
{
    const TestSettings settings;
    // The denominator is unsigned, so a negative fraction carries its sign in the numerator.
    const auto q = [](long n, unsigned long d) { return Rational::Fraction(n, d); };
    // The denominators of the first equation are 15, 7, 5, 9 and 3, with least common multiple
    // 315. Multiplied by it, the row becomes 168 - 45j, -63, 70j with 1050 on the right. None of
    // the fractions has a finite binary form, so turning them into format numbers first would
    // already change the system.
    const SystemSolution solution = Solve(
        System({{C(q(1, 3) + q(1, 5), q(-1, 7)), Re(q(-1, 5)), C(Rational(), q(2, 9))},
                {Re(q(-1, 5)), C(q(1, 5) + q(1, 11), q(3, 13)), Re(q(-1, 11))},
                {C(Rational(), q(2, 9)), Re(q(-1, 11)), C(q(1, 11), q(-5, 17))}},
               {Re(q(10, 3)), C(Rational(), q(-4, 7)), C(q(1, 6), q(1, 6))}),
        settings);
    ASSERT_TRUE(solution.single);
    const Parts expected[] = {{{0x4001, 0xCDE26619DBC9888D}, {0xC000, 0xA8FF1EDD13E01620}},
                              {{0x3FFF, 0xBEE2465F9C7AFA55}, {0xC001, 0xB8C9E42045B19985}},
                              {{0x4001, 0xA8D720AC6A13314F}, {0xC000, 0xA64B1D89D34CD5D4}}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(float80::Hex(solution.unknowns[k].real), float80::Hex(expected[k].real));
        EXPECT_EQ(float80::Hex(solution.unknowns[k].imaginary), float80::Hex(expected[k].imaginary));
    }
    // Scaling a row multiplies the determinant by the same factor, so the factors of the three
    // rows must be divided out again. The unknowns would not show it if this were left out, since
    // both sides of an equation are scaled alike.
    EXPECT_EQ(float80::Hex(solution.determinant->real), float80::Hex({0x3FFA, 0xC225FE2C2B2A21D3}));
    EXPECT_EQ(float80::Hex(solution.determinant->imaginary), float80::Hex({0xBFF8, 0xFDE325D719736A7E}));
}

TEST(SolverTest, ADeterminantOfExactlyZeroIsNoSingleSolution)
{
    const TestSettings settings;
    // The third row is the first plus (1 + j) times the second.
    const Complex k(Whole(1), Whole(1));
    const std::vector<Complex> first{C(Whole(1), Whole(2)), Re(Whole(3)), C(Whole(0), Whole(-1))};
    const std::vector<Complex> second{Re(Whole(2)), C(Whole(1), Whole(1)), Re(Whole(5))};
    std::vector<Complex> third;
    // Computed in exact arithmetic, so the dependence is exact: the row is 3 + 4j, 3 + 2j, 5 + 4j.
    // With rounded coefficients the determinant could come out tiny instead of zero and the system
    // would seem solvable.
    for (std::size_t j = 0; j < 3; ++j) third.push_back(first[j] + k * second[j]);
    const SystemSolution solution =
        Solve(System({first, second, third}, {Re(Whole(1)), Re(Whole(2)), Re(Whole(3))}), settings);
    // A singular system is an ordinary result, told by the flag, and no exception. A caller must
    // read single before the lists or the determinant, which are empty even at an order that would
    // otherwise have them.
    EXPECT_FALSE(solution.single);
    EXPECT_TRUE(solution.unknowns.empty());
    EXPECT_FALSE(solution.determinant.has_value());
    EXPECT_TRUE(solution.check.empty());
    // A row of zeros, and a 4x4 whose last column repeats its first.
    EXPECT_FALSE(Solve(System({{Re(Whole(0)), Re(Whole(0))}, {Re(Whole(1)), Re(Whole(2))}},
                              {Re(Whole(1)), Re(Whole(2))}),
                       settings)
                     .single);
    LinearSystem repeated = FormulaSystem(4, true);
    // Column 4 becomes a copy of column 1 in each row. The order is 4, so the zero must be found
    // by the elimination whether or not determinants are given at this order.
    for (std::size_t i = 0; i < 4; ++i) repeated.coefficients[i * 4 + 3] = repeated.coefficients[i * 4];
    EXPECT_FALSE(Solve(repeated, settings).single);
}

TEST(SolverTest, AnUnknownPastTheRangeIsTheOverflowFault)
{
    // An unknown past the range throws, while a determinant past it is only marked TooLarge, as in
    // LargeDeterminantSystem: the solution can be shown without its determinants but not without
    // an unknown.
    const TestSettings settings;
    // x1 = 2^500 / 2^-16000 = 2^16500.
    EXPECT_THROW(Solve(System({{Re(Pow2(-16000)), Re(Whole(0))}, {Re(Whole(0)), Re(Whole(1))}},
                              {Re(Pow2(500)), Re(Whole(1))}),
                       settings),
                 EOverflow);
    // An 8x8 whose last equation is the formula's divided by 2^16382 on the
    // left and multiplied by 2^200 on the right: unknowns near 2^16582.
    LinearSystem wide = FormulaSystem(8, true);
    // Indices 56 to 63 are the last row. Dividing its left by 2^16382 and multiplying its right by
    // 2^200 acts like a right side 2^16582 times as large, which carries the solution past the
    // format's limit of about 2^16384.
    for (std::size_t j = 0; j < 8; ++j) wide.coefficients[7 * 8 + j] = wide.coefficients[7 * 8 + j] * Re(Pow2(-16382));
    wide.rightHandSides[7] = wide.rightHandSides[7] * Re(Pow2(200));
    EXPECT_THROW(Solve(wide, settings), EOverflow);
}

TEST(SolverTest, TextsAreTheNumberTextsOfTheRoundedValues)
{
    const TestSettings settings;
    const SystemSolution simple =
        Solve(System({{Re(Whole(2)), Re(Whole(1))}, {Re(Whole(1)), Re(Whole(3))}}, {Re(Whole(3)), Re(Whole(5))}),
              settings);
    // 2x + y = 3 and x + 3y = 5 have the determinant 5 and those of Cramer's rule 4 and 7, so x =
    // 4/5 and y = 7/5. Neither is a binary fraction, but the four decimals shown hide the
    // rounding.
    EXPECT_EQ(simple.unknowns[0].realText, "0,8000");
    EXPECT_EQ(simple.unknowns[0].imaginaryText, "0,0000");
    EXPECT_EQ(simple.unknowns[1].realText, "1,4000");
    EXPECT_EQ(simple.unknowns[1].modulusText, "1,4000");
    EXPECT_EQ(simple.unknowns[1].argumentText, "0,0000");
    EXPECT_EQ(simple.determinant->realText, "5,0000");
    EXPECT_EQ(simple.cramerDeterminants[1].realText, "7,0000");
    EXPECT_EQ(simple.check[1].left.realText, "5,0000");

    const SystemSolution large = Solve(LargeDeterminantSystem(), settings);
    // A part past the range has an empty text and not a word or a sign for infinity. The other
    // part keeps its own text, so the caller must look at each part by itself.
    EXPECT_EQ(large.determinant->realText, "");
    EXPECT_EQ(large.determinant->imaginaryText, "0,0000");
    EXPECT_EQ(large.determinant->modulusText, "");
    EXPECT_FALSE(large.determinant->InRange());
    const SystemSolution small = Solve(SmallDeterminantSystem(), settings);
    // The determinant's bits are zero here, so only this mark tells that the true value is not
    // zero. The unknowns of the same system are ordinary and do not carry the mark.
    EXPECT_TRUE(small.determinant->TooSmall());
    EXPECT_FALSE(small.unknowns[0].TooSmall());
    const SystemSolution wide = Solve(WideUnknownSystem(), settings);
    // InRange holds although there is no modulus: it does not cover the exponential form, so a
    // caller must test that form separately before showing it.
    EXPECT_TRUE(wide.unknowns[0].InRange());
    EXPECT_NE(wide.unknowns[0].realText, "");
    EXPECT_EQ(wide.unknowns[0].modulusText, "");
}

TEST(SolverTest, OrdersOutside2To8AndTablesOfTheWrongSizeAreRefused)
{
    const TestSettings settings;
    LinearSystem one;
    // The tables have the right size for order 1, so only the order itself can be the reason for
    // the refusal.
    one.order = 1;
    one.coefficients.push_back(Re(Whole(1)));
    one.rightHandSides.push_back(Re(Whole(1)));
    EXPECT_THROW(Solve(one, settings), std::invalid_argument);
    LinearSystem nine = FormulaSystem(8, false);
    nine.order = 9;
    EXPECT_THROW(Solve(nine, settings), std::invalid_argument);
    LinearSystem short_ = FormulaSystem(3, false);
    // The order and the 9 coefficients are in order and only the right sides are one short, so
    // this case rests on the check of their number alone.
    short_.rightHandSides.pop_back();
    EXPECT_THROW(Solve(short_, settings), std::invalid_argument);
}

}  // namespace
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
