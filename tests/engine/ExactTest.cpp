// The exact core: rationals made from 80-bit values exactly, complex
// arithmetic with no rounding, one rounding to the format (ties, denormals,
// +0, overflow), and |z| and arg z correctly rounded. Every expected value was
// worked out apart from GMP and MPFR, with Python's fractions (and mpmath at
// 400 and 800 bits for the roots and angles), and is written here as bits.
#include <gtest/gtest.h>

// Defined ahead of mpfr.h, which reads it to declare its functions on intmax_t; set after the
// first inclusion of that header it could come too late, and EngineTest.h includes mpfr.h as well.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include <string>

#include "EngineTest.h"
#include "Exact.h"
#include "Failures.h"
#include "Float80.h"

namespace phasorix::exact {
namespace {

using float80::Bits;

// Results are compared as this text instead of as Bits, so a failing row prints both patterns in
// hexadecimal. The sign bit is part of the text, so +0 and -0 count as different.
std::string Shown(Bits x) { return float80::Hex(x); }

// The exact value of a bit pattern, with no rounding, so a row can go on computing from it.
Rational R(Bits x) { return Rational(x); }
// 2^e as an exact rational. It goes through a normal 80-bit value, so e must stay within the
// format's normal exponents, at most 16383; 2^16384 is therefore written below as Pow2(16383) *
// Whole(2).
Rational Pow2(int e) { return Rational(float80::Normal(false, e, float80::kIntegerBit)); }
// The smallest denormal, 2^-16445: the unit of the denormal grid.
Rational Unit() { return Rational(Bits{0x0000, 1}); }
// A whole number as n/1, so that the exact operators can take it beside the other rationals.
Rational Whole(long n) { return Rational::Fraction(n, 1); }

// (2^64 - 1) * 2^16320: all 64 significand bits set at the top finite exponent, 0x7FFE. Its last
// bit is worth 2^16320, so the first tie past the range lies 2^16319 above it.
constexpr Bits kLargest{0x7FFE, 0xFFFFFFFFFFFFFFFF};

// "0x1" followed by `zeros` hexadecimal zeros, and the like: the powers of two
// far outside any machine number, written out as text.
std::string HexDigits(const char* leading, std::size_t zeros) { return std::string(leading) + std::string(zeros, '0'); }

// Two separate ways to the same number are compared: the constructor that takes the bits apart,
// and the parser reading a fraction written as text. An error in the scale of either one shows up
// as a mismatch.
TEST(ExactTest, ValuesAreMadeExactlyFromTheirBits)
{
    const struct {
        const char* what;
        Bits bits;
        // A fraction in the form Rational::Parse reads, decimal or 0x hexadecimal. The power of
        // two comes from the exponent: the smallest normal is 2^-16382, and 0x4 with 4095 zeros is
        // 2^(2 + 4 * 4095) = 2^16382. A pseudo-denormal has exponent field 0 but is scaled like
        // exponent 1, hence the same denominator as the smallest denormal.
        std::string exact;
    } rows[] = {
        {"one", {0x3FFF, 0x8000000000000000}, "1"},
        {"minus three halves", {0xBFFF, 0xC000000000000000}, "-3/2"},
        {"2^63 + 1, every bit", {0x403E, 0x8000000000000001}, "0x8000000000000001"},
        {"minus zero is zero", {0x8000, 0}, "0"},
        {"the smallest denormal", {0x0000, 1}, "0x1/" + HexDigits("0x2", 4111)},
        {"a pseudo-denormal", {0x0000, 0x8000000000000001}, "0x8000000000000001/" + HexDigits("0x2", 4111)},
        {"the smallest normal", {0x0001, 0x8000000000000000}, "0x1/" + HexDigits("0x4", 4095)},
        {"the largest value", kLargest, HexDigits("0xFFFFFFFFFFFFFFFF", 4080)},
        {"minus a third, rounded", {0xBFFD, 0xAAAAAAAAAAAAAAAB}, "-0xAAAAAAAAAAAAAAAB/0x20000000000000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Rational(row.bits), Rational::Parse(row.exact)) << Rational(row.bits).ToString();
    }
    // What is no number is refused, as an operation on it would be.
    for (const Bits bits : {Bits{0x7FFF, 0xC000000000000000}, Bits{0x7FFF, 0x8000000000000000},
                            Bits{0xFFFF, 0x8000000000000000}, Bits{0x3FFF, 0x4000000000000000}, Bits{0x7FFF, 0}}) {
        // In order: a quiet NaN, plus and minus infinity, a normal exponent with the integer bit
        // clear, and the top exponent with a zero significand.
        SCOPED_TRACE(Shown(bits));
        // The braces matter: Rational(bits) standing as a statement would declare a new
        // default-constructed variable named bits, and nothing would be thrown.
        EXPECT_THROW(Rational{bits}, EInvalidOp);
    }
}

// What rounding a complex result must give: the bits of both parts, or a fault in place of them.
struct Expected {
    // Both default to +0, so a row that has just a modulus to state can leave the imaginary part
    // out.
    Bits real{}, imaginary{};
    // Set when either part is past the range, since the two are rounded together. In the sum of
    // the largest values the real part doubles and overflows while the imaginary part still fits,
    // and the whole sum is expected to throw.
    bool overflow = false;
};
// The zero bits here are placeholders; a check that finds the overflow flag does not compare them.
constexpr Expected kOverflow{{}, {}, true};

// One pair of operands with the rounded result of each of the four operations on it.
struct ArithmeticRow {
    const char* what;
    // Index 0 is the real part and index 1 the imaginary part.
    Bits a[2], b[2];
    Expected sum, difference, product, quotient;
};

// The first row by hand: a = 3 + j4 and b = 1 - j2 give 4 + j2, 2 + j6, 11 - j2 and (3 + j4)(1 +
// j2)/5 = -1 + j2. Zeros need care with their sign: a part that cancels exactly is +0, while a
// negative quotient too small for the format becomes -0. In the tie row, 1.5 * 2^-16381 over 2^64
// is 3/2 of the smallest denormal and goes to the even 2.
const ArithmeticRow kArithmetic[] = {
    {.what = "small whole numbers",
     .a = {{0x4000, 0xC000000000000000}, {0x4001, 0x8000000000000000}},
     .b = {{0x3FFF, 0x8000000000000000}, {0xC000, 0x8000000000000000}},
     .sum = {{0x4001, 0x8000000000000000}, {0x4000, 0x8000000000000000}},
     .difference = {{0x4000, 0x8000000000000000}, {0x4001, 0xC000000000000000}},
     .product = {{0x4002, 0xB000000000000000}, {0xC000, 0x8000000000000000}},
     .quotient = {{0xBFFF, 0x8000000000000000}, {0x4000, 0x8000000000000000}}},
    {.what = "thirds and sevenths",
     .a = {{0x3FFD, 0xAAAAAAAAAAAAAAAB}, {0xBFFC, 0x9249249249249249}},
     .b = {{0x4000, 0xD555555555555555}, {0x3FF5, 0x8637BD05AF6C69B6}},
     .sum = {{0x4000, 0xEAAAAAAAAAAAAAAA}, {0xBFFC, 0x913CB5183DC5B976}},
     .difference = {{0xC000, 0xC000000000000000}, {0xBFFC, 0x9355940C54836B1C}},
     .product = {{0x3FFF, 0x8E3DAEB066CE6461}, {0xBFFD, 0xF3A27FB4CD57CFAB}},
     .quotient = {{0x3FFB, 0xCCC5E47615D3D3D1}, {0xBFFA, 0xAFAB2DEFBB88AE35}}},
    {.what = "far apart exponents",
     .a = {{0x43F0, 0xF0E1D2C3B4A59687}, {0x3C10, 0x8000000000000001}},
     .b = {{0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0xC3F0, 0x8123456789ABCDEF}},
     .sum = {{0x43F0, 0xF0E1D2C3B4A59687}, {0xC3F0, 0x8123456789ABCDEF}},
     .difference = {{0x43F0, 0xF0E1D2C3B4A59687}, {0x43F0, 0x8123456789ABCDEF}},
     .product = {{0x43F1, 0xF0E1D2C3B4A59686}, {0xC7E1, 0xF305F6C571FC64A8}},
     .quotient = {{0x3C0F, 0xECA7FCDCD6B69FFA}, {0x3FFF, 0xEEC28317B0CCBA6D}}},
    {.what = "denormal and pseudo-denormal operands",
     .a = {{0x0000, 0x0000000000000001}, {0x0000, 0x8000000000000001}},
     .b = {{0x0001, 0x8000000000000000}, {0x8000, 0x00000000DEADBEEF}},
     .sum = {{0x0001, 0x8000000000000001}, {0x0000, 0x7FFFFFFF21524112}},
     .difference = {{0x8000, 0x7FFFFFFFFFFFFFFF}, {0x0001, 0x80000000DEADBEF0}},
     .product = {{0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
     .quotient = {{0xBFDF, 0xDEADBEEDFFFFFFFF}, {0x3FFE, 0xFFFFFFFFFFFFFFFF}}},
    {.what = "cancellation to exact zeros",
     .a = {{0xC00A, 0x9C40000000000000}, {0x8000, 0x0000000000000000}},
     .b = {{0xC00A, 0x9C40000000000000}, {0x8000, 0x0000000000000000}},
     .sum = {{0xC00B, 0x9C40000000000000}, {0x0000, 0x0000000000000000}},
     .difference = {{0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
     .product = {{0x4015, 0xBEBC200000000000}, {0x0000, 0x0000000000000000}},
     .quotient = {{0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}}},
    {.what = "conjugates",
     .a = {{0x3FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}},
     .b = {{0x3FFF, 0x8000000000000000}, {0xBFFF, 0x8000000000000000}},
     .sum = {{0x4000, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .difference = {{0x0000, 0x0000000000000000}, {0x4000, 0x8000000000000000}},
     .product = {{0x4000, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .quotient = {{0x0000, 0x0000000000000000}, {0x3FFF, 0x8000000000000000}}},
    {.what = "the largest values",
     .a = {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}},
     .b = {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x0000, 0x0000000000000000}},
     .sum = kOverflow,
     .difference = {{0x0000, 0x0000000000000000}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}},
     .product = kOverflow,
     .quotient = {{0x3FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}}},
    {.what = "quotient onto the denormal grid with a tie",
     .a = {{0x0002, 0xC000000000000000}, {0x0000, 0x0000000000000000}},
     .b = {{0x403F, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .sum = {{0x403F, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .difference = {{0xC03F, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .product = {{0x0042, 0xC000000000000000}, {0x0000, 0x0000000000000000}},
     .quotient = {{0x0000, 0x0000000000000002}, {0x0000, 0x0000000000000000}}},
    {.what = "huge over tiny",
     .a = {{0x7FFE, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .b = {{0x0000, 0x0000000000000003}, {0x0000, 0x0000000000000004}},
     .sum = {{0x7FFE, 0x8000000000000000}, {0x0000, 0x0000000000000004}},
     .difference = {{0x7FFE, 0x8000000000000000}, {0x8000, 0x0000000000000004}},
     .product = {{0x3FC2, 0xC000000000000000}, {0x3FC3, 0x8000000000000000}},
     .quotient = kOverflow},
    {.what = "tiny over huge",
     .a = {{0x0001, 0x8000000000000000}, {0x0001, 0xC000000000000000}},
     .b = {{0x7FFE, 0xC000000000000000}, {0xFFFE, 0x8000000000000000}},
     .sum = {{0x7FFE, 0xC000000000000000}, {0xFFFE, 0x8000000000000000}},
     .difference = {{0xFFFE, 0xC000000000000000}, {0x7FFE, 0x8000000000000000}},
     .product = {{0x4001, 0xC000000000000000}, {0x4000, 0xA000000000000000}},
     .quotient = {{0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}}},
    {.what = "a denormal over minus 2^16000, to minus zero",
     .a = {{0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000000}},
     .b = {{0xFE7F, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .sum = {{0xFE7F, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .difference = {{0x7E7F, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .product = {{0xBE42, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
     .quotient = {{0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}}},
};

void ExpectRounded(const char* operation, const Complex& exact, const Expected& expected)
{
    SCOPED_TRACE(operation);
    if (expected.overflow) {
        // The bits are not looked at after this, because a rounding that throws returns none.
        EXPECT_THROW(Rounded(exact), EOverflow);
        return;
    }
    const ComplexBits got = Rounded(exact);
    // The parts are checked separately, so a failure in one does not hide the other.
    EXPECT_EQ(Shown(got.real), Shown(expected.real));
    EXPECT_EQ(Shown(got.imaginary), Shown(expected.imaginary));
}

TEST(ExactTest, SumsDifferencesProductsAndQuotientsRoundOnce)
{
    for (const ArithmeticRow& row : kArithmetic) {
        SCOPED_TRACE(row.what);
        // The conversion to rationals loses nothing, so any rounding in the results below belongs
        // to ExpectRounded.
        const Complex a = Complex::FromBits(row.a[0], row.a[1]);
        const Complex b = Complex::FromBits(row.b[0], row.b[1]);
        ExpectRounded("sum", a + b, row.sum);
        ExpectRounded("difference", a - b, row.difference);
        ExpectRounded("product", a * b, row.product);
        // The squared modulus of a divisor may lie far outside the format. For the largest values
        // it is near 2^32768, yet the quotient is exactly 1 + j1, and exact steps reach it
        // although the product of the same operands overflows.
        ExpectRounded("quotient", a / b, row.quotient);
    }
}

TEST(ExactTest, ResultsAreExactBeforeTheRounding)
{
    // The operands of the "thirds and sevenths" row, so the fractions below are what that row's
    // product and quotient round from.
    const Complex a = Complex::FromBits({0x3FFD, 0xAAAAAAAAAAAAAAAB}, {0xBFFC, 0x9249249249249249});
    const Complex b = Complex::FromBits({0x4000, 0xD555555555555555}, {0x3FF5, 0x8637BD05AF6C69B6});
    // A product of binary fractions is again one, so the denominators are powers of two. The real
    // numerator takes more than 128 bits, over twice what a significand holds.
    EXPECT_EQ(a * b, Complex(Rational::Parse("0x471ED75833673230A547871DC2632743073/0x40000000000000000000000000000000000"),
                             Rational::Parse("-0xF3A27FB4CD57CFAB61B8DE544E4A61BDB7/0x20000000000000000000000000000000000")));
    // The denominator is odd, so this quotient has no finite binary expansion: no binary
    // precision, however large, would hold it exactly.
    EXPECT_EQ(a / b,
              Complex(Rational::Parse("0x11C6830D815F1702131FE555012E52A0FE340/0xB1C71D8B40B484A52F4A7CF929F1BEFDDB359"),
                      Rational::Parse("-0x79FDFD1968910BF8ED9D787452C26D9B2480/0xB1C71D8B40B484A52F4A7CF929F1BEFDDB359")));
    EXPECT_EQ(a.Conjugate(), Complex(a.real, -a.imaginary));
    EXPECT_EQ(a.Conjugate().Conjugate(), a);
    // This holds because the quotient was kept as a fraction; a quotient cut to any number of bits
    // could miss a.
    EXPECT_EQ(a / b * b, a);
    // The real part of a, near 1/3, has its last set bit at 2^-65, while a 64-bit sum near 3.67
    // ends at 2^-62. Rounding the sum would drop the low bits of a, and subtracting b could not
    // bring them back.
    EXPECT_EQ((a + b) - b, a);
}

TEST(ExactTest, DivisionByExactZeroIsTheCalculatorsFault)
{
    // Made from a minus zero on purpose: a rational has no signed zero, so the divisor must count
    // as zero all the same.
    const Complex zero = Complex::FromBits({0x8000, 0}, {0, 0});
    const Complex one = Complex::FromBits({0x3FFF, 0x8000000000000000}, {0, 0});
    // A nonzero number over zero and zero over zero raise different faults, for complex and for
    // real operands alike.
    EXPECT_THROW(one / zero, EZeroDivide);
    EXPECT_THROW(zero / zero, EInvalidOp);
    EXPECT_THROW(Whole(1) / Rational(), EZeroDivide);
    EXPECT_THROW(Rational() / Rational(), EInvalidOp);
    EXPECT_THROW(Rational::Fraction(2, 0), EZeroDivide);
    // Text that is well formed but has a zero denominator gives the division fault; text that is
    // not a number, as in the next line, gives the invalid operation.
    EXPECT_THROW(Rational::Parse("1/0"), EZeroDivide);
    EXPECT_THROW(Rational::Parse("1/x"), EInvalidOp);
    // A tiny divisor is no zero.
    const Complex tiny = Complex::FromBits({0, 1}, {0, 0});
    // 1 / tiny is 2^16445, beyond the format's largest value, so a rounding between the two steps
    // would overflow. Kept exact, it comes back to 1.
    EXPECT_EQ(Shown(Rounded(one / tiny * tiny).real), Shown({0x3FFF, 0x8000000000000000}));
}

// An exact number, the bits it rounds to and where it falls against the format's range.
struct RoundingRow {
    const char* what;
    // A function and not a value, so the table holds just pointers and the exact arithmetic runs
    // inside the test, not while static objects are initialised.
    Rational (*exact)();
    // For a number past the range this is the infinity of its sign, which RoundedInRange gives and
    // Rounded does not return.
    Bits bits;
    // TooSmall means a nonzero number that rounded to zero. An exact zero is Inside, and so is a
    // denormal result.
    Range range = Range::Inside;
};

// From 2^63 up to 2^64 neighbouring values are 1 apart, so a half is a tie there: 2^63 + 1/2 goes
// down to the even 2^63, and 2^63 + 3/2 up to the even 2^63 + 2. Adding or taking away 2^-200 must
// break the tie, which shows that no low part is lost. On the denormal grid the step is one unit,
// so 5/2 units go to 2 and 3/2 units also to 2.
const RoundingRow kRoundings[] = {
    // x + y = 2^64 and x - y = 1: x = 2^63 + 1/2, halfway between 2^63 and 2^63 + 1.
    {"the tie of x + y = 2^64, x - y = 1", [] { return (Pow2(64) + Whole(1)) / Whole(2); },
     {0x403E, 0x8000000000000000}},
    {"2^63 + 3/2, a tie up to even", [] { return Pow2(63) + Rational::Fraction(3, 2); }, {0x403E, 0x8000000000000002}},
    {"just over the tie", [] { return Pow2(63) + Rational::Fraction(1, 2) + Pow2(-200); }, {0x403E, 0x8000000000000001}},
    {"just under the tie", [] { return Pow2(63) + Rational::Fraction(1, 2) - Pow2(-200); }, {0x403E, 0x8000000000000000}},
    {"a third", [] { return Rational::Fraction(1, 3); }, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    {"minus a third", [] { return Rational::Fraction(-1, 3); }, {0xBFFD, 0xAAAAAAAAAAAAAAAB}},
    {"an exact zero from negative steps", [] { return R({0xC00A, 0x9C40000000000000}) - R({0xC00A, 0x9C40000000000000}); },
     {0x0000, 0}},
    {"half the smallest denormal, a tie down to zero", [] { return Unit() / Whole(2); }, {0x0000, 0}, Range::TooSmall},
    {"minus half of it, to minus zero", [] { return -Unit() / Whole(2); }, {0x8000, 0}, Range::TooSmall},
    {"a little over half of it", [] { return Unit() / Whole(2) + Unit() * Pow2(-300); }, {0x0000, 1}},
    {"3/2 units of the denormal grid, a tie up", [] { return Unit() * Rational::Fraction(3, 2); }, {0x0000, 2}},
    {"5/2 units, a tie down", [] { return Unit() * Rational::Fraction(5, 2); }, {0x0000, 2}},
    {"minus 5/2 units", [] { return Unit() * Rational::Fraction(-5, 2); }, {0x8000, 2}},
    {"67/2 units", [] { return Unit() * Rational::Fraction(67, 2); }, {0x0000, 0x22}},
    // 64 bits would round these onto the tie 65/2 first, and then to 32 both times.
    {"65/2 units and a little, in one rounding", [] { return Unit() * (Rational::Fraction(65, 2) + Pow2(-100)); },
     {0x0000, 0x21}},
    {"65/2 units less a little", [] { return Unit() * (Rational::Fraction(65, 2) - Pow2(-100)); }, {0x0000, 0x20}},
    {"up to the smallest normal from a tie", [] { return Unit() * (Pow2(63) - Rational::Fraction(1, 2)); },
     {0x0001, 0x8000000000000000}},
    {"just under that tie", [] { return Unit() * (Pow2(63) - Rational::Fraction(1, 2) - Pow2(-100)); },
     {0x0000, 0x7FFFFFFFFFFFFFFF}},
    {"the largest value", [] { return R(kLargest); }, kLargest},
    {"the largest value and a little under half an ulp", [] { return R(kLargest) + Pow2(16319) - Whole(1); },
     kLargest},
    {"the largest value and half an ulp, a tie past the range", [] { return R(kLargest) + Pow2(16319); },
     {0x7FFF, 0x8000000000000000}, Range::TooLarge},
    {"minus the largest value and an ulp", [] { return -(R(kLargest) + Pow2(16320)); },
     {0xFFFF, 0x8000000000000000}, Range::TooLarge},
    {"2^16384", [] { return Pow2(16383) * Whole(2); }, {0x7FFF, 0x8000000000000000}, Range::TooLarge},
};

TEST(ExactTest, RoundingIsOnceToNearestWithTiesToEvenOnTheDenormalGridToo)
{
    for (const RoundingRow& row : kRoundings) {
        SCOPED_TRACE(row.what);
        const Rational exact = row.exact();
        // RoundedInRange reports the range beside the bits and does not throw, so rows past the
        // range can be checked here too.
        const Rounding rounding = RoundedInRange(exact);
        EXPECT_EQ(Shown(rounding.bits), Shown(row.bits));
        EXPECT_EQ(rounding.range, row.range);
        // The two entry points part just at the top: Rounded throws for a number too large, but
        // gives a signed zero for one too small.
        if (row.range == Range::TooLarge) {
            EXPECT_THROW(Rounded(exact), EOverflow);
        } else {
            EXPECT_EQ(Shown(Rounded(exact)), Shown(row.bits));
        }
    }
}

TEST(ExactTest, ModulusAndArgumentAreCorrectlyRounded)
{
    const Bits kPi = float80::kPi;
    // Halving moves only the exponent, so the nearest values to half and a quarter of pi have the
    // significand of pi with exponents one and two lower.
    const Bits kHalfPi{0x3FFF, 0xC90FDAA22168C235};
    const Bits kQuarterPi{0x3FFE, 0xC90FDAA22168C235};
    const struct {
        const char* what;
        Rational (*real)();
        Rational (*imaginary)();
        Expected modulus;  // .real the modulus's bits, overflow past the range
        // In radians, above -pi and up to pi before rounding. An exact zero imaginary part has no
        // sign, so -2 gives pi, while one denormal below the axis gives an angle that rounds to
        // -pi. For 2^16000 + j1 the angle is about 2^-16000, still a normal value; for 1024 and
        // one denormal it is about 2^-16455, under half a unit, and becomes 0.
        Bits argument;
    } rows[] = {
        {"zero", [] { return Rational(); }, [] { return Rational(); }, {{0x0000, 0}}, {0x0000, 0}},
        {"3 + j4", [] { return Whole(3); }, [] { return Whole(4); }, {{0x4001, 0xA000000000000000}},
         {0x3FFE, 0xED63382B0DDA7B45}},
        {"1 + j1", [] { return Whole(1); }, [] { return Whole(1); }, {{0x3FFF, 0xB504F333F9DE6484}}, kQuarterPi},
        {"-3 + j4", [] { return Whole(-3); }, [] { return Whole(4); }, {{0x4001, 0xA000000000000000}},
         {0x4000, 0x8DB70C975DF22363}},
        {"-2, on the negative real axis", [] { return Whole(-2); }, [] { return Rational(); },
         {{0x4000, 0x8000000000000000}}, kPi},
        {"-1 - j(the smallest denormal), just below the axis", [] { return Whole(-1); }, [] { return -Unit(); },
         {{0x3FFF, 0x8000000000000000}}, float80::Negate(kPi)},
        {"-j2", [] { return Rational(); }, [] { return Whole(-2); }, {{0x4000, 0x8000000000000000}},
         float80::Negate(kHalfPi)},
        {"the smallest denormal twice", [] { return Unit(); }, [] { return Unit(); }, {{0x0000, 1}}, kQuarterPi},
        {"3 + j4 denormal units, exact", [] { return Unit() * Whole(3); }, [] { return Unit() * Whole(4); },
         {{0x0000, 5}}, {0x3FFE, 0xED63382B0DDA7B45}},
        {"2^16000 + j1", [] { return Pow2(16000); }, [] { return Whole(1); }, {{0x7E7F, 0x8000000000000000}},
         {0x017F, 0x8000000000000000}},
        {"1024 + j(the smallest denormal), an angle too small to show", [] { return Whole(1024); },
         [] { return Unit(); }, {{0x4009, 0x8000000000000000}}, {0x0000, 0}},
        {"the largest value twice", [] { return R(kLargest); }, [] { return R(kLargest); }, kOverflow, kQuarterPi},
        {"thirds and sevenths", [] { return R({0x3FFD, 0xAAAAAAAAAAAAAAAB}); },
         [] { return R({0xBFFC, 0x9249249249249249}); }, {{0x3FFD, 0xB9AE077790DE15DB}},
         {0xBFFD, 0xCF4DF9E906E386A9}},
        // An exact root that is a tie: 2^63 + 1/2 rounds to 2^63.
        {"2^63 + 1/2, a rational root on a tie", [] { return Pow2(63) + Rational::Fraction(1, 2); },
         [] { return Rational(); }, {{0x403E, 0x8000000000000000}}, {0x0000, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Complex z(row.real(), row.imaginary());
        if (row.modulus.overflow) {
            // Thrown for the final value: its parts fit the format, but the modulus is the largest
            // value times the square root of 2.
            EXPECT_THROW(Modulus(z), EOverflow);
        } else {
            EXPECT_EQ(Shown(Modulus(z)), Shown(row.modulus.real));
        }
        // Checked outside the branch, since the angle does not depend on the modulus fitting: the
        // largest value twice overflows there and still has the argument pi/4.
        EXPECT_EQ(Shown(Argument(z)), Shown(row.argument));
    }
}

// The core sets MPFR's exponent range for its own steps and puts back the
// caller's range and flags as they were, even where it ends in a fault.
TEST(ExactTest, MpfrStateIsLeftAsFound)
{
    // The helper narrows MPFR's exponent range to -100 to 100 and raises a flag before calling
    // this, so the results must come out right under that setting as well.
    test::ExpectMpfrStateKept([] {
        // |z| is the square root of 37/9, about 2.03, and the argument is the arctangent of 6,
        // about 1.41. Neither is rational, so both need a real rounding.
        const Complex z(Rational::Fraction(1, 3), Whole(2));
        EXPECT_EQ(Shown(Rounded(z.real)), Shown({0x3FFD, 0xAAAAAAAAAAAAAAAB}));
        EXPECT_EQ(Shown(Modulus(z)), Shown({0x4000, 0x81C3FE6769EBDCC5}));
        EXPECT_EQ(Shown(Argument(z)), Shown({0x3FFF, 0xB3EC431DE4CDE4C9}));
        // The fault is caught here, inside the callback, so the helper goes on to compare the
        // range and flags after it and then puts its own back.
        EXPECT_THROW(Rounded(R(kLargest) * Whole(2)), EOverflow);
    });
}

}  // namespace
}  // namespace phasorix::exact
