/*
 * Runs the extended-precision operations at the edges of their range and compares results,
 * exceptions and the state left in the x87 unit. Each test starts from the established
 * floating-point environment, which the fixture puts in. A fault has to arrive as an exception,
 * with flags and control word clean again, while underflow passes silently. Signs of zero are read
 * through signbit, since +0 and -0 compare equal.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>

#include "Extended.h"
#include "Failures.h"

namespace {

using namespace phasorix;

class ExtendedArithmetic : public ::testing::Test {
protected:
    // The control word outlives a test, so it is set again before each one.
    void SetUp() override { EstablishFloatEnvironment(); }

    // After a fault the unit must be back to its clean state.
    static void ExpectCleanState()
    {
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
        EXPECT_EQ(CurrentControlWord(), kControlWord);
    }
};

TEST_F(ExtendedArithmetic, EnvironmentIsFullPrecisionRoundToNearest)
{
    EXPECT_EQ(CurrentControlWord() & 0x0F00, 0x0300);  // 64-bit precision, to nearest
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // 1 + 2^-63 is representable only at full 64-bit precision.
    volatile long double one = 1;
    // The volatile operand keeps the addition at run time, under the current control word; with
    // 53-bit precision the sum would round to 1.
    EXPECT_NE(one + 0x1p-63L, 1.0L);
}

TEST_F(ExtendedArithmetic, PiIsTheNearestExtendedReal)
{
    unsigned char bytes[sizeof(long double)] = {};
    // Only ten bytes of a long double hold its value here; the rest is padding.
    std::memcpy(bytes, &kPi, 10);
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, 8);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes + 8, 2);
    EXPECT_EQ(mantissa, 0xC90FDAA22168C235ull);
    // Pi lies between 2 and 4, so its exponent is 1 above the bias 0x3FFF, with the sign bit
    // clear.
    EXPECT_EQ(signAndExponent, 0x3FFF + 1);
    EXPECT_EQ(kPi, std::atan2(0.0L, -1.0L));
}

TEST_F(ExtendedArithmetic, FaultsAreRaisedBeforeAnyResultAndLeaveAClearUnit)
{
    EXPECT_THROW(Div(5, 0), EZeroDivide);
    ExpectCleanState();
    EXPECT_THROW(Div(5, -0.0L), EZeroDivide);
    EXPECT_THROW(Div(0, 0), EInvalidOp);
    EXPECT_THROW(Div(-0.0L, 0), EInvalidOp);
    ExpectCleanState();
    EXPECT_THROW(Mul(1e2500L, 1e2500L), EOverflow);
    ExpectCleanState();
    EXPECT_THROW(Add(1e4932L, 1e4932L), EOverflow);
    EXPECT_THROW(Sub(-1e4932L, 1e4932L), EOverflow);
    // The divisor is subnormal but not zero, so the quotient 1E4940 overflows instead of counting
    // as a division by zero.
    EXPECT_THROW(Div(1, 1e-4940L), EOverflow);
    ExpectCleanState();
    EXPECT_THROW(Sqrt(-1), EInvalidOp);
    ExpectCleanState();
}

TEST_F(ExtendedArithmetic, FaultsShareTheirBaseClassesAndMessages)
{
    try {
        Div(1, 0);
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
    // The quotient 1E-5000 lies below the smallest subnormal, about 3.6E-4951, and becomes zero
    // without an exception.
    EXPECT_EQ(Div(1e-4000L, 1e1000L), 0);
    EXPECT_GT(Mul(1e-2470L, 1e-2470L), 0);  // a subnormal result
    EXPECT_TRUE(std::signbit(Mul(-1e-4000L, 1e-4000L)));
    EXPECT_EQ(Mul(1e-4940L, 2), 2e-4940L);
}

TEST_F(ExtendedArithmetic, Atan2KeepsTheSignsOfZeros)
{
    EXPECT_EQ(Atan2(0.0L, 0.0L), 0);
    EXPECT_FALSE(std::signbit(Atan2(0.0L, 0.0L)));
    EXPECT_EQ(Atan2(0.0L, -0.0L), kPi);
    EXPECT_TRUE(std::signbit(Atan2(-0.0L, 0.0L)));
    EXPECT_EQ(Atan2(-0.0L, 0.0L), 0);
    EXPECT_EQ(Atan2(-0.0L, -0.0L), -kPi);
    EXPECT_EQ(Atan2(0.0L, -1), kPi);
    EXPECT_EQ(Atan2(-0.0L, -1), -kPi);
    EXPECT_EQ(Atan2(3, 0.0L), Atan2(1, -0.0L));
    EXPECT_GT(Atan2(3, 0.0L), 1.57L);
    EXPECT_LT(Atan2(-3, -0.0L), -1.57L);
}

TEST_F(ExtendedArithmetic, SineAndCosineOfUnreducibleArgumentsAreZero)
{
    // From magnitude 2^63 on, both functions give 0, even the cosine; 2^62 is still computed.
    EXPECT_EQ(Sin(0x1p63L), 0);
    EXPECT_EQ(Cos(-0x1p63L), 0);
    EXPECT_EQ(Cos(1e4000L), 0);
    EXPECT_NE(Sin(0x1p62L), 0);
    EXPECT_EQ(Cos(0), 1);
    EXPECT_TRUE(std::signbit(Sin(-0.0L)));
    // cos(pi/2) leaves the tiny remainder of the rounded pi.
    EXPECT_LT(std::fabs(Cos(kPi / 2)), 1e-18L);
}

}  // namespace
