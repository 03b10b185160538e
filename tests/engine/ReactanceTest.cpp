// ω, X_L, X_C and f0 against values worked out with rational arithmetic to
// far more digits than the format holds (π bracketed to 2^-2200 by Machin's
// formula, the square root by whole-number roots, each result rounded only
// where both ends of the bracket round alike): everyday values, the cases
// closest to a rounding boundary that continued fractions of 4/π find,
// denormal results, the overflow edge, and the faults.
#include <gtest/gtest.h>

#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include <functional>

#include "EngineTest.h"
#include "Failures.h"
#include "NumberText.h"
#include "Reactance.h"

namespace phasorix {
namespace {

using test::ExtendedOf;
using test::I;

Extended Bits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return ExtendedOf(signAndExponent, significand);
}

// 2^e anywhere in the format, denormals included.
Extended TwoTo(int e)
{
    if (e >= float80::kMinExponent) return test::Pow2(e);
    return ExtendedOf(0, std::uint64_t{1} << (e + float80::kDenormalScale));
}

const Extended k50 = test::I(50);
const Extended kTwoTenths = Bits(0x3FFC, 0xCCCCCCCCCCCCCCCD);       // 0,2 as read
const Extended kFiftyMicro = Bits(0x3FF0, 0xD1B71758E219652C);      // 50E-6
const Extended kPoint47Micro = Bits(0x3FE9, 0xFC544EE1BA6FA804);    // 0,47E-6
const Extended kThirtyOneMilli = Bits(0x3FFA, 0x8240B780346DC5D6);  // 31,8E-3

struct Row {
    const char* name;
    std::function<Extended()> compute;
    Extended expected;
};

TEST(Reactance, ExactValuesRoundedOnce)
{
    const Row rows[] = {
        // The learner's tasks
        {"ω at 50 Hz", [] { return Omega(k50); }, Bits(0x4007, 0x9D1462CEAA19D7B9)},
        {"X_L of 31,8 mH at 50 Hz", [] { return InductiveReactance(k50, kThirtyOneMilli); },
         Bits(0x4002, 0x9FD81FBBC6149027)},
        {"X_C of 50 µF at 50 Hz", [] { return CapacitiveReactance(k50, kFiftyMicro); }, Bits(0x4004, 0xFEA5DD5C5A4A6111)},
        {"X_C of 0,47 µF at 60 Hz", [] { return CapacitiveReactance(test::I(60), kPoint47Micro); },
         Bits(0x400B, 0xB05E56A5B1994D54)},
        {"f0 of 0,2 H and 50 µF", [] { return ResonantFrequency(kTwoTenths, kFiftyMicro); },
         Bits(0x4004, 0xC9511CFA58E068F2)},
        {"f0 of -0,2 H and -50 µF", [] { return ResonantFrequency(-kTwoTenths, -kFiftyMicro); },
         Bits(0x4004, 0xC9511CFA58E068F2)},
        {"X_L at -50 Hz", [] { return InductiveReactance(-k50, kTwoTenths); }, Bits(0xC004, 0xFB53D14AA9C2F2C2)},
        // 2πf within 2^-60 of a 65-bit boundary (a midpoint of the format, or
        // one of its numbers): decided only past 125 bits of work
        {"ω next to a number, below", [] { return Omega(Bits(0x4002, 0xF76C53B7432B060F)); },
         Bits(0x4005, 0xC2536062BD9AF6F2)},
        {"ω next to a number, below (2)", [] { return Omega(Bits(0x4002, 0xC8A820D9633D0133)); },
         Bits(0x4005, 0x9D986F02DC356759)},
        {"ω just below a midpoint", [] { return Omega(Bits(0x4002, 0xE00A3A48533403A1)); },
         Bits(0x4005, 0xAFF5E7B2CCE82F25)},
        {"ω just below a midpoint (2)", [] { return Omega(Bits(0x4002, 0xB146076A7345FEC5)); },
         Bits(0x4005, 0x8B3AF652EB829F8C)},
        {"ω just below a midpoint, negative", [] { return Omega(Bits(0xC002, 0xB146076A7345FEC5)); },
         Bits(0xC005, 0x8B3AF652EB829F8C)},
        {"X_L as the product f·L of the same", [] { return InductiveReactance(Bits(0x403E, 0xE00A3A48533403A1), TwoTo(-60)); },
         Bits(0x4005, 0xAFF5E7B2CCE82F25)},
        // 1/(2πfC) and 1/(2π√(LC)) near a boundary (a random search's closest)
        {"X_C near a boundary", [] { return CapacitiveReactance(Bits(0x3FF8, 0xC115AC9CDB29CF95), test::I(1)); },
         Bits(0x4002, 0xD8142FDB6B353F3C)},
        {"X_C near a boundary (2)", [] { return CapacitiveReactance(Bits(0x3FF8, 0xF8E9B50B4D2ED0F8), test::I(1)); },
         Bits(0x4002, 0xA79D69EEA7145D30)},
        {"f0 near a boundary", [] { return ResonantFrequency(Bits(0x3FFE, 0xBCF65E0BA8F6DC6C), test::I(1)); },
         Bits(0x3FFC, 0xBDB187EB4B0EC22D)},
        // Denormal results, rounded once onto their grid
        {"ω of the smallest denormal", [] { return Omega(ExtendedOf(0, 1)); }, ExtendedOf(0, 6)},
        {"X_C a denormal", [] { return CapacitiveReactance(TwoTo(16000), TwoTo(443)); }, ExtendedOf(0, 1)},
        {"X_C below half the smallest denormal", [] { return CapacitiveReactance(TwoTo(16000), TwoTo(1000)); },
         ExtendedOf(0, 0)},
        {"f0 a denormal", [] { return ResonantFrequency(TwoTo(16383), TwoTo(16383)); },
         ExtendedOf(0, 0x0A2F9836E4E44153)},
        {"f0 with a product far below the format", [] { return ResonantFrequency(TwoTo(-16000), TwoTo(-700)); },
         Bits(0x609A, 0xA2F9836E4E44152A)},
        // The top of the range
        {"ω just under the largest number", [] { return Omega(Bits(0x7FFC, 0xA2F9836E4E441529)); },
         Bits(0x7FFE, 0xFFFFFFFFFFFFFFFE)},
        {"X_L of a product past the format", [] { return InductiveReactance(TwoTo(10000), TwoTo(6381)); },
         Bits(0x7FFE, 0xC90FDAA22168C235)},
        // Zeros keep the product's sign
        {"ω at 0 Hz", [] { return Omega(Extended()); }, ExtendedOf(0, 0)},
        {"ω at -0 Hz", [] { return Omega(-Extended()); }, ExtendedOf(0x8000, 0)},
        {"X_L of -0 H", [] { return InductiveReactance(k50, -Extended()); }, ExtendedOf(0x8000, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BITS(row.expected, row.compute());
    }
}

TEST(Reactance, FaultsAsTheEngineEndsThem)
{
    const Extended nan = Extended::FromBits(float80::kIndefinite);
    const Extended largest = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    // Past the range
    EXPECT_THROW(Omega(largest), EOverflow);
    EXPECT_THROW(Omega(Bits(0x7FFC, 0xA2F9836E4E44152A)), EOverflow);  // 2^16384/2π as read
    EXPECT_THROW(InductiveReactance(TwoTo(10000), TwoTo(6383)), EOverflow);
    EXPECT_THROW(CapacitiveReactance(TwoTo(-16000), TwoTo(-1000)), EOverflow);
    EXPECT_THROW(ResonantFrequency(ExtendedOf(0, 1), ExtendedOf(0, 1)), EOverflow);
    // Divisions by zero: no frequency with a capacitor, no L or C for f0
    EXPECT_THROW(CapacitiveReactance(Extended(), kFiftyMicro), EZeroDivide);
    EXPECT_THROW(CapacitiveReactance(-Extended(), kFiftyMicro), EZeroDivide);
    EXPECT_THROW(CapacitiveReactance(k50, Extended()), EZeroDivide);
    EXPECT_THROW(ResonantFrequency(Extended(), kFiftyMicro), EZeroDivide);
    EXPECT_THROW(ResonantFrequency(kTwoTenths, Extended()), EZeroDivide);
    // No square root of a negative LC, no NaN in
    EXPECT_THROW(ResonantFrequency(-kTwoTenths, kFiftyMicro), EInvalidOp);
    EXPECT_THROW(Omega(nan), EInvalidOp);
    EXPECT_THROW(InductiveReactance(k50, nan), EInvalidOp);
    EXPECT_THROW(CapacitiveReactance(Extended::FromBits(float80::kInfinity), kFiftyMicro), EInvalidOp);
}

// The texts a learner sees, at Precision 4 and Digits 4.
TEST(Reactance, TheLearnersNumbers)
{
    const Separators comma{",", "\u00A0"};
    EXPECT_EQ(FormatNumber(InductiveReactance(k50, ParseNumber("31,8E-3", comma)), 4, 4, comma), "9,9900");
    EXPECT_EQ(FormatNumber(InductiveReactance(k50, ParseNumber("31,8E-3", comma)), 12, 4, comma), "9,9903");
    EXPECT_EQ(FormatNumber(CapacitiveReactance(test::I(60), ParseNumber("0,47E-6", comma)), 12, 1, comma),
              "5\u00A0643,8");
    EXPECT_EQ(FormatNumber(ResonantFrequency(kTwoTenths, kFiftyMicro), 12, 3, comma), "50,329");
}

// The series RLC of the guide (R = 30 Ом, L = 0,2 Гн, C = 50 мкФ at 50 Гц):
// the complex results exact from the rounded reactances, each part rounded
// once (worked out with fractions from the reactances' bits).
TEST(Reactance, ElementsInSeriesAndInParallel)
{
    const ElementResults r = ElementsAt({I(30), kTwoTenths, kFiftyMicro, k50});
    EXPECT_BITS(Bits(0x4007, 0x9D1462CEAA19D7B9), r.omega);
    EXPECT_BITS(Bits(0x4004, 0xFB53D14AA9C2F2C2), *r.inductiveReactance);
    EXPECT_BITS(Bits(0x4004, 0xFEA5DD5C5A4A6111), *r.capacitiveReactance);
    EXPECT_BITS(Extended(), Extended::FromBits(r.inductorImpedance->real));
    EXPECT_BITS(Bits(0x4004, 0xFB53D14AA9C2F2C2), Extended::FromBits(r.inductorImpedance->imaginary));
    EXPECT_BITS(Bits(0xC004, 0xFEA5DD5C5A4A6111), Extended::FromBits(r.capacitorImpedance->imaginary));
    EXPECT_BITS(I(30), Extended::FromBits(r.seriesImpedance.real));
    EXPECT_BITS(Bits(0xBFFE, 0xD483046C21DB93C0), Extended::FromBits(r.seriesImpedance.imaginary));  // −0,8301…
    EXPECT_BITS(Bits(0x3FFA, 0x8888888888888889), Extended::FromBits(r.parallelAdmittance.real));    // 1/30
    EXPECT_BITS(Bits(0xBFF2, 0xD99CB08F7ED48F1B), Extended::FromBits(r.parallelAdmittance.imaginary));
    EXPECT_BITS(Bits(0x4003, 0xEFFD9E58BCD19B8C), Extended::FromBits(r.parallelImpedance.real));     // 29,9988…
    EXPECT_BITS(Bits(0x3FFC, 0xBF40D155EF065573), Extended::FromBits(r.parallelImpedance.imaginary));
    EXPECT_BITS(Bits(0x4004, 0xC9511CFA58E068F2), *r.resonantFrequency);

    // Absent elements: no capacitor means X_C = 0 in series and an open branch in parallel
    const ElementResults rl = ElementsAt({I(30), kTwoTenths, std::nullopt, k50});
    EXPECT_FALSE(rl.capacitiveReactance.has_value());
    EXPECT_FALSE(rl.resonantFrequency.has_value());
    EXPECT_BITS(Bits(0x4004, 0xFB53D14AA9C2F2C2), Extended::FromBits(rl.seriesImpedance.imaginary));
    const ElementResults ronly = ElementsAt({I(30), std::nullopt, std::nullopt, k50});
    EXPECT_BITS(I(30), Extended::FromBits(ronly.parallelImpedance.real));
    EXPECT_BITS(Extended(), Extended::FromBits(ronly.parallelImpedance.imaginary));

    // f = 0 with a capacitor or an inductor, a resistor of 0 in parallel,
    // nothing at all: the engine's division fault
    EXPECT_THROW(ElementsAt({I(30), std::nullopt, kFiftyMicro, Extended()}), EZeroDivide);
    EXPECT_THROW(ElementsAt({I(30), kTwoTenths, std::nullopt, Extended()}), EZeroDivide);
    EXPECT_THROW(ElementsAt({Extended(), kTwoTenths, std::nullopt, k50}), EZeroDivide);
    EXPECT_THROW(ElementsAt({std::nullopt, std::nullopt, std::nullopt, k50}), EZeroDivide);
    // Direct current through a resistor alone is no fault
    EXPECT_BITS(I(30), Extended::FromBits(ElementsAt({I(30), std::nullopt, std::nullopt, Extended()}).seriesImpedance.real));
}

// The caller's MPFR exponent range and flags are as they were.
TEST(Reactance, LeavesMpfrAsFound)
{
    test::ExpectMpfrStateKept([] {
        EXPECT_BITS(Bits(0x4007, 0x9D1462CEAA19D7B9), Omega(k50));
        EXPECT_BITS(ExtendedOf(0, 1), CapacitiveReactance(TwoTo(16000), TwoTo(443)));
        EXPECT_THROW(Omega(Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF)), EOverflow);
    });
}

}  // namespace
}  // namespace phasorix
