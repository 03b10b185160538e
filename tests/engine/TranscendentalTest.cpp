// Sine, cosine and atan2 against an exact computation that shares nothing with
// MPFR (which only sets up the caller's state in the last test): big integers (GMP's mpz) in fixed point with proved error bounds give
// an interval around the true value, our own rounding takes both ends to the
// extended format, and when they round differently the work is redone with
// twice the bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gmp.h>
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "EngineTest.h"
#include "Float80.h"
#include "Transcendental.h"

namespace {

using phasorix::float80::Bits;
using phasorix::float80::kBias;
using phasorix::float80::kExponentMask;
using phasorix::float80::kIntegerBit;
using phasorix::float80::SignOf;
namespace cr = phasorix::correctly_rounded;

// ---------------------------------------------------------------------------
// Bits of the format.

constexpr Bits B(std::uint16_t signAndExponent, std::uint64_t significand) { return Bits{signAndExponent, significand}; }

constexpr Bits kPlusZero = B(0x0000, 0);
constexpr Bits kMinusZero = B(0x8000, 0);
constexpr Bits kOne = B(0x3FFF, kIntegerBit);
constexpr Bits kMinusOne = B(0xBFFF, kIntegerBit);
constexpr Bits kPlusInf = B(0x7FFF, kIntegerBit);
constexpr Bits kMinusInf = B(0xFFFF, kIntegerBit);
constexpr Bits kSmallestDenormal = B(0x0000, 1);
constexpr Bits kLargestFinite = B(0x7FFE, ~std::uint64_t{0});
constexpr Bits kIndefinite = phasorix::float80::kIndefinite;
using phasorix::float80::kPi;

unsigned Field(Bits x) { return phasorix::float80::ExponentField(x); }
using phasorix::float80::Negate;

// A NaN proper (not a pseudo-NaN) is what every invalid case must give.
using phasorix::float80::IsProperNaN;

bool Same(Bits expected, Bits got)
{
    if (IsProperNaN(expected)) return IsProperNaN(got);
    return expected == got;
}

using phasorix::float80::Hex;

// Exact for every whole number below 2^64.
Bits Whole(std::uint64_t value)
{
    if (value == 0) return kPlusZero;
    const int shift = std::countl_zero(value);
    return B(static_cast<std::uint16_t>(kBias + 63 - shift), value << shift);
}

// The value n ulps away from a positive normal x.
Bits StepUlps(Bits x, int n)
{
    for (; n > 0; --n) {
        if (x.significand == ~std::uint64_t{0}) x = B(static_cast<std::uint16_t>(x.signAndExponent + 1), kIntegerBit);
        else ++x.significand;
    }
    for (; n < 0; ++n) {
        if (x.significand == kIntegerBit) x = B(static_cast<std::uint16_t>(x.signAndExponent - 1), ~std::uint64_t{0});
        else --x.significand;
    }
    return x;
}

::testing::AssertionResult Agrees(const std::string& call, Bits expected, Bits got)
{
    if (Same(expected, got)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << call << ": expected " << Hex(expected) << (IsProperNaN(expected) ? " (any NaN)" : "")
                                         << ", got " << Hex(got);
}

// ---------------------------------------------------------------------------
// Big integers: the few mpz operations the check needs; / and >> round down.

class Int {
public:
    Int() { mpz_init(v_); }
    // Implicit, so plain numbers mix in; in 32-bit halves, so it holds where
    // long has 32 bits too.
    Int(std::uint64_t value) : Int()
    {
        mpz_set_ui(v_, static_cast<unsigned long>(value >> 32));
        mpz_mul_2exp(v_, v_, 32);
        mpz_add_ui(v_, v_, static_cast<unsigned long>(value & 0xFFFFFFFFu));
    }
    Int(const Int& other) { mpz_init_set(v_, other.v_); }
    Int(Int&& other) noexcept : Int() { mpz_swap(v_, other.v_); }
    Int& operator=(Int other) noexcept
    {
        mpz_swap(v_, other.v_);
        return *this;
    }
    ~Int() { mpz_clear(v_); }

    static Int PowerOfTwo(long n)
    {
        Int r;
        mpz_setbit(r.v_, static_cast<mp_bitcnt_t>(n));
        return r;
    }

    friend Int operator+(const Int& a, const Int& b) { return Apply(mpz_add, a, b); }
    friend Int operator-(const Int& a, const Int& b) { return Apply(mpz_sub, a, b); }
    friend Int operator*(const Int& a, const Int& b) { return Apply(mpz_mul, a, b); }
    friend Int operator/(const Int& a, const Int& b) { return Apply(mpz_fdiv_q, a, b); }
    friend Int operator/(const Int& a, unsigned long b)
    {
        Int r;
        mpz_fdiv_q_ui(r.v_, a.v_, b);
        return r;
    }
    friend Int operator<<(const Int& a, long n)
    {
        Int r;
        mpz_mul_2exp(r.v_, a.v_, static_cast<mp_bitcnt_t>(n));
        return r;
    }
    friend Int operator>>(const Int& a, long n)
    {
        Int r;
        mpz_fdiv_q_2exp(r.v_, a.v_, static_cast<mp_bitcnt_t>(n));
        return r;
    }
    friend bool operator==(const Int& a, const Int& b) { return mpz_cmp(a.v_, b.v_) == 0; }
    friend std::strong_ordering operator<=>(const Int& a, const Int& b) { return mpz_cmp(a.v_, b.v_) <=> 0; }

    int Sign() const { return mpz_sgn(v_); }
    Int Abs() const
    {
        Int r;
        mpz_abs(r.v_, v_);
        return r;
    }
    Int Sqrt() const  // rounded down
    {
        Int r;
        mpz_sqrt(r.v_, v_);
        return r;
    }
    bool IsOdd() const { return mpz_odd_p(v_) != 0; }
    unsigned long Mod4() const { return mpz_fdiv_ui(v_, 4); }
    long BitLength() const { return Sign() == 0 ? 0 : static_cast<long>(mpz_sizeinbase(v_, 2)); }
    // The low 64 bits of the magnitude.
    std::uint64_t Low64() const
    {
        const Int high = Abs() >> 32;
        return std::uint64_t{mpz_get_ui(high.v_) & 0xFFFFFFFFu} << 32 | (mpz_get_ui(v_) & 0xFFFFFFFFu);
    }

private:
    template <class F>
    static Int Apply(F f, const Int& a, const Int& b)
    {
        Int r;
        f(r.v_, a.v_, b.v_);
        return r;
    }
    mpz_t v_;
};

// ---------------------------------------------------------------------------
// The exact computation. A quantity at "scale P" is an integer standing for
// itself times 2^-P; "within e units" means within e 2^-P of the true value.

// A finite operand as the exact value (-1)^negative significand 2^exponent.
struct Exact {
    bool negative;
    std::uint64_t significand;
    long exponent;
    // The value lies in [2^(m-1), 2^m).
    long Magnitude() const { return exponent + static_cast<long>(std::bit_width(significand)); }
};

Exact ToExact(Bits x)
{
    const long field = static_cast<long>(Field(x));
    return {SignOf(x), x.significand, (field == 0 ? phasorix::float80::kMinExponent : field - kBias) - 63};
}

// |x| 2^P rounded down, exact when no fraction is left.
Int Scaled(const Exact& x, long P)
{
    const long shift = x.exponent + P;
    return shift >= 0 ? Int(x.significand) << shift : Int(x.significand) >> -shift;
}

int CompareMagnitudes(const Exact& a, const Exact& b)
{
    const long low = std::min(a.exponent, b.exponent);
    const auto order = (Int(a.significand) << (a.exponent - low)) <=> (Int(b.significand) << (b.exponent - low));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// atan(1/m) at scale s, within 3(n + 2) units for n terms: each power of 1/m is
// within 1.05 units (floors, each earlier error divided by m^2), each term
// within 1.35, and the first power left out is below 1.05 and bounds the rest
// of the alternating series.
Int AtanOfInverse(unsigned long m, long s, std::uint64_t& error)
{
    Int power = Int::PowerOfTwo(s) / m;
    Int sum = power;
    std::uint64_t terms = 1;
    for (unsigned long n = 1; power.Sign() != 0; ++n, ++terms) {
        power = power / (m * m);
        const Int term = power / (2 * n + 1);
        sum = n % 2 ? sum - term : sum + term;
    }
    error = 3 * (terms + 2);
    return sum;
}

// pi at scale s, within 3 units. Machin: pi = 16 atan(1/5) - 4 atan(1/239),
// with 32 guard bits dropped at the end. Kept for the largest scale asked.
Int PiScaled(long s)
{
    static Int cached;
    static long cachedScale = -1;
    constexpr long kGuard = 32;
    if (s > cachedScale) {
        const long scale = std::max(s, 2 * cachedScale);
        std::uint64_t error5 = 0, error239 = 0;
        const Int a = AtanOfInverse(5, scale + kGuard, error5);
        const Int b = AtanOfInverse(239, scale + kGuard, error239);
        // 16 error5 + 4 error239 < 2^32: dropping the guard bits leaves under 2 units.
        EXPECT_LT(16 * error5 + 4 * error239, std::uint64_t{1} << kGuard);
        cached = (Int(16) * a - Int(4) * b) >> kGuard;
        cachedScale = scale;
    }
    return cached >> (cachedScale - s);  // one more unit at most
}

// v 2^-P (v >= 0) rounded to the format: nearest, ties to even, gradual
// underflow onto multiples of 2^-16445. Sign bit clear.
Bits RoundToExtended(const Int& v, long P)
{
    if (v.Sign() == 0) return kPlusZero;
    const long length = v.BitLength();
    long exponent = length - 1 - P;  // v 2^-P lies in [2^exponent, 2^(exponent+1))
    const bool denormal = exponent < -16382;
    // Bits below the 64-bit significand, or below 2^-16445 for a denormal.
    const long drop = denormal ? P - 16445 : length - 64;
    Int q;
    if (drop <= 0) {
        q = v << -drop;
    } else {
        q = v >> drop;
        const Int rest = v - (q << drop);
        const auto half = rest <=> Int::PowerOfTwo(drop - 1);
        if (half > 0 || (half == 0 && q.IsOdd())) q = q + Int(1);
    }
    if (denormal) {
        // Rounding up to 2^63 gives the smallest normal number, field 1.
        const std::uint64_t significand = q.Low64();
        return B(significand & kIntegerBit ? 1 : 0, significand);
    }
    if (q == Int::PowerOfTwo(64)) {
        q = Int::PowerOfTwo(63);
        ++exponent;
    }
    if (exponent + kBias >= static_cast<int>(kExponentMask)) return kPlusInf;
    return B(static_cast<std::uint16_t>(exponent + kBias), q.Low64());
}

// The rounded value, if the interval [center - error, center + error] at
// scale P (the magnitude of a positive quantity) rounds one way only.
std::optional<Bits> Decide(const Int& center, std::uint64_t error, long P, bool negative)
{
    Int low = center - Int(error);
    if (low.Sign() < 0) low = Int();  // the quantity is positive
    const Bits a = RoundToExtended(low, P);
    const Bits b = RoundToExtended(center + Int(error), P);
    if (!Same(a, b)) return std::nullopt;
    return negative ? Negate(a) : a;
}

// sin r or cos r for r = R 2^-P with 0 <= r <= 1, by Taylor series; returns
// the error in units. Each computed term is within 4 units of the exact term
// for R (its error at most halves through r^2 / (k (k+1)) <= 1/2 and two
// floors add under 2), the series alternates with falling terms, so the part
// left out is below the first term that came out 0, itself within 4 units.
std::uint64_t SinOrCosSeries(const Int& R, long P, bool sine, Int& sum)
{
    const Int r2 = (R * R) >> P;
    Int term = sine ? R : Int::PowerOfTwo(P);
    sum = term;
    std::uint64_t n = 0;
    for (unsigned long k = sine ? 2 : 1; term.Sign() != 0; k += 2) {
        term = ((term * r2) >> P) / (k * (k + 1));
        sum = ++n % 2 ? sum - term : sum + term;
    }
    return 4 * (n + 2);
}

// sin x or cos x at scale P, or nothing when the bits do not settle it.
std::optional<Bits> SinOrCosAt(const Exact& x, bool sine, long P)
{
    Int r = Scaled(x, P);
    std::uint64_t errorR = 1;
    unsigned long quadrant = 0;
    bool rNegative = false;
    if (r >= Int(3) << (P - 2)) {
        // |x| >= 3/4: take off the nearest multiple k pi/2. |x| < 2^63 makes
        // k < 2^63, so pi/2 within 3 units at scale Q puts k pi/2 within
        // 3k < 2^65 units; 70 more bits than P leave r within 2 units.
        constexpr long kExtra = 70;
        const long Q = P + kExtra;
        const Int xq = Scaled(x, Q);  // exact: |x| >= 3/4 has exponent >= -64
        const Int halfPi = PiScaled(Q - 1);
        const Int k = (xq + xq + halfPi) / (halfPi + halfPi);
        const Int rq = xq - k * halfPi;
        rNegative = rq.Sign() < 0;
        r = rq.Abs() >> kExtra;
        errorR = 2;
        quadrant = k.Mod4();
        if (r <= Int(errorR)) return std::nullopt;  // the sign of r is not known yet
    }
    // sin x: sin r, cos r, -sin r, -cos r by quadrant; cos x: cos r, -sin r, -cos r, sin r.
    const bool useSine = sine == (quadrant % 2 == 0);
    bool negative = sine ? quadrant >= 2 : quadrant == 1 || quadrant == 2;
    if (useSine && rNegative) negative = !negative;
    if (sine && x.negative) negative = !negative;
    Int value;
    // sin and cos change by at most the change in r.
    const std::uint64_t error = errorR + SinOrCosSeries(r, P, useSine, value);
    return Decide(value, error, P, negative);
}

// t' = t / (1 + sqrt(1 + t^2)), so atan t = 2 atan t'. For 0 <= t <= 1 the
// map is 1/2-Lipschitz and the floors here cost under 1.5 units, so an input
// within e units gives a result within e/2 + 1.5.
Int HalveAtanArgument(const Int& T, long P)
{
    const Int one = Int::PowerOfTwo(P);
    const Int root = ((one + ((T * T) >> P)) << P).Sqrt();
    return (T << P) / (one + root);
}

// atan t for t = T 2^-P, 0 <= t <= 1/8, by its series; returns the error in
// units. Powers of t are within 2.04 units (t^2 <= 1/64), terms within 1.7,
// and the first power that came out 0 bounds the rest of the series.
std::uint64_t AtanSeries(const Int& T, long P, Int& sum)
{
    const Int t2 = (T * T) >> P;
    Int power = T;
    sum = T;
    std::uint64_t n = 0;
    for (unsigned long k = 3; power.Sign() != 0; k += 2) {
        power = (power * t2) >> P;
        const Int term = power / k;
        sum = ++n % 2 ? sum - term : sum + term;
    }
    return 4 * (n + 2);
}

// atan2(y, x) for finite nonzero y and x, at scale P.
std::optional<Bits> Atan2At(const Exact& y, const Exact& x, long P)
{
    // t = the smaller magnitude over the larger, in [0, 1].
    const bool swapped = CompareMagnitudes(y, x) > 0;
    const Exact& numerator = swapped ? x : y;
    const Exact& denominator = swapped ? y : x;
    const long shift = numerator.exponent - denominator.exponent + P;
    const Int T0 = shift >= 0 ? (Int(numerator.significand) << shift) / Int(denominator.significand)
                              : Int(numerator.significand) / (Int(denominator.significand) << -shift);
    Int T = T0;
    std::uint64_t error = 1;
    int halvings = 0;
    for (; T > Int::PowerOfTwo(P - 3); ++halvings) {
        T = HalveAtanArgument(T, P);
        error = (error + 1) / 2 + 2;
    }
    Int angle;
    error += AtanSeries(T, P, angle);  // atan changes by at most the change in t
    angle = angle << halvings;
    error <<= halvings;
    if (swapped) {  // pi/2 - atan(|x| / |y|)
        angle = PiScaled(P - 1) - angle;
        error += 3;
    }
    if (x.negative) {  // pi - angle
        angle = PiScaled(P) - angle;
        error += 3;
    }
    return Decide(angle, error, P, y.negative);
}

// k pi / 2^shift at scale P.
std::optional<Bits> PiMultipleAt(std::uint64_t k, long shift, long P)
{
    return Decide(Int(k) * PiScaled(P - shift), 3 * k, P, false);
}

// Tries ever more bits until the interval rounds one way. 2^18 bits is far
// beyond what any case here needs (the widest, a result a hair below half the
// smallest denormal, settles at about 66,000).
template <class Attempt>
Bits Settle(long precision, Attempt attempt)
{
    for (; precision <= (long{1} << 18); precision *= 2)
        if (const auto result = attempt(precision)) return *result;
    ADD_FAILURE() << "the exact computation did not settle the rounding";
    return kIndefinite;
}

// Finite nonzero arguments below 2^63 in magnitude.
Bits ExactSinOrCos(Bits x, bool sine)
{
    const Exact e = ToExact(x);
    const long start = 192 + (sine ? std::max(0L, -e.Magnitude()) : 0);
    return Settle(start, [&](long P) { return SinOrCosAt(e, sine, P); });
}
Bits ExactSin(Bits x) { return ExactSinOrCos(x, true); }
Bits ExactCos(Bits x) { return ExactSinOrCos(x, false); }

// Finite nonzero operands.
Bits ExactAtan2(Bits y, Bits x)
{
    const Exact ey = ToExact(y);
    const Exact ex = ToExact(x);
    // Start with enough bits for a result near |y| / |x| when it is small.
    const bool small = CompareMagnitudes(ey, ex) <= 0 && !ex.negative;
    const long start = 192 + (small ? std::max(0L, ex.Magnitude() - ey.Magnitude()) : 0);
    return Settle(start, [&](long P) { return Atan2At(ey, ex, P); });
}

// k pi / 2^shift rounded; k < 2^60.
Bits RoundedPiMultiple(std::uint64_t k, long shift)
{
    return Settle(192, [&](long P) { return PiMultipleAt(k, shift, P); });
}

// k pi/4 rounded, for k >= 0; +0 for k = 0.
Bits QuarterPis(int k) { return k == 0 ? kPlusZero : RoundedPiMultiple(static_cast<std::uint64_t>(k), 2); }

void ExpectSinAndCos(Bits x)
{
    EXPECT_TRUE(Agrees("sin(" + Hex(x) + ")", ExactSin(x), cr::Sin(x)));
    EXPECT_TRUE(Agrees("cos(" + Hex(x) + ")", ExactCos(x), cr::Cos(x)));
}

void ExpectAtan2(Bits y, Bits x)
{
    EXPECT_TRUE(Agrees("atan2(" + Hex(y) + ", " + Hex(x) + ")", ExactAtan2(y, x), cr::Atan2(y, x)));
}

struct Argument {
    const char* name;
    Bits x;
};

// ---------------------------------------------------------------------------
// The exact computation itself, on facts known beforehand.

TEST(ExactComputation, AgreesWithKnownValues)
{
    EXPECT_TRUE(Agrees("pi", kPi, RoundedPiMultiple(1, 0)));
    EXPECT_TRUE(Agrees("pi/2", B(0x3FFF, 0xC90FDAA22168C235), RoundedPiMultiple(1, 1)));
    EXPECT_TRUE(Agrees("sin 1/2", B(0x3FFD, 0xF57743A2582F7F44), ExactSin(B(0x3FFE, kIntegerBit))));  // 0.479425538604203000273...
    EXPECT_TRUE(Agrees("atan 1", RoundedPiMultiple(1, 2), ExactAtan2(kOne, kOne)));
    // A denormal on the grid stays itself; the rounding code must not shift it.
    EXPECT_TRUE(Agrees("round 2^-16445", kSmallestDenormal, RoundToExtended(Int(1), 16445)));
    EXPECT_TRUE(Agrees("round 2^-16446", kPlusZero, RoundToExtended(Int(1), 16446)));  // a tie, to even
    EXPECT_TRUE(Agrees("round 3 2^-16446", B(0x0000, 2), RoundToExtended(Int(3), 16446)));
    EXPECT_TRUE(Agrees("round 2^65 - 1", B(kBias + 65, kIntegerBit),
                       RoundToExtended((Int(~std::uint64_t{0}) << 1) + Int(1), 0)));
}

// ---------------------------------------------------------------------------
// Sine and cosine.

TEST(CorrectlyRounded, SinAndCosRules)
{
    const Bits nan = kIndefinite;
    const struct {
        const char* name;
        Bits x;
        Bits sin;
        Bits cos;
    } cases[] = {
        {"+0", kPlusZero, kPlusZero, kOne},
        {"-0", kMinusZero, kMinusZero, kOne},
        {"2^63", B(0x403E, kIntegerBit), kPlusZero, kPlusZero},
        {"-2^63", B(0xC03E, kIntegerBit), kPlusZero, kPlusZero},
        {"2^63 + 1 ulp", B(0x403E, kIntegerBit | 1), kPlusZero, kPlusZero},
        {"largest finite", kLargestFinite, kPlusZero, kPlusZero},
        {"-largest finite", Negate(kLargestFinite), kPlusZero, kPlusZero},
        {"+infinity", kPlusInf, kPlusZero, kPlusZero},
        {"-infinity", kMinusInf, kPlusZero, kPlusZero},
        {"quiet NaN", B(0x7FFF, 0xC000000000000000), nan, nan},
        {"negative quiet NaN with payload", B(0xFFFF, 0xC000000000001234), nan, nan},
        {"signalling NaN", B(0x7FFF, 0x8000000000000001), nan, nan},
        {"pseudo-NaN", B(0x7FFF, 0x4000000000000000), nan, nan},
        {"pseudo-infinity", B(0x7FFF, 0), nan, nan},
        {"negative pseudo-infinity", B(0xFFFF, 0), nan, nan},
        {"unnormal near 1", B(0x3FFF, 0x4000000000000000), nan, nan},
        {"unnormal with zero significand", B(0x3FFF, 0), nan, nan},
        {"unnormal in the lowest normal binade", B(0x0001, 0x7FFFFFFFFFFFFFFF), nan, nan},
        {"unnormal past 2^63", B(0x5000, 0x7FFFFFFFFFFFFFFF), nan, nan},
        {"negative unnormal", B(0xBFFF, 0x4000000000000000), nan, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Agrees("sin(" + Hex(c.x) + ")", c.sin, cr::Sin(c.x)));
        EXPECT_TRUE(Agrees("cos(" + Hex(c.x) + ")", c.cos, cr::Cos(c.x)));
    }
}

TEST(CorrectlyRounded, SinAndCosNearMultiplesOfQuarterPi)
{
    // k pi/4 rounded to the format, and its neighbours: near multiples of pi
    // the sine is tiny, near odd multiples of pi/2 the cosine.
    const std::uint64_t multiples[] = {1, 2, 3, 4, 5, 6, 7, 8, 100, 1000001, 12345678901, (std::uint64_t{1} << 40) + 1,
                                       (std::uint64_t{1} << 59) - 1};
    for (const std::uint64_t k : multiples) {
        const Bits center = RoundedPiMultiple(k, 2);
        for (int step = -2; step <= 2; ++step) {
            const Bits x = StepUlps(center, step);
            SCOPED_TRACE("k = " + std::to_string(k) + ", " + std::to_string(step) + " ulp: " + Hex(x));
            ExpectSinAndCos(x);
            ExpectSinAndCos(Negate(x));
        }
    }
}

TEST(CorrectlyRounded, SinAndCosOfTinyArguments)
{
    const Argument cases[] = {
        {"smallest denormal", kSmallestDenormal},
        {"denormal with many bits", B(0x0000, 0x0123456789ABCDEF)},
        {"largest denormal", B(0x0000, 0x7FFFFFFFFFFFFFFF)},
        {"pseudo-denormal 2^-16382", B(0x0000, kIntegerBit)},
        {"pseudo-denormal with low bits", B(0x0000, 0xC000000000000001)},
        {"smallest normal", B(0x0001, kIntegerBit)},
        {"2^-8000", B(kBias - 8000, kIntegerBit)},
        {"just below 2^-8000", B(kBias - 8001, ~std::uint64_t{0})},
        {"2^-8000 with many bits", B(kBias - 8000, 0xA3B5C7D9E1F30517)},
        {"just below 2^-70", B(kBias - 71, ~std::uint64_t{0})},
        {"2^-33 + 1 ulp", B(kBias - 33, kIntegerBit | 1)},
        {"2^-32", B(kBias - 32, kIntegerBit)},
        {"2^-21 with many bits", B(kBias - 21, 0xF0E1D2C3B4A59687)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSinAndCos(c.x);
        ExpectSinAndCos(Negate(c.x));
        // Below 2^-70 the rounding is settled by reasoning too: sin x lies
        // within |x|^3/6 < 2^-140 |x| below |x| and cos x within x^2/2 < 2^-140
        // below 1, far inside half an ulp, so sin x rounds to x and cos x to 1
        // (a pseudo-denormal comes back in the normal encoding of its value).
        if (ToExact(c.x).Magnitude() <= -70) {
            const bool pseudoDenormal = Field(c.x) == 0 && (c.x.significand & kIntegerBit);
            const Bits value = pseudoDenormal ? B(0x0001, c.x.significand) : c.x;
            EXPECT_TRUE(Agrees("exact sin", value, ExactSin(c.x)));
            EXPECT_TRUE(Agrees("exact cos", kOne, ExactCos(c.x)));
        }
    }
}

// Extended values in [1, 2^63) closest to a multiple of pi/2, found from the
// continued fractions of pi 2^(62-j) (x = M 2^(j-63) near k pi/2 means M/k is
// near pi 2^(62-j)). The reduced argument loses up to 130 bits to cancellation.
const struct NearMultiple {
    const char* name;
    Bits x;
    bool evenK;  // near a multiple of pi: the sine is tiny, else the cosine
} kNearMultiples[] = {
    {"k = 842468587426513207, r = -2^-67.2, 2^-64.2 ulp", B(0x403B, 0x92EBC57F85963E64), false},
    {"k = 438343885646655021, r = 2^-63.6, 2^-59.6 ulp", B(0x403A, 0x98E37A2CFEAD529F), false},
    {"k = 202062350889929093, r = -2^-64.5, 2^-59.5 ulp", B(0x4039, 0x8CF410D20C7F2A29), false},
    {"k = 404124701779858186, r = -2^-63.5, 2^-59.5 ulp", B(0x403A, 0x8CF410D20C7F2A29), true},
    {"k = 29535191844590741, r = 2^-66.0, 2^-58.0 ulp", B(0x4036, 0xA4D2E387F0DB7B15), false},
    {"k = 118140767378362964, r = 2^-64.0, 2^-58.0 ulp", B(0x4038, 0xA4D2E387F0DB7B15), true},
    {"k = 351706309551275, r = -2^-68.2, 2^-53.2 ulp", B(0x402F, 0xFB3AB09A4BA1D149), false},
    {"k = 5627300952820400, r = -2^-64.2, 2^-53.2 ulp", B(0x4033, 0xFB3AB09A4BA1D149), true},
};

TEST(CorrectlyRounded, SinAndCosOfHugeArguments)
{
    const Argument cases[] = {
        {"2^63 - 1 ulp", B(0x403D, ~std::uint64_t{0})},
        {"2^62", B(0x403D, kIntegerBit)},
        {"2^63 - 1", Whole((std::uint64_t{1} << 63) - 1)},
        {"10^18", Whole(1000000000000000000)},
        {"2^53 + 1", Whole((std::uint64_t{1} << 53) + 1)},
        {"2^32 - 1", Whole(0xFFFFFFFF)},
        {"1e9 + 7", Whole(1000000007)},
        {"an odd 63-bit whole number", Whole(0x5DEECE66D2B7E151)},
        {"1.5 2^62", B(0x403D, 0xC000000000000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSinAndCos(c.x);
        ExpectSinAndCos(Negate(c.x));
    }
    for (const auto& c : kNearMultiples) {
        SCOPED_TRACE(c.name);
        ExpectSinAndCos(c.x);
        ExpectSinAndCos(Negate(c.x));
        ExpectSinAndCos(StepUlps(c.x, 1));
        ExpectSinAndCos(StepUlps(c.x, -1));
        // The table is what it says: the small one of the two is below 2^-62.
        const Bits small = c.evenK ? ExactSin(c.x) : ExactCos(c.x);
        EXPECT_LT(static_cast<int>(Field(small)), kBias - 62) << Hex(small);
    }
}

TEST(CorrectlyRounded, SinAndCosNearMultiplesOfHalfPiInEveryBinade)
{
    // For each binade [2^j, 2^(j+1)), the convergents p/q of pi 2^(62-j) with
    // 2^63 <= p < 2^64 give x = p 2^(j-63) near q pi/2. pi at 512 bits is far
    // more than these convergents need; a slightly worse x would only make an
    // easier case, never a wrong check.
    const Int pi = PiScaled(512);
    int checked = 0;
    for (long j = 0; j <= 62; ++j) {
        Int a = pi, b = Int::PowerOfTwo(512 - 62 + j);
        Int p0 = Int(0), p1 = Int(1);
        while (b.Sign() != 0) {
            const Int c = a / b;
            Int p2 = c * p1 + p0;
            if (p2 >= Int::PowerOfTwo(64)) break;
            if (p2 >= Int::PowerOfTwo(63)) {
                const Bits x = B(static_cast<std::uint16_t>(kBias + j), p2.Low64());
                // Appended, not "..." + to_string(j): GCC 12's -Wrestrict misreads
                // that form on 32-bit x86.
                std::string binade = "binade 2^";
                binade += std::to_string(j);
                SCOPED_TRACE(binade);
                ExpectSinAndCos(x);
                ++checked;
            }
            p0 = std::move(p1);
            p1 = std::move(p2);
            Int rest = a - c * b;
            a = std::move(b);
            b = std::move(rest);
        }
    }
    EXPECT_GE(checked, 40);
}

// ---------------------------------------------------------------------------
// atan2.

TEST(CorrectlyRounded, Atan2OfZerosAndInfinities)
{
    const Bits denormal = B(0x0000, 0x0000000000000003);
    const struct {
        const char* name;
        Bits y;
        Bits x;
        int quarterPis;  // the result in units of pi/4; 0 is a zero
        bool negative;
    } cases[] = {
        {"+0, +0", kPlusZero, kPlusZero, 0, false},
        {"-0, +0", kMinusZero, kPlusZero, 0, true},
        {"+0, -0", kPlusZero, kMinusZero, 4, false},
        {"-0, -0", kMinusZero, kMinusZero, 4, true},
        {"+0, -1", kPlusZero, kMinusOne, 4, false},
        {"-0, -1", kMinusZero, kMinusOne, 4, true},
        {"+0, -denormal", kPlusZero, Negate(denormal), 4, false},
        {"-0, -largest", kMinusZero, Negate(kLargestFinite), 4, true},
        {"+0, 1", kPlusZero, kOne, 0, false},
        {"-0, 1", kMinusZero, kOne, 0, true},
        {"+0, denormal", kPlusZero, denormal, 0, false},
        {"-0, largest", kMinusZero, kLargestFinite, 0, true},
        {"1, +0", kOne, kPlusZero, 2, false},
        {"1, -0", kOne, kMinusZero, 2, false},
        {"-1, +0", kMinusOne, kPlusZero, 2, true},
        {"-1, -0", kMinusOne, kMinusZero, 2, true},
        {"denormal, -0", denormal, kMinusZero, 2, false},
        {"-largest, +0", Negate(kLargestFinite), kPlusZero, 2, true},
        {"1, +inf", kOne, kPlusInf, 0, false},
        {"-1, +inf", kMinusOne, kPlusInf, 0, true},
        {"largest, +inf", kLargestFinite, kPlusInf, 0, false},
        {"-denormal, +inf", Negate(denormal), kPlusInf, 0, true},
        {"+0, +inf", kPlusZero, kPlusInf, 0, false},
        {"-0, +inf", kMinusZero, kPlusInf, 0, true},
        {"1, -inf", kOne, kMinusInf, 4, false},
        {"-1, -inf", kMinusOne, kMinusInf, 4, true},
        {"largest, -inf", kLargestFinite, kMinusInf, 4, false},
        {"+0, -inf", kPlusZero, kMinusInf, 4, false},
        {"-0, -inf", kMinusZero, kMinusInf, 4, true},
        {"+inf, 1", kPlusInf, kOne, 2, false},
        {"-inf, 1", kMinusInf, kOne, 2, true},
        {"+inf, -1", kPlusInf, kMinusOne, 2, false},
        {"-inf, -largest", kMinusInf, Negate(kLargestFinite), 2, true},
        {"+inf, denormal", kPlusInf, denormal, 2, false},
        {"+inf, +0", kPlusInf, kPlusZero, 2, false},
        {"-inf, -0", kMinusInf, kMinusZero, 2, true},
        {"+inf, +inf", kPlusInf, kPlusInf, 1, false},
        {"-inf, +inf", kMinusInf, kPlusInf, 1, true},
        {"+inf, -inf", kPlusInf, kMinusInf, 3, false},
        {"-inf, -inf", kMinusInf, kMinusInf, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bits expected = c.negative ? Negate(QuarterPis(c.quarterPis)) : QuarterPis(c.quarterPis);
        EXPECT_TRUE(Agrees("atan2(" + Hex(c.y) + ", " + Hex(c.x) + ")", expected, cr::Atan2(c.y, c.x)));
    }
    // The rounded pi is the bound of every result.
    EXPECT_TRUE(Agrees("atan2(+0, -0)", kPi, cr::Atan2(kPlusZero, kMinusZero)));
}

TEST(CorrectlyRounded, Atan2OfNaNsAndInvalidEncodings)
{
    const Argument invalid[] = {
        {"quiet NaN", B(0x7FFF, 0xC000000000000000)},
        {"negative quiet NaN", B(0xFFFF, 0xC000000000000000)},
        {"signalling NaN", B(0x7FFF, 0x8000000000000001)},
        {"pseudo-NaN", B(0x7FFF, 0x4000000000000001)},
        {"pseudo-infinity", B(0x7FFF, 0)},
        {"unnormal", B(0x3FFF, 0x4000000000000000)},
        {"unnormal with zero significand", B(0xC000, 0)},
    };
    const Bits partners[] = {kPlusZero, kMinusZero, kOne, kMinusOne, kPlusInf, kMinusInf, kSmallestDenormal,
                             B(0x7FFF, 0xC000000000000000)};
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.name);
        for (const Bits other : partners) {
            EXPECT_TRUE(Agrees("atan2(" + Hex(c.x) + ", " + Hex(other) + ")", kIndefinite, cr::Atan2(c.x, other)));
            EXPECT_TRUE(Agrees("atan2(" + Hex(other) + ", " + Hex(c.x) + ")", kIndefinite, cr::Atan2(other, c.x)));
        }
    }
}

TEST(CorrectlyRounded, Atan2HardCases)
{
    const Bits two = Whole(2);
    const struct {
        const char* name;
        Bits y;
        Bits x;
    } cases[] = {
        // Near pi: pi - t rounds to the rounded pi until t passes about 0.2686 2^-62.
        {"smallest denormal over -1, just under pi", kSmallestDenormal, kMinusOne},
        {"-smallest denormal over -1", Negate(kSmallestDenormal), kMinusOne},
        {"2^-64 over -1", B(kBias - 64, kIntegerBit), kMinusOne},
        {"0.2686 2^-62 over -1", B(kBias - 64, 0x8982000000000000), kMinusOne},
        {"0.2688 2^-62 over -1", B(kBias - 64, 0x8984000000000000), kMinusOne},
        {"-2^-63 over -1", B(0x8000 | (kBias - 63), kIntegerBit), kMinusOne},
        {"1 over -largest", kOne, Negate(kLargestFinite)},
        // Near +-pi/2.
        {"1 over smallest denormal", kOne, kSmallestDenormal},
        {"1 over -smallest denormal", kOne, Negate(kSmallestDenormal)},
        {"-largest over -smallest denormal", Negate(kLargestFinite), Negate(kSmallestDenormal)},
        {"1 over 2^-70", kOne, B(kBias - 70, kIntegerBit)},
        {"-1 over -2^-70", kMinusOne, B(0x8000 | (kBias - 70), kIntegerBit)},
        {"2^63 over 1", B(0x403E, kIntegerBit), kOne},
        // Denormal results, and results that round to zero.
        {"smallest denormal over 1", kSmallestDenormal, kOne},
        {"smallest denormal over 2, just under half of it", kSmallestDenormal, two},
        {"-smallest denormal over 2", Negate(kSmallestDenormal), two},
        {"smallest denormal over 1.5", kSmallestDenormal, B(0x3FFF, 0xC000000000000000)},
        {"3 denormal units over 2, just under 1.5 units", B(0x0000, 3), two},
        {"5 denormal units over 2, just under 2.5 units", B(0x0000, 5), two},
        {"largest denormal over 1", B(0x0000, 0x7FFFFFFFFFFFFFFF), kOne},
        {"smallest normal over 1", B(0x0001, kIntegerBit), kOne},
        {"smallest normal over 3", B(0x0001, kIntegerBit), Whole(3)},
        {"pseudo-denormal over 1", B(0x0000, 0xC000000000000001), kOne},
        {"2^-16000 over 7", B(kBias - 16000, 0xDEADBEEFCAFEF00D), Whole(7)},
        {"smallest denormal over largest", kSmallestDenormal, kLargestFinite},
        {"-smallest normal over 2^100", B(0x8001, kIntegerBit), B(kBias + 100, kIntegerBit)},
        // Ordinary angles and both halvings of the argument.
        {"4, 3", Whole(4), Whole(3)},
        {"1, 1", kOne, kOne},
        {"10, 10", Whole(10), Whole(10)},
        {"-1, -1", kMinusOne, kMinusOne},
        {"1, -1", kOne, kMinusOne},
        {"3, -4", Whole(3), Negate(Whole(4))},
        {"1 + 1 ulp, 1", B(0x3FFF, kIntegerBit | 1), kOne},
        {"1 - 1 ulp, 1", B(0x3FFE, ~std::uint64_t{0}), kOne},
        {"1, 8", kOne, Whole(8)},
        {"1, 7", kOne, Whole(7)},
        {"2^62 + 1, 2^62 - 1", Whole((std::uint64_t{1} << 62) + 1), Whole((std::uint64_t{1} << 62) - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAtan2(c.y, c.x);
        ExpectAtan2(Negate(c.y), c.x);
    }
}

// ---------------------------------------------------------------------------
// Seeded random arguments.

// A random finite nonzero value with an exponent field in [lowField, highField]
// (field 0 gives a denormal, with a random number of leading zeros).
Bits RandomValue(std::mt19937_64& random, unsigned lowField, unsigned highField)
{
    const auto field = static_cast<std::uint16_t>(std::uniform_int_distribution<unsigned>(lowField, highField)(random));
    const std::uint16_t sign = random() % 2 ? 0x8000 : 0;
    std::uint64_t significand = random();
    if (field == 0) {
        significand >>= 1 + random() % 63;
        if (significand == 0) significand = 1;
    } else {
        significand |= kIntegerBit;
    }
    return B(static_cast<std::uint16_t>(sign | field), significand);
}

TEST(CorrectlyRounded, RandomSinAndCos)
{
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 3000; ++i) {
        Bits x;
        switch (i % 4) {
        case 0: x = RandomValue(random, 0, kBias + 62); break;                 // the whole range below 2^63
        case 1: x = RandomValue(random, kBias - 70, kBias + 62); break;        // where the rounding is not x or 1
        default: x = RandomValue(random, kBias - 4, kBias + 10); break;        // angles people type
        }
        SCOPED_TRACE("case " + std::to_string(i));
        ExpectSinAndCos(x);
    }
}

TEST(CorrectlyRounded, RandomAtan2)
{
    std::mt19937_64 random(777);
    for (int i = 0; i < 3000; ++i) {
        const Bits x = RandomValue(random, kBias - 40, kBias + 40);
        const long field = static_cast<long>(Field(x));
        Bits y;
        if (i % 4 == 0) {
            y = RandomValue(random, 0, 0x7FFE);  // any ratio, down to results that round to zero
        } else {
            // Ratios from 2^-80 to 2^80: results near 0, pi/2 and pi.
            y = RandomValue(random, static_cast<unsigned>(field - 80), static_cast<unsigned>(field + 80));
        }
        SCOPED_TRACE("case " + std::to_string(i));
        ExpectAtan2(y, x);
    }
}

// ---------------------------------------------------------------------------
// MPFR's global state: the functions set their own exponent range and leave
// the caller's range and flags as they were.

TEST(CorrectlyRounded, KeepsTheCallersMpfrState)
{
    phasorix::test::ExpectMpfrStateKept([] {
        EXPECT_TRUE(Agrees("sin", kSmallestDenormal, cr::Sin(kSmallestDenormal)));
        EXPECT_TRUE(Agrees("cos", kOne, cr::Cos(kSmallestDenormal)));
        EXPECT_TRUE(Agrees("atan2", kSmallestDenormal, cr::Atan2(kSmallestDenormal, kOne)));
        EXPECT_TRUE(Agrees("atan2", RoundedPiMultiple(1, 1), cr::Atan2(kLargestFinite, kSmallestDenormal)));
    });
}

}  // namespace
