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
#include <cstring>
#include <type_traits>

// Where long double is this very format (x86 with GCC or Clang, 64 or 32
// bits), values copy to and from it exactly.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define PHASORIX_LONG_DOUBLE_IS_EXTENDED 1
#else
#define PHASORIX_LONG_DOUBLE_IS_EXTENDED 0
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
inline constexpr int kSignificandBits = 64;
// Binary exponents of the normal range: 2^kMinExponent is the smallest normal
// number, and the largest finite one lies just under 2^(kMaxExponent + 1).
inline constexpr int kMinExponent = 1 - kBias;                       // -16382
inline constexpr int kMaxExponent = static_cast<int>(kExponentMask) - 1 - kBias;  // 16383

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

inline constexpr Bits kInfinity = Make(false, kExponentMask, kIntegerBit);

// Whole numbers, exactly: every 64-bit one has a 64-bit significand.
constexpr Bits FromWhole(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0) return Make(negative, 0, 0);
    const int shift = std::countl_zero(magnitude);
    return Normal(negative, kSignificandBits - 1 - shift, magnitude << shift);
}

// The x87's "real indefinite", the NaN it makes for an invalid operation.
inline constexpr Bits kIndefinite = Make(true, kExponentMask, kIntegerBit | (kIntegerBit >> 1));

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

constexpr bool IsInfinite(Bits x)
{
    return ExponentField(x) == kExponentMask && x.significand == kIntegerBit;
}

// Zero of either sign.
constexpr bool IsZero(Bits x)
{
    return ExponentField(x) == 0 && x.significand == 0;
}

// The binary exponent given to zero: below every other, so among exponents
// compared for a scale it never wins.
inline constexpr int kZeroExponent = INT_MIN / 4;

// floor(log2 |x|) of a finite x, read from its bits: exact for denormals too.
constexpr int BinaryExponent(Bits x)
{
    if (IsZero(x)) return kZeroExponent;
    const int field = static_cast<int>(ExponentField(x));
    const int top = 63 - std::countl_zero(x.significand);
    return (field == 0 ? 1 : field) - kBias - (kSignificandBits - 1) + top;
}

// x / 2^shift as a double, straight from the bits, so a value far outside
// double's range still lands near 1 once `shift` is its own exponent.
inline double ScaledDouble(Bits x, int shift)
{
    if (IsZero(x)) return 0.0;
    const int field = static_cast<int>(ExponentField(x));
    const double magnitude =
        std::ldexp(static_cast<double>(x.significand), (field == 0 ? 1 : field) - kBias - (kSignificandBits - 1) - shift);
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
