// The portable back end's basic arithmetic, bit for bit.
//
// A table of hand-checked cases runs on every processor. Where long double is
// the x87 extended type, every operation is also compared with the x87 itself
// on a million or more operands per function chosen to hit the hard cases
// (PHASORIX_DIFF_OPERATIONS sets how many, PHASORIX_DIFF_SEED the seed).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "EngineTest.h"
#include "Float80.h"
#include "FloatState.h"
#include "HardOperands.h"
#include "SoftFloat.h"

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
#include <cfenv>
#include <cmath>
#endif

namespace {

using phasorix::float80::Bits;
using phasorix::float80::kExponentMask;
namespace hard = phasorix::hard_operands;
using hard::Operation;

constexpr std::uint64_t kTop = phasorix::float80::kIntegerBit;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

constexpr Bits B(std::uint16_t signAndExponent, std::uint64_t significand) { return Bits{signAndExponent, significand}; }

unsigned Field(Bits x) { return phasorix::float80::ExponentField(x); }

// A NaN as the x87 produces it: maximal exponent, integer bit set, fraction nonzero.
using phasorix::float80::IsProperNaN;
using phasorix::float80::Hex;

const char* Name(Operation op)
{
    switch (op) {
    case Operation::Add:
        return "Add";
    case Operation::Sub:
        return "Sub";
    case Operation::Mul:
        return "Mul";
    case Operation::Div:
        return "Div";
    case Operation::Sqrt:
        break;
    }
    return "Sqrt";
}

}  // namespace

namespace phasorix::hard_operands {
// How GoogleTest names an operation in its reports.
void PrintTo(Operation op, std::ostream* out)
{
    *out << Name(op);
}
}  // namespace phasorix::hard_operands

namespace {

Bits Soft(Operation op, Bits a, Bits b)
{
    namespace soft = phasorix::soft;
    switch (op) {
    case Operation::Add:
        return soft::Add(a, b);
    case Operation::Sub:
        return soft::Sub(a, b);
    case Operation::Mul:
        return soft::Mul(a, b);
    case Operation::Div:
        return soft::Div(a, b);
    case Operation::Sqrt:
        break;
    }
    return soft::Sqrt(a);
}

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED

// The x87's own result. Operands and result pass through volatile objects, so
// the compiler can neither fold the operation at compile time (where it would
// round by its own rules) nor move or merge it.
Bits Native(Operation op, Bits a, Bits b)
{
    volatile long double x = phasorix::float80::ToLongDouble(a);
    volatile long double y = phasorix::float80::ToLongDouble(b);
    volatile long double result = 0;
    switch (op) {
    case Operation::Add:
        result = x + y;
        break;
    case Operation::Sub:
        result = x - y;
        break;
    case Operation::Mul:
        result = x * y;
        break;
    case Operation::Div:
        result = x / y;
        break;
    case Operation::Sqrt:
        result = std::sqrt(static_cast<long double>(x));
        break;
    }
    return phasorix::float80::FromLongDouble(result);
}

#endif

// Cases worked out by hand; each expected result is written out in bits.
struct HandCase {
    const char* what;
    Operation op;
    Bits a;
    Bits b;
    Bits expected;
};

constexpr Bits kOne = B(0x3FFF, kTop);
constexpr Bits kTwo = B(0x4000, kTop);
constexpr Bits kHalf = B(0x3FFE, kTop);
constexpr Bits kPlusZero = B(0x0000, 0);
constexpr Bits kMinusZero = B(0x8000, 0);
constexpr Bits kPlusInfinity = B(0x7FFF, kTop);
constexpr Bits kMinusInfinity = B(0xFFFF, kTop);
constexpr Bits kIndefinite = B(0xFFFF, 0xC000000000000000);
constexpr Bits kLargest = B(0x7FFE, kAllOnes);
constexpr Bits kSmallestNormal = B(0x0001, kTop);
constexpr Bits kLargestDenormal = B(0x0000, kTop - 1);
constexpr Bits kSmallestDenormal = B(0x0000, 1);
using phasorix::float80::kPi;
constexpr Bits kUnnormal = B(0x3FFF, 0x4000000000000000);
constexpr Bits kPseudoInfinity = B(0x7FFF, 0);
constexpr Bits kPseudoNaN = B(0x7FFF, 0x0000000000000001);
constexpr Bits kQuietNaN = B(0x7FFF, 0xC000000000000123);
constexpr Bits kSignallingNaN = B(0xFFFF, 0x8000000000000FFF);

const HandCase kHandCases[] = {
    // Ties go to the even neighbour; anything beyond the tie goes up.
    {"1 + 2^-64: tie, to even 1", Operation::Add, kOne, B(0x3FBF, kTop), kOne},
    {"(1 + 2^-63) + 2^-64: tie, to even 1 + 2^-62", Operation::Add, B(0x3FFF, kTop + 1), B(0x3FBF, kTop), B(0x3FFF, kTop + 2)},
    {"1 + (2^-64 + 2^-127): above the tie", Operation::Add, kOne, B(0x3FBF, kTop + 1), B(0x3FFF, kTop + 1)},
    {"1 - 2^-65: tie between 1 - 2^-64 and 1, to even 1", Operation::Sub, kOne, B(0x3FBE, kTop), kOne},
    // Exponents 65 apart: below 1 the spacing halves, so b counts to a quarter ulp of 1.
    {"1 - 3 * 2^-66: nearer 1 - 2^-64 than 1", Operation::Sub, kOne, B(0x3FBE, 0xC000000000000000), B(0x3FFE, kAllOnes)},
    {"1 - 2^-66: back to 1", Operation::Sub, kOne, B(0x3FBD, kTop), kOne},
    {"2^63 + 0.5: tie, to even 2^63", Operation::Add, B(0x403E, kTop), kHalf, B(0x403E, kTop)},
    {"2^63 + 1.5: tie, to even 2^63 + 2", Operation::Add, B(0x403E, kTop), B(0x3FFF, 0xC000000000000000),
     B(0x403E, kTop + 2)},
    {"1 - (1 - 2^-64) = 2^-64 exactly", Operation::Sub, kOne, B(0x3FFE, kAllOnes), B(0x3FBF, kTop)},
    {"(1 + 2^-32)^2: tie, to even 1 + 2^-31", Operation::Mul, B(0x3FFF, 0x8000000080000000),
     B(0x3FFF, 0x8000000080000000), B(0x3FFF, 0x8000000100000000)},
    {"1 / 3", Operation::Div, kOne, B(0x4000, 0xC000000000000000), B(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
    {"-2 / 3", Operation::Div, B(0xC000, kTop), B(0x4000, 0xC000000000000000), B(0xBFFE, 0xAAAAAAAAAAAAAAAB)},
    {"sqrt 2", Operation::Sqrt, kTwo, {}, B(0x3FFF, 0xB504F333F9DE6484)},
    {"sqrt 4 = 2", Operation::Sqrt, B(0x4001, kTop), {}, kTwo},
    {"sqrt(4 - 2^-62) = 2 - 2^-64 - a hair: down to 2 - 2^-63", Operation::Sqrt, B(0x4000, kAllOnes), {},
     B(0x3FFF, kAllOnes)},

    // Signed zeros.
    {"x - x = +0", Operation::Sub, kPi, kPi, kPlusZero},
    {"-x + x = +0", Operation::Add, phasorix::float80::Negate(kPi), kPi, kPlusZero},
    {"(-0) + (-0) = -0", Operation::Add, kMinusZero, kMinusZero, kMinusZero},
    {"(-0) - (+0) = -0", Operation::Sub, kMinusZero, kPlusZero, kMinusZero},
    {"(+0) + (-0) = +0", Operation::Add, kPlusZero, kMinusZero, kPlusZero},
    {"(-0) * 5 = -0", Operation::Mul, kMinusZero, B(0x4001, 0xA000000000000000), kMinusZero},
    {"-1 / inf = -0", Operation::Div, B(0xBFFF, kTop), kPlusInfinity, kMinusZero},
    {"sqrt(-0) = -0", Operation::Sqrt, kMinusZero, {}, kMinusZero},
    {"smallest denormal * -0.5: tie, to even -0", Operation::Mul, kSmallestDenormal, B(0xBFFE, kTop), kMinusZero},

    // Gradual underflow: the last place is 2^-16445 and rounding happens there, once.
    {"smallest denormal * 0.75 rounds to itself", Operation::Mul, kSmallestDenormal, B(0x3FFE, 0xC000000000000000),
     kSmallestDenormal},
    {"2^-16444 * 0.5 = smallest denormal", Operation::Mul, B(0x0000, 2), kHalf, kSmallestDenormal},
    {"3 * 2^-16445 * 0.5: tie, to even 2 * 2^-16445", Operation::Mul, B(0x0000, 3), kHalf, B(0x0000, 2)},
    {"3 * 2^-16445 / 2: tie, to even 2 * 2^-16445", Operation::Div, B(0x0000, 3), kTwo, B(0x0000, 2)},
    {"5 * 2^-16445 / 2: tie, to even 2 * 2^-16445", Operation::Div, B(0x0000, 5), kTwo, B(0x0000, 2)},
    {"smallest normal / 2 = 2^-16383, exact denormal", Operation::Div, kSmallestNormal, kTwo, B(0x0000, 0x4000000000000000)},
    {"1 / largest finite = 2^-16384 (1 + 2^-64 + ...): denormal 2^61 units", Operation::Div, kOne, kLargest,
     B(0x0000, 0x2000000000000000)},
    {"largest denormal + smallest denormal = smallest normal", Operation::Add, kLargestDenormal, kSmallestDenormal,
     kSmallestNormal},
    {"smallest normal - smallest denormal = largest denormal", Operation::Sub, kSmallestNormal, kSmallestDenormal,
     kLargestDenormal},
    {"largest denormal * (1 + 2^-63) rounds up into the normals", Operation::Mul, kLargestDenormal, B(0x3FFF, kTop + 1),
     kSmallestNormal},
    {"smallest normal * (1 - 2^-64): tie, to even smallest normal", Operation::Mul, kSmallestNormal, B(0x3FFE, kAllOnes),
     kSmallestNormal},
    {"smallest normal * (1 - 2^-63) = largest denormal", Operation::Mul, kSmallestNormal, B(0x3FFE, kAllOnes - 1),
     kLargestDenormal},
    {"pseudo-denormal + 0 is stored as the normal of its value", Operation::Add, B(0x0000, kTop), kPlusZero,
     kSmallestNormal},
    {"pseudo-denormal * 1", Operation::Mul, B(0x8000, 0xC000000000000000), kOne, B(0x8001, 0xC000000000000000)},
    {"sqrt(2^-16444) = 2^-8222", Operation::Sqrt, B(0x0000, 2), {}, B(0x1FE1, kTop)},
    {"sqrt of the pseudo-denormal 2^-16382 = 2^-8191", Operation::Sqrt, B(0x0000, kTop), {}, B(0x2000, kTop)},

    // Overflow.
    {"largest finite * 2 = inf", Operation::Mul, kLargest, kTwo, kPlusInfinity},
    {"largest finite + half an ulp: tie, to even inf", Operation::Add, kLargest, B(0x7FBE, kTop), kPlusInfinity},
    {"largest finite + a hair under half an ulp stays", Operation::Add, kLargest, B(0x7FBD, kAllOnes), kLargest},
    {"-largest - largest = -inf", Operation::Sub, B(0xFFFE, kAllOnes), kLargest, kMinusInfinity},
    {"1 / smallest denormal = inf", Operation::Div, kOne, kSmallestDenormal, kPlusInfinity},

    // Infinities, division by zero and invalid operations.
    {"1 / +0 = +inf", Operation::Div, kOne, kPlusZero, kPlusInfinity},
    {"-1 / +0 = -inf", Operation::Div, B(0xBFFF, kTop), kPlusZero, kMinusInfinity},
    {"1 / -0 = -inf", Operation::Div, kOne, kMinusZero, kMinusInfinity},
    {"inf + inf = inf", Operation::Add, kPlusInfinity, kPlusInfinity, kPlusInfinity},
    {"inf - inf is invalid", Operation::Sub, kPlusInfinity, kPlusInfinity, kIndefinite},
    {"0 * inf is invalid", Operation::Mul, kPlusZero, kMinusInfinity, kIndefinite},
    {"0 / 0 is invalid", Operation::Div, kPlusZero, kMinusZero, kIndefinite},
    {"inf / inf is invalid", Operation::Div, kMinusInfinity, kPlusInfinity, kIndefinite},
    {"sqrt(-1) is invalid", Operation::Sqrt, B(0xBFFF, kTop), {}, kIndefinite},
    {"sqrt(-smallest denormal) is invalid", Operation::Sqrt, B(0x8000, 1), {}, kIndefinite},
    {"sqrt(-inf) is invalid", Operation::Sqrt, kMinusInfinity, {}, kIndefinite},
    {"sqrt(+inf) = +inf", Operation::Sqrt, kPlusInfinity, {}, kPlusInfinity},

    // Encodings the x87 refuses give the indefinite NaN, even beside a NaN.
    {"unnormal + 1 is invalid", Operation::Add, kUnnormal, kOne, kIndefinite},
    {"pseudo-zero * 1 is invalid", Operation::Mul, B(0x3FFF, 0), kOne, kIndefinite},
    {"pseudo-infinity / 1 is invalid", Operation::Div, kPseudoInfinity, kOne, kIndefinite},
    {"sqrt of an unnormal is invalid", Operation::Sqrt, kUnnormal, {}, kIndefinite},
    {"quiet NaN + unnormal is invalid", Operation::Add, kQuietNaN, kUnnormal, kIndefinite},
    {"pseudo-NaN * quiet NaN is invalid", Operation::Mul, kPseudoNaN, kQuietNaN, kIndefinite},

    // NaN operands come back quieted, the larger significand winning.
    {"signalling NaN + 1: quieted, sign kept", Operation::Add, kSignallingNaN, kOne, B(0xFFFF, 0xC000000000000FFF)},
    {"1 - signalling NaN: its sign is not flipped", Operation::Sub, kOne, kSignallingNaN, B(0xFFFF, 0xC000000000000FFF)},
    {"quiet NaN against a signalling one: the quiet one's significand is larger", Operation::Div, kSignallingNaN,
     kQuietNaN, kQuietNaN},
    {"two quiet NaNs: the larger significand", Operation::Mul, kQuietNaN, B(0xFFFF, 0xC000000000000456),
     B(0xFFFF, 0xC000000000000456)},
    {"sqrt of a signalling NaN: quieted", Operation::Sqrt, kSignallingNaN, {}, B(0xFFFF, 0xC000000000000FFF)},
};

TEST(SoftFloatHandChecked, ExactBitsOnEveryProcessor)
{
    // The x87 computes on invalid operands here and raises its flags.
    const phasorix::float_state::Kept kept;
    for (const HandCase& c : kHandCases) {
        SCOPED_TRACE(std::string(Name(c.op)) + ": " + c.what + "; a = " + Hex(c.a) + ", b = " + Hex(c.b));
        const Bits got = Soft(c.op, c.a, c.b);
        EXPECT_TRUE(got == c.expected) << "expected " << Hex(c.expected) << ", got " << Hex(got);
#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
        // The table itself checked against the hardware. NaN payloads beyond
        // "a NaN" are left to the portable side (see the differential test).
        const Bits native = Native(c.op, c.a, c.b);
        if (IsProperNaN(c.expected)) {
            EXPECT_TRUE(IsProperNaN(native)) << "x87 gave " << Hex(native);
        } else {
            EXPECT_TRUE(native == c.expected) << "x87 gave " << Hex(native);
        }
#endif
    }
}

// What the results were, so that a generator that stops reaching the edges
// (denormals, the smallest binade, overflow, ...) shows up as a failure.
struct Coverage {
    std::uint64_t zero = 0;
    std::uint64_t denormal = 0;
    std::uint64_t bottomBinade = 0;
    std::uint64_t topBinade = 0;
    std::uint64_t infinity = 0;
    std::uint64_t nan = 0;

    void Count(Bits x)
    {
        const unsigned field = Field(x);
        if (field == 0) {
            (x.significand == 0 ? zero : denormal) += 1;
        } else if (field == 1) {
            ++bottomBinade;
        } else if (field == kExponentMask - 1) {
            ++topBinade;
        } else if (field == kExponentMask) {
            (IsProperNaN(x) ? nan : infinity) += 1;
        }
    }
};

// Every result must be an encoding the x87 itself produces: no unnormals,
// pseudo-denormals, pseudo-infinities or pseudo-NaNs, and only quiet NaNs.
bool Canonical(Bits x)
{
    const unsigned field = Field(x);
    const bool integerBit = (x.significand & kTop) != 0;
    if (field == 0) return !integerBit;
    if (field == kExponentMask) return integerBit && ((x.significand << 1) == 0 || (x.significand & (kTop >> 1)) != 0);
    return integerBit;
}

class SoftFloatDifferential : public ::testing::TestWithParam<Operation> {};

// On x86 every result is set against the unit's own; on every processor each
// must be an encoding the x87 makes, and the operands must reach the edges.
TEST_P(SoftFloatDifferential, HardOperands)
{
    const Operation op = GetParam();
    const phasorix::float_state::Kept kept;  // as above
    const std::uint64_t count = phasorix::test::kDiffOperations;
    const std::uint64_t seed = phasorix::test::kDiffSeed;
    using phasorix::test::kMaxReports;

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
    // The default Linux x87 state: 64-bit precision, to nearest, all masked.
    using phasorix::float_state::CurrentControlWord;
    ASSERT_EQ(CurrentControlWord() & 0x0F3F, 0x033F) << "control word " << std::hex << CurrentControlWord();
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    std::uint64_t nanResults = 0;
    std::uint64_t samePayload = 0;
#endif

    Coverage coverage;
    const int reports = phasorix::test::RunHardOperands(Name(op), op, seed, count, [&](const hard::Operands& operands) {
        const Bits got = Soft(op, operands.a, operands.b);
        coverage.Count(got);
        std::string failure;
        const auto fail = [&failure](const std::string& what) { failure += (failure.empty() ? "" : "; ") + what; };
        if (!Canonical(got)) fail("result " + Hex(got) + " is not an encoding the x87 produces");
#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
        const Bits expected = Native(op, operands.a, operands.b);
        if (IsProperNaN(expected)) {
            // Callers only ask whether a result is a NaN, and the x87's choice
            // of payload among NaN operands is not the same on every model, so
            // only NaN-ness must agree; payload agreement is reported below.
            ++nanResults;
            if (got == expected) ++samePayload;
            if (!IsProperNaN(got)) fail("x87 " + Hex(expected) + " (NaN), portable " + Hex(got));
        } else if (got != expected) {
            fail("x87 " + Hex(expected) + ", portable " + Hex(got));
        }
#endif
        return failure;
    });
    ASSERT_LT(reports, kMaxReports) << "stopped after " << kMaxReports << " failures";

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
    std::printf("[ payloads ] %s: %llu NaN results, %llu with the x87's payload exactly\n", Name(op),
                static_cast<unsigned long long>(nanResults), static_cast<unsigned long long>(samePayload));
    RecordProperty("nan_results", std::to_string(nanResults));
    RecordProperty("nan_same_payload", std::to_string(samePayload));
#endif

    // The operands must keep reaching the edges (at least 1 in 2000 each).
    const std::uint64_t floor = count / 2000;
    EXPECT_GT(coverage.zero, floor);
    EXPECT_GT(coverage.infinity, floor);
    EXPECT_GT(coverage.nan, floor);
    if (op != Operation::Sqrt) {  // a root is never denormal nor near overflow
        EXPECT_GT(coverage.denormal, floor);
        EXPECT_GT(coverage.bottomBinade, floor);
        EXPECT_GT(coverage.topBinade, floor);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftFloatDifferential,
                         ::testing::Values(Operation::Add, Operation::Sub, Operation::Mul, Operation::Div,
                                           Operation::Sqrt),
                         [](const ::testing::TestParamInfo<Operation>& param) { return std::string(Name(param.param)); });

}  // namespace
