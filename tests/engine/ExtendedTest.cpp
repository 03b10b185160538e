#include <gtest/gtest.h>

#include <cfenv>

#include "EngineTest.h"
#include "Extended.h"
#include "Failures.h"
#include "Float80.h"

namespace {

using namespace phasorix;
using namespace phasorix::test;

// Values beyond what whole numbers and fractions reach, as their bits.
const Extended k1e2500 = ExtendedOf(0x606F, 0xE2025615DBEA8DE3);
const Extended k1e4932 = ExtendedOf(0x7FFE, 0xD72CB2A95C7EF6CD);
const Extended k1em4940 = ExtendedOf(0x0000, 0x0000000663278E62);  // a denormal
const Extended kLargest = ExtendedOf(0x7FFE, 0xFFFFFFFFFFFFFFFF);

class ExtendedArithmetic : public ::testing::Test {
protected:
    void SetUp() override { EstablishFloatEnvironment(); }

    // After a fault nothing is left pending, and the unit is back in the
    // state the program computes in. Where there is a unit, the fault put the
    // whole default environment back: no flag at all is left up.
    static void ExpectCleanState()
    {
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
        const float_state::State state = float_state::Read();
        EXPECT_TRUE(float_state::IsEstablished(state)) << float_state::Describe(state);
        if constexpr (float_state::kHasUnit) {
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
        }
    }
};

#if !PHASORIX_PORTABLE_ARITHMETIC
// The x87 as the program finds it: control word, status word, tag word.
using X87State = float_state::X87Environment;
X87State ReadX87() { return float_state::ReadX87Environment(); }

// A process does not start in the environment the program computes in: Linux
// starts the x87 at 0x037F, a MinGW-w64 program on Windows at whatever its C
// runtime left, the MSVC runtime at 53-bit precision (0x027F). The set-up the
// program runs at start leaves our control word, no status flag and an empty
// register stack, whatever it found.
TEST(FloatEnvironment, EstablishedWhateverTheProcessStartedWith)
{
    for (const std::uint16_t start : {0x037F, 0x027F, 0x0C7F, 0x1332}) {
        SCOPED_TRACE(start);
        float_state::LoadControlWord(start);
        if (start & 0x01) {
            // 0 / 0 where it is silent: the invalid flag stays up.
            asm volatile("fldz\n\tfldz\n\tfdivrp\n\tfstp %%st(0)" : : : "st", "st(1)");
            ASSERT_NE(ReadX87().status & 0x01, 0);
        }
        EstablishFloatEnvironment();
        const X87State state = ReadX87();
        EXPECT_EQ(state.control, float_state::kControlWord);
        EXPECT_EQ(state.status & 0x00FF, 0) << "flags, stack fault or error summary pending";
        EXPECT_EQ(state.tags, 0xFFFF) << "registers left on the stack";
    }
}
#endif

TEST_F(ExtendedArithmetic, EveryPatternOfEightyBitsIsHeldAsItIs)
{
    const float80::Bits patterns[] = {
        {0x0000, 0},                   {0x8000, 0},                  {0x3FFF, 0x8000000000000000},
        {0x0000, 1},                   {0x0000, 0x8000000000000000},  // pseudo-denormal
        {0x3FFF, 0x4000000000000000},  // unnormal
        {0x7FFF, 0},                   // pseudo-infinity
        {0xFFFF, 0xC000000000000000},  {0x7FFF, 0x8000000000000001}, {0xFFFF, 0xFFFFFFFFFFFFFFFF},
    };
    for (const auto& p : patterns) {
        const Extended x = Extended::FromBits(p);
        EXPECT_EQ(x.SignAndExponent(), p.signAndExponent);
        EXPECT_EQ(x.Significand(), p.significand);
        // Negation changes the sign bit alone, whatever the pattern.
        EXPECT_EQ((-x).SignAndExponent(), p.signAndExponent ^ float80::kSignBit);
        EXPECT_EQ((-x).Significand(), p.significand);
    }
    EXPECT_BITS(ExtendedOf(0, 0), Extended());
}

TEST_F(ExtendedArithmetic, ClassesOfPatterns)
{
    const struct {
        const char* name;
        Extended value;
        bool nan, infinite, zero;
    } rows[] = {
        {"+0", ExtendedOf(0x0000, 0), false, false, true},
        {"-0", ExtendedOf(0x8000, 0), false, false, true},
        {"denormal", ExtendedOf(0x0000, 1), false, false, false},
        {"pseudo-denormal", ExtendedOf(0x8000, 0x8000000000000000), false, false, false},
        {"one", I(1), false, false, false},
        {"largest", kLargest, false, false, false},
        {"infinity", ExtendedOf(0x7FFF, 0x8000000000000000), false, true, false},
        {"minus infinity", ExtendedOf(0xFFFF, 0x8000000000000000), false, true, false},
        {"quiet NaN", ExtendedOf(0xFFFF, 0xC000000000000000), true, false, false},
        {"signalling NaN", ExtendedOf(0x7FFF, 0x8000000000000001), true, false, false},
        {"pseudo-infinity", ExtendedOf(0x7FFF, 0), true, false, false},
        {"pseudo-NaN", ExtendedOf(0x7FFF, 0x4000000000000000), true, false, false},
        {"unnormal", ExtendedOf(0x3FFF, 0x4000000000000000), true, false, false},
        {"unnormal with no bits", ExtendedOf(0x0001, 0), true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.IsNaN(), row.nan);
        EXPECT_EQ(row.value.IsInfinite(), row.infinite);
        EXPECT_EQ(row.value.IsZero(), row.zero);
    }
}

TEST_F(ExtendedArithmetic, WholeNumbersAreExact)
{
    EXPECT_BITS(ExtendedOf(0x3FFF, 0x8000000000000000), I(1));
    EXPECT_BITS(ExtendedOf(0xC006, 0xB400000000000000), I(-180));
    EXPECT_BITS(ExtendedOf(0x403E, 0xFFFFFFFFFFFFFFFF), Extended::FromWhole(~std::uint64_t{0}));
    EXPECT_BITS(ExtendedOf(0xC03E, 0x8000000000000000), I(INT64_MIN));
    EXPECT_BITS(ExtendedOf(0x0000, 0), I(0));
}

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
TEST_F(ExtendedArithmetic, LongDoubleConvertsExactlyBothWays)
{
    EXPECT_BITS(ExtendedOf(0x4000, 0xC90FDAA22168C235), Extended::FromLongDouble(0xC90FDAA22168C235p-62L));
    EXPECT_BITS(ExtendedOf(0x8000, 0), Extended::FromLongDouble(-0.0L));
    EXPECT_BITS(ExtendedOf(0x0000, 1), Extended::FromLongDouble(0x1p-16445L));
    EXPECT_EQ(Q(2, 3).ToLongDouble(), 2.0L / 3);
    EXPECT_EQ(ExtendedOf(0x7FFF, 0x8000000000000000).ToLongDouble(), __builtin_infl());
}
#endif

#if !PHASORIX_PORTABLE_ARITHMETIC
TEST_F(ExtendedArithmetic, EnvironmentIsFullPrecisionRoundToNearest)
{
    EXPECT_EQ(float_state::CurrentControlWord() & 0x0F00, 0x0300);  // 64-bit precision, to nearest
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // 1 + 2^-63 is representable only at full 64-bit precision.
    volatile long double one = 1;
    EXPECT_NE(one + 0x1p-63L, 1.0L);
}
#endif

TEST_F(ExtendedArithmetic, PiIsTheNearestExtendedReal)
{
    EXPECT_EQ(kPi.Significand(), 0xC90FDAA22168C235u);
    EXPECT_EQ(kPi.SignAndExponent(), 0x3FFF + 1);
    EXPECT_BITS(kPi, Atan2(I(0), I(-1)));
}

TEST_F(ExtendedArithmetic, FaultsAreRaisedBeforeAnyResultAndLeaveAClearUnit)
{
    EXPECT_THROW(Div(I(5), I(0)), EZeroDivide);
    ExpectCleanState();
    EXPECT_THROW(Div(I(5), -I(0)), EZeroDivide);
    EXPECT_THROW(Div(I(0), I(0)), EInvalidOp);
    EXPECT_THROW(Div(-I(0), I(0)), EInvalidOp);
    ExpectCleanState();
    EXPECT_THROW(Mul(k1e2500, k1e2500), EOverflow);
    ExpectCleanState();
    EXPECT_THROW(Add(k1e4932, k1e4932), EOverflow);
    EXPECT_THROW(Sub(-k1e4932, k1e4932), EOverflow);
    EXPECT_THROW(Div(I(1), k1em4940), EOverflow);
    ExpectCleanState();
    EXPECT_THROW(Sqrt(I(-1)), EInvalidOp);
    ExpectCleanState();
    // Rounding up past the largest finite value is an overflow too.
    EXPECT_THROW(Add(kLargest, Pow2(float80::kMaxExponent - 64)), EOverflow);
    EXPECT_BITS(kLargest, Add(kLargest, Pow2(float80::kMaxExponent - 65)));
}

TEST_F(ExtendedArithmetic, OperandsThatAreNotNumbersAreInvalid)
{
    const Extended unnormal = ExtendedOf(0x3FFF, 0x4000000000000000);
    const Extended nan = ExtendedOf(0xFFFF, 0xC000000000000000);
    EXPECT_THROW(Add(unnormal, I(1)), EInvalidOp);
    EXPECT_THROW(Mul(nan, I(1)), EInvalidOp);
    EXPECT_THROW(Div(nan, I(0)), EInvalidOp);
    EXPECT_THROW(Sqrt(unnormal), EInvalidOp);
    ExpectCleanState();
}

TEST_F(ExtendedArithmetic, FaultsShareTheirBaseClassesAndMessages)
{
    try {
        Div(I(1), I(0));
        FAIL() << "no fault";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), "Floating point division by zero");
        EXPECT_NE(dynamic_cast<const EExternal*>(&e), nullptr);
    }
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
    EXPECT_EQ(EUnderflow().Message(), "Floating point underflow");
    EXPECT_EQ(EAbort().Message(), "");
    const Exception& e = EConvertError("1 000");
    EXPECT_EQ(e.Message(), "'1 000' is not a valid floating point value");
}

TEST_F(ExtendedArithmetic, UnderflowAndDenormalsAreSilent)
{
    EXPECT_BITS(I(0), Div(Pow2(-13000), Pow2(4000)));
    EXPECT_BITS(ExtendedOf(0, 0x0000200000000000), Mul(Pow2(-8200), Pow2(-8200)));  // 2^-16400, a denormal
    EXPECT_BITS(ExtendedOf(0x8000, 0), Mul(-Pow2(-13000), Pow2(-13000)));
    EXPECT_BITS(ExtendedOf(0, 0x0000000CC64F1CC4), Mul(k1em4940, I(2)));
    // A pseudo-denormal operand counts at its value, and the result is normal.
    EXPECT_BITS(Pow2(-16381), Mul(ExtendedOf(0, 0x8000000000000000), I(2)));
    // Underflow and inexact results may leave their own flags; never a fault's.
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

TEST_F(ExtendedArithmetic, Atan2KeepsTheSignsOfZeros)
{
    const Extended zero = I(0);
    EXPECT_BITS(zero, Atan2(zero, zero));
    EXPECT_BITS(kPi, Atan2(zero, -zero));
    EXPECT_BITS(-zero, Atan2(-zero, zero));
    EXPECT_BITS(-kPi, Atan2(-zero, -zero));
    EXPECT_BITS(kPi, Atan2(zero, I(-1)));
    EXPECT_BITS(-kPi, Atan2(-zero, I(-1)));
    // pi / 2 by the sign of y, whatever the sign of the zero x.
    const Extended halfPi = ExtendedOf(0x3FFF, 0xC90FDAA22168C235);
    EXPECT_BITS(halfPi, Atan2(I(3), zero));
    EXPECT_BITS(halfPi, Atan2(I(1), -zero));
    EXPECT_BITS(-halfPi, Atan2(I(-3), -zero));
}

TEST_F(ExtendedArithmetic, SineAndCosineOfUnreducibleArgumentsAreZero)
{
    EXPECT_BITS(I(0), Sin(Pow2(63)));
    EXPECT_BITS(I(0), Cos(-Pow2(63)));
    EXPECT_BITS(I(0), Cos(k1e4932));
    EXPECT_FALSE(Sin(Pow2(62)).IsZero());
    EXPECT_BITS(I(1), Cos(I(0)));
    EXPECT_BITS(-I(0), Sin(-I(0)));
    // cos(pi/2) leaves the tiny remainder of the rounded pi, which lies above
    // the true one: about -2.7e-20.
    const Extended remainder = Cos(ExtendedOf(0x3FFF, 0xC90FDAA22168C235));
    EXPECT_FALSE(remainder.IsZero());
    EXPECT_TRUE(remainder.SignBit());
    EXPECT_EQ(static_cast<int>(float80::ExponentField(remainder.ToBits())) - float80::kBias, -66);
}

}  // namespace
