// The power from phasors: I* and S = U·I* at the format's edges (a huge, a
// denormal, a signed zero), P, Q, |S| and cos φ, a load's |I|²·Z, the
// balance (one that agrees, one that does not, a source that takes power,
// the tolerance), and i(t)'s amplitude and phase. References: exact
// rationals, and values worked out with Python's fractions to far more
// digits (square roots by whole-number roots, π by Machin's formula, the
// arctangent by its series, each bracketed and rounded only where both
// ends round alike).
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Failures.h"
#include "Power.h"

namespace phasorix {
namespace {

using test::ExtendedOf;
using test::I;

exact::Complex Z(std::int64_t real, std::int64_t imaginary)
{
    return PhasorOf(I(real), I(imaginary));
}

exact::Complex Value(const char* real, const char* imaginary)
{
    return {exact::Rational::Parse(real), exact::Rational::Parse(imaginary)};
}

TEST(Power, ConjugateAndProductAtTheEdges)
{
    const Extended largest = ExtendedOf(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    const Extended smallest = ExtendedOf(0, 1);
    // The conjugate flips the imaginary part's sign, a zero's too: I* of
    // 3 − j0 is 3 + j0, written +0 once rounded.
    EXPECT_EQ(PhasorOf(I(3), -Extended()).Conjugate(), Z(3, 0));
    EXPECT_BITS(Extended(), RoundedOf(PhasorOf(I(3), -Extended()).Conjugate()).imaginary);
    EXPECT_BITS(I(-4), RoundedOf(Z(3, 4).Conjugate()).imaginary);
    // S = U·I*, exactly: 220·(3 + j4) for I = 3 − j4
    EXPECT_EQ(ComplexPower(Z(220, 0), Z(3, -4)), Z(660, 880));
    EXPECT_EQ(ComplexPower(Z(10, 20), Z(3, 4)), Z(110, 20));  // (10 + j20)(3 − j4)
    // A huge voltage by a current below one stays in range; by two it leaves it
    const PowerParts half = PartsOf(ComplexPower(PhasorOf(largest, Extended()), PhasorOf(test::Q(1, 2), Extended())));
    EXPECT_BITS(ExtendedOf(0x7FFD, 0xFFFFFFFFFFFFFFFF), half.active);
    EXPECT_THROW(PartsOf(ComplexPower(PhasorOf(largest, Extended()), Z(2, 0))), EOverflow);
    // The huge parts cancel exactly: (M + jM)(M − jM)* = (M + jM)² has no real part
    const exact::Complex square = ComplexPower(PhasorOf(largest, largest), PhasorOf(largest, -largest));
    EXPECT_TRUE(square.real.IsZero());
    EXPECT_THROW(PartsOf(square), EOverflow);
    // A denormal times 1/2 is the tie 2^-16446, which rounds to the even 0;
    // times 3/4 it rounds up to the smallest denormal, in one rounding.
    EXPECT_BITS(Extended(), PartsOf(ComplexPower(PhasorOf(smallest, Extended()), PhasorOf(test::Q(1, 2), Extended()))).active);
    EXPECT_BITS(smallest, PartsOf(ComplexPower(PhasorOf(smallest, Extended()), PhasorOf(test::Q(3, 4), Extended()))).active);
}

TEST(Power, PartsCorrectlyRounded)
{
    const struct {
        const char* name;
        exact::Complex s;
        Extended p, q, apparent;
        std::optional<Extended> cosine;
    } rows[] = {
        {"660 + j880", Z(660, 880), I(660), I(880), I(1100), ExtendedOf(0x3FFE, 0x999999999999999A)},  // 3/5
        {"100 + j100", Z(100, 100), I(100), I(100), ExtendedOf(0x4006, 0x8D6BDE009B35BE87), ExtendedOf(0x3FFE, 0xB504F333F9DE6484)},
        {"1 − j2, capacitive", Z(1, -2), I(1), I(-2), ExtendedOf(0x4000, 0x8F1BBCDCBFA53E0B), ExtendedOf(0x3FFD, 0xE4F92E2DFF6EC9AB)},
        // Dividing P by the rounded |S| would give …147: cos φ is rounded once
        {"1 + j4", Z(1, 4), I(1), I(4), ExtendedOf(0x4001, 0x83F07B357F6837AD), ExtendedOf(0x3FFC, 0xF85B42469578E146)},
        {"−300 + j400, a source taking power", Z(-300, 400), I(-300), I(400), I(500), ExtendedOf(0xBFFE, 0x999999999999999A)},
        {"purely active", Z(-5, 0), I(-5), I(0), I(5), I(-1)},
        {"purely reactive", Z(0, 7), I(0), I(7), I(7), I(0)},
        {"nothing: φ has no value", Z(0, 0), I(0), I(0), I(0), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PowerParts parts = PartsOf(row.s);
        EXPECT_BITS(row.p, parts.active);
        EXPECT_BITS(row.q, parts.reactive);
        EXPECT_BITS(row.apparent, parts.apparent);
        ASSERT_EQ(parts.powerFactor.has_value(), row.cosine.has_value());
        if (row.cosine) {
            EXPECT_BITS(*row.cosine, *parts.powerFactor);
        }
    }
}

TEST(Power, LoadIsTheSquaredModulusTimesZ)
{
    // |2 + j1|²·(10 + j5) = 5·(10 + j5), not (2 + j1)²·(10 + j5) = 10 + j55
    EXPECT_EQ(LoadPower(Z(2, 1), Z(10, 5)), Z(50, 25));
    EXPECT_EQ(LoadPower(PhasorOf(test::Q(1, 2), Extended()), Z(3, -4)), Value("3/4", "-1"));
}

TEST(Power, Balance)
{
    const Extended one = I(1);
    // Agrees: E = 100 with I = 3 − j4 against Z = 12 + j16 carrying it
    const Balance agrees = BalanceOf({ComplexPower(Z(100, 0), Z(3, -4))}, {LoadPower(Z(3, -4), Z(12, 16))}, one);
    EXPECT_EQ(agrees.sources, Z(300, 400));
    EXPECT_EQ(agrees.loads, Z(300, 400));
    EXPECT_TRUE(agrees.difference.IsZero());
    EXPECT_BITS(Extended(), Extended::FromBits(agrees.activePercent->bits));
    EXPECT_TRUE(agrees.withinTolerance);

    // Does not: the load's reactance 17 gives Q = 425, δQ = −25/400 = −6,25 %
    const Balance off = BalanceOf({ComplexPower(Z(100, 0), Z(3, -4))}, {LoadPower(Z(3, -4), Z(12, 17))}, one);
    EXPECT_EQ(off.difference, Z(0, -25));
    EXPECT_BITS(ExtendedOf(0xC001, 0xC800000000000000), Extended::FromBits(off.reactivePercent->bits));
    EXPECT_FALSE(off.withinTolerance);
    // The tolerance is compared exactly: 6,25 % is within 6,25 and not within
    // the extended real just below it.
    EXPECT_TRUE(BalanceOf({ComplexPower(Z(100, 0), Z(3, -4))}, {LoadPower(Z(3, -4), Z(12, 17))},
                          ExtendedOf(0x4001, 0xC800000000000000))
                    .withinTolerance);
    EXPECT_FALSE(BalanceOf({ComplexPower(Z(100, 0), Z(3, -4))}, {LoadPower(Z(3, -4), Z(12, 17))},
                           ExtendedOf(0x4001, 0xC7FFFFFFFFFFFFFF))
                     .withinTolerance);

    // A source that takes power (its current against its EMF: S = −E·I*),
    // and a per cent that is a fraction: (3 − 2)/3 of P, rounded once
    const Balance charging = BalanceOf({ComplexPower(Z(5, 0), Z(1, 0)), -ComplexPower(Z(2, 0), Z(1, 0))},
                                       {Z(2, 0)}, one);
    EXPECT_EQ(charging.sources, Z(3, 0));
    EXPECT_BITS(ExtendedOf(0x4004, 0x8555555555555555), Extended::FromBits(charging.activePercent->bits));  // 100/3
    EXPECT_FALSE(charging.reactivePercent.has_value());  // no Q from the sources
    EXPECT_FALSE(charging.withinTolerance);
    // With no Q on either side, Q is in balance; a Q only in the loads is not
    EXPECT_TRUE(BalanceOf({Z(3, 0)}, {Z(3, 0)}, one).withinTolerance);
    EXPECT_FALSE(BalanceOf({Z(3, 0)}, {Z(3, 1)}, one).withinTolerance);

    // A per cent that leaves the format is said to, never a fault
    const Extended largest = ExtendedOf(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    const Balance wild = BalanceOf({PhasorOf(ExtendedOf(0, 1), Extended())}, {PhasorOf(largest, Extended())}, one);
    EXPECT_EQ(int(wild.activePercent->range), int(exact::Range::TooLarge));
}

TEST(Power, InstantaneousValue)
{
    // I_m = I·√2 from an RMS phasor, |I| from an amplitude
    EXPECT_BITS(ExtendedOf(0x4001, 0xE2463000F855FDA5), Amplitude(Z(3, 4), true));  // 5√2
    EXPECT_BITS(I(5), Amplitude(Z(3, 4), false));
    EXPECT_BITS(ExtendedOf(0x3FFE, 0xB504F333F9DE6484), Amplitude(PhasorOf(ExtendedOf(0x3FFE, 0x8000000000000000), Extended()), true));
    EXPECT_THROW(Amplitude(PhasorOf(ExtendedOf(0x7FFE, 0xFFFFFFFFFFFFFFFF), Extended()), true), EOverflow);
    // ψ in degrees, in (−180, 180]
    const struct {
        exact::Complex phasor;
        Extended degrees;
    } rows[] = {
        {Z(3, 4), ExtendedOf(0x4004, 0xD485398D30EE1E7F)},   // 53,130102…
        {Z(4, 3), ExtendedOf(0x4004, 0x937AC672CF11E181)},   // 36,869897…
        {Z(4, -3), ExtendedOf(0xC004, 0x937AC672CF11E181)},
        {PhasorOf(I(1), ExtendedOf(0x3F9B, 0x8000000000000000)), ExtendedOf(0x3FA0, 0xE52EE0D31E0FBDC3)},  // 1 + j2^-100
        {Z(1, 1), I(45)},
        {Z(-1, -1), I(-135)},
        {Z(-1, 1), I(135)},
        {Z(0, -2), I(-90)},
        {Z(-7, 0), I(180)},  // never −180
        {PhasorOf(I(-7), -Extended()), I(180)},
        {Z(0, 0), I(0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.phasor.real.ToString() + " " + row.phasor.imaginary.ToString());
        EXPECT_BITS(row.degrees, InitialPhase(row.phasor, true));
    }
    // In radians: the argument, π for a negative real
    EXPECT_BITS(kPi, InitialPhase(Z(-7, 0), false));
}

TEST(Power, BackFromTheAmplitude)
{
    EXPECT_BITS(ExtendedOf(0x4001, 0xE2463000F855FDA5), RmsOf(I(10)));  // 10/√2 = 5√2
    EXPECT_BITS(ExtendedOf(0x3FFE, 0xB504F333F9DE6484), RmsOf(I(1)));
    EXPECT_BITS(Extended(), RmsOf(Extended()));
    EXPECT_BITS(ExtendedOf(0x7FFE, 0xB504F333F9DE6484), RmsOf(ExtendedOf(0x7FFE, 0xFFFFFFFFFFFFFFFF)));
}

TEST(Power, PowerFactorCorrection)
{
    const Extended p = I(1000), u = I(220), f = I(50);
    const Extended cos07 = ExtendedOf(0x3FFE, 0xB333333333333333);   // 0,7 as read
    const Extended cos095 = ExtendedOf(0x3FFE, 0xF333333333333333);  // 0,95 as read
    const struct {
        const char* name;
        Extended cosine2;
        Extended q, c;
    } rows[] = {
        {"0,7 to 0,95", cos095, ExtendedOf(0x4008, 0xACE146F5B4728623), ExtendedOf(0x3FF0, 0xBEC08B5A971A9DE9)},
        {"0,7 to 1", I(1), ExtendedOf(0x4008, 0xFF0D0F56CB01F420), ExtendedOf(0x3FF1, 0x8CB57DC16210BC40)},
        // The next cosine up: tg φ1 − tg φ2 is 2^-63 of either, which a
        // difference of the two rounded tangents would lose whole.
        {"to the next cosine", ExtendedOf(0x3FFE, 0xB333333333333334), ExtendedOf(0x3FCA, 0xB29B6E6AAC47A480),
         ExtendedOf(0x3FB2, 0xC5124490A3295DB3)},
        {"no change", cos07, Extended(), Extended()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Correction correction = PowerFactorCorrection(p, cos07, row.cosine2, u, f);
        EXPECT_BITS(row.q, correction.reactivePower);
        EXPECT_BITS(row.c, correction.capacitance);
    }
    // Worse after than before: negative, no capacitor
    EXPECT_BITS(-ExtendedOf(0x4008, 0xACE146F5B4728623), PowerFactorCorrection(p, cos095, cos07, u, f).reactivePower);
    EXPECT_THROW(PowerFactorCorrection(p, Extended(), cos095, u, f), EInvalidOp);
    EXPECT_THROW(PowerFactorCorrection(p, cos07, test::Q(11, 10), u, f), EInvalidOp);
    EXPECT_THROW(PowerFactorCorrection(p, cos07, cos095, u, Extended()), EZeroDivide);
    EXPECT_THROW(PowerFactorCorrection(p, cos07, cos095, Extended(), f), EZeroDivide);
    EXPECT_THROW(PowerFactorCorrection(ExtendedOf(0x7FFE, 0xFFFFFFFFFFFFFFFF), ExtendedOf(0, 1), I(1), u, f), EOverflow);
}

}  // namespace
}  // namespace phasorix
