// The 80-bit extended format every value of the calculator is held in, as
// the x87 stores it: a sign bit, a 15-bit exponent biased by 16383 and a
// 64-bit significand whose integer bit is explicit.
//
// This is the one place that knows the layout; the back ends, the number
// text, the tests and the benchmark all spell the format through it. It does
// not depend on which back end computes.
#pragma once

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

// Where long double is this very format (x86 with GCC or Clang, 64 or 32
// bits), values copy to and from it exactly. The build says where that is
// (CMakeLists.txt); the compiler's own description of long double confirms it.
#ifndef PHASORIX_LONG_DOUBLE_IS_EXTENDED
#error "PHASORIX_LONG_DOUBLE_IS_EXTENDED comes from the build (CMakeLists.txt): 1 where long double is the x87's extended type, else 0"
#endif
#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double is not the 80-bit extended type here");
#endif

namespace phasorix::float80 {

// The 80 bits, written in the order they are printed: sign and exponent, then
// the significand. Any pattern can be held, including those the x87 refuses
// as operands.
struct Bits {
    std::uint16_t signAndExponent = 0;  // sign in bit 15, biased exponent in bits 0..14
    std::uint64_t significand = 0;      // the integer bit explicit, in bit 63
    friend constexpr bool operator==(const Bits&, const Bits&) = default;
};

inline constexpr int kBias = 16383;
// The exponent field's mask; a field of all ones is an infinity or a NaN.
inline constexpr unsigned kExponentMask = 0x7FFF;
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// The top fraction bit: set in a quiet NaN, clear in a signalling one.
inline constexpr std::uint64_t kQuietBit = kIntegerBit >> 1;
inline constexpr int kSignificandBits = 64;
// Binary exponents of the normal range: 2^kMinExponent is the smallest normal
// number, and the largest finite one lies just under 2^(kMaxExponent + 1).
inline constexpr int kMinExponent = 1 - kBias;                       // -16382
inline constexpr int kMaxExponent = static_cast<int>(kExponentMask) - 1 - kBias;  // 16383
// A denormal's value is its significand times 2^-kDenormalScale (2^-16445).
inline constexpr int kDenormalScale = (kSignificandBits - 1) - kMinExponent;
static_assert(kDenormalScale == 16445);

constexpr unsigned ExponentField(Bits x) { return x.signAndExponent & kExponentMask; }
constexpr bool SignOf(Bits x) { return (x.signAndExponent & kSignBit) != 0; }

// sign, exponent field and significand put together; the field is masked.
constexpr Bits Make(bool sign, unsigned field, std::uint64_t significand)
{
    return {static_cast<std::uint16_t>((sign ? kSignBit : 0u) | (field & kExponentMask)), significand};
}

// 2^e x significand / 2^63, for e in the normal range.
constexpr Bits Normal(bool sign, int e, std::uint64_t significand)
{
    return Make(sign, static_cast<unsigned>(e + kBias), significand);
}

constexpr Bits Infinity(bool sign) { return Make(sign, kExponentMask, kIntegerBit); }
constexpr Bits Zero(bool sign) { return Make(sign, 0, 0); }
inline constexpr Bits kInfinity = Infinity(false);

// Exact: only the sign changes, whatever the pattern.
constexpr Bits Negate(Bits x)
{
    x.signAndExponent ^= kSignBit;
    return x;
}

// Whole numbers, exactly: every 64-bit one has a 64-bit significand.
constexpr Bits FromWhole(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0) return Zero(negative);
    const int shift = std::countl_zero(magnitude);
    return Normal(negative, kSignificandBits - 1 - shift, magnitude << shift);
}

// The x87's "real indefinite", the NaN it makes for an invalid operation.
inline constexpr Bits kIndefinite = Make(true, kExponentMask, kIntegerBit | kQuietBit);

// The extended real nearest to pi: significand C90FDAA22168C235, binary
// exponent 1, slightly above the true value.
inline constexpr Bits kPi = Normal(false, 1, 0xC90FDAA22168C235);

// True for the NaNs and for the patterns the x87 refuses as operands
// (unnormals: an exponent field of 1..32766 without the integer bit;
// pseudo-infinities and pseudo-NaNs: field 32767 without it). All of them
// behave as NaNs. Denormals and pseudo-denormals (field 0) are numbers.
constexpr bool IsNaN(Bits x)
{
    const unsigned field = ExponentField(x);
    const bool integerBit = (x.significand & kIntegerBit) != 0;
    if (field == kExponentMask) return !integerBit || (x.significand << 1) != 0;
    return field != 0 && !integerBit;
}

// A NaN proper, as the x87 makes one: a field of all ones, the integer bit
// set and a fraction that is not zero. Not the pseudo-NaNs and the other
// refused patterns IsNaN also counts.
constexpr bool IsProperNaN(Bits x)
{
    return ExponentField(x) == kExponentMask && (x.significand & kIntegerBit) != 0 && (x.significand << 1) != 0;
}

constexpr bool IsInfinite(Bits x)
{
    return ExponentField(x) == kExponentMask && x.significand == kIntegerBit;
}

// Zero of either sign.
constexpr bool IsZero(Bits x)
{
    return ExponentField(x) == 0 && x.significand == 0;
}

// "sign and exponent:significand" in hexadecimal, "3FFF:8000000000000000"
// for 1, as the tests and fuzz reports print a pattern.
inline std::string Hex(Bits x)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(x.signAndExponent),
                  static_cast<unsigned long long>(x.significand));
    return text;
}

// The binary exponent given to zero: below every other, so among exponents
// compared for a scale it never wins.
inline constexpr int kZeroExponent = INT_MIN / 4;

// The power of two the significand's lowest bit stands for, in a finite x:
// a finite value is its significand times 2^UnitExponent. Denormals share
// the smallest normal's, -kDenormalScale.
constexpr int UnitExponent(Bits x)
{
    const int field = static_cast<int>(ExponentField(x));
    return (field == 0 ? 1 : field) - kBias - (kSignificandBits - 1);
}

// floor(log2 |x|) of a finite x, read from its bits: exact for denormals too.
constexpr int BinaryExponent(Bits x)
{
    if (IsZero(x)) return kZeroExponent;
    return UnitExponent(x) + (kSignificandBits - 1) - std::countl_zero(x.significand);
}

// x / 2^shift as a double, straight from the bits, so a value far outside
// double's range still lands near 1 once `shift` is its own exponent.
inline double ScaledDouble(Bits x, int shift)
{
    if (IsZero(x)) return 0.0;
    const double magnitude = std::ldexp(static_cast<double>(x.significand), UnitExponent(x) - shift);
    return SignOf(x) ? -magnitude : magnitude;
}

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED

// long double keeps the 80 bits little-endian in its first ten bytes; the
// rest (two bytes on 32-bit x86, six on x86-64) is padding.
namespace detail {
struct LongDoubleLayout {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    unsigned char padding[sizeof(long double) - 10];
};
static_assert(sizeof(LongDoubleLayout) == sizeof(long double));
}  // namespace detail

constexpr long double ToLongDouble(Bits x)
{
    if (std::is_constant_evaluated())
        return std::bit_cast<long double>(detail::LongDoubleLayout{x.significand, x.signAndExponent, {}});
    // Two plain stores, which the unit then loads as one: building the whole
    // long double first costs a stalled load each time.
    long double value = 0;
    std::memcpy(&value, &x.significand, sizeof x.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &x.signAndExponent, sizeof x.signAndExponent);
    return value;
}

inline Bits FromLongDouble(long double value)
{
    Bits x;
    std::memcpy(&x.significand, &value, sizeof x.significand);
    std::memcpy(&x.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof x.signAndExponent);
    return x;
}

#endif

}  // namespace phasorix::float80
