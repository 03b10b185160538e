// The 80-bit extended real every computation uses, and its arithmetic with
// the calculator's fault rules.
//
// Each of the eight operations returns the exact result rounded once to the
// format: 64-bit significand, to nearest with ties to even, gradual underflow
// to denormals (the smallest is 2^-16445). So the same keys give the same bits
// on every processor. Invalid operations, division of a nonzero number by
// zero and overflow end an action with EInvalidOp, EZeroDivide or EOverflow,
// raised at the operation that caused them, before anything is stored;
// underflow, denormal operands and inexact results pass silently. So no
// infinity or NaN ever reaches a field.
//
// Two back ends compute + - x / and the square root (see Backend.h): the x87
// unit, and a portable one in standard C++. Sine, cosine and atan2 go through
// MPFR with either.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Backend.h"
#include "SoftFloat.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// An 80-bit extended real, in the x87 format. Any pattern of 80 bits can be
// held, including those the x87 refuses as operands.
class Extended {
public:
    Extended() = default;  // +0

    static constexpr Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand);
    std::uint16_t SignAndExponent() const;  // sign in bit 15, biased exponent (bias 16383) in bits 0..14
    std::uint64_t Significand() const;      // 64 bits, the integer bit explicit (bit 63)

    // Exact for every 64-bit whole number.
    static constexpr Extended FromInteger(std::int64_t value);
    static constexpr Extended FromWhole(std::uint64_t value);

    // True for the NaNs and for the patterns the x87 refuses as operands
    // (unnormals, pseudo-infinities, pseudo-NaNs): they all behave as NaNs.
    bool IsNaN() const;
    bool IsInfinite() const;
    // Zero of either sign.
    bool IsZero() const;
    bool SignBit() const { return (SignAndExponent() & 0x8000) != 0; }

    // Exact: only the sign changes.
    Extended operator-() const { return FromBits(static_cast<std::uint16_t>(SignAndExponent() ^ 0x8000), Significand()); }

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
    // Exact both ways: long double is this very format here.
    static Extended FromLongDouble(long double value);
#if PHASORIX_PORTABLE_ARITHMETIC
    long double ToLongDouble() const;
#else
    constexpr long double ToLongDouble() const { return value_; }
#endif
#endif

private:
#if PHASORIX_PORTABLE_ARITHMETIC
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
#else
    // Kept as the unit's own type, so the x87 computes on it directly.
    long double value_ = 0;

    // The x87 stores the 80 bits little-endian in the first 10 of 16 bytes.
    struct Layout {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::uint16_t padding[3];
    };
    static_assert(sizeof(Layout) == sizeof(long double));
#endif
};

constexpr Extended Extended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    Extended x;
#if PHASORIX_PORTABLE_ARITHMETIC
    x.significand_ = significand;
    x.signAndExponent_ = signAndExponent;
#else
    if (std::is_constant_evaluated()) {
        x.value_ = std::bit_cast<long double>(Layout{significand, signAndExponent, {0, 0, 0}});
    } else {
        // Two plain stores, which the unit then loads as one: building the
        // whole 16 bytes first costs a stalled load each time.
        std::memcpy(&x.value_, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&x.value_) + 8, &signAndExponent, sizeof signAndExponent);
    }
#endif
    return x;
}

#if PHASORIX_PORTABLE_ARITHMETIC

inline std::uint16_t Extended::SignAndExponent() const
{
    return signAndExponent_;
}

inline std::uint64_t Extended::Significand() const
{
    return significand_;
}

#else

inline std::uint16_t Extended::SignAndExponent() const
{
    std::uint16_t bits = 0;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&value_) + 8, sizeof bits);
    return bits;
}

inline std::uint64_t Extended::Significand() const
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value_, sizeof bits);
    return bits;
}

#endif

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED

inline Extended Extended::FromLongDouble(long double value)
{
    Extended x;
#if PHASORIX_PORTABLE_ARITHMETIC
    std::memcpy(&x.significand_, &value, sizeof x.significand_);
    std::memcpy(&x.signAndExponent_, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof x.signAndExponent_);
#else
    x.value_ = value;
#endif
    return x;
}

#if PHASORIX_PORTABLE_ARITHMETIC
inline long double Extended::ToLongDouble() const
{
    long double value = 0;
    std::memcpy(&value, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent_, sizeof signAndExponent_);
    return value;
}
#endif

#endif

inline bool Extended::IsNaN() const
{
    return soft::IsNaN({Significand(), SignAndExponent()});
}

inline bool Extended::IsInfinite() const
{
    return (SignAndExponent() & 0x7FFF) == 0x7FFF && Significand() == 0x8000000000000000;
}

inline bool Extended::IsZero() const
{
    return (SignAndExponent() & 0x7FFF) == 0 && Significand() == 0;
}

constexpr Extended Extended::FromWhole(std::uint64_t value)
{
    if (value == 0) return Extended();
    const int shift = std::countl_zero(value);
    return FromBits(static_cast<std::uint16_t>(16383 + 63 - shift), value << shift);
}

constexpr Extended Extended::FromInteger(std::int64_t value)
{
    // The magnitude in unsigned arithmetic, so the most negative value is exact too.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return Extended();
    const int shift = std::countl_zero(magnitude);
    const int exponent = 16383 + 63 - shift;
    return FromBits(static_cast<std::uint16_t>(value < 0 ? exponent | 0x8000 : exponent), magnitude << shift);
}

// The extended real nearest to pi: significand C90FDAA22168C235, binary
// exponent 1, slightly above the true value.
inline constexpr Extended kPi = Extended::FromBits(0x4000, 0xC90FDAA22168C235);

Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
// A nonzero number divided by a zero of either sign is EZeroDivide; zero by
// zero is EInvalidOp.
Extended Div(Extended a, Extended b);
// Square roots are only taken of sums of squares, but a negative operand is
// still an invalid operation.
Extended Sqrt(Extended x);

// Sine and cosine never fail. They give 0 for arguments of magnitude 2^63 or
// more, which the x87 cannot reduce.
Extended Sin(Extended x);
Extended Cos(Extended x);

// atan2 with IEEE signed-zero rules: atan2(+0, -0) = pi, atan2(-0, -0) = -pi,
// atan2(-0, +0) = -0. Never fails; the result lies in [-pi, pi].
Extended Atan2(Extended y, Extended x);

// The modulus of a complex number, straight from the sum of the two squares
// with no scaling: parts beyond about 1e2466 overflow in the squares.
inline Extended Modulus(Extended real, Extended imaginary)
{
    return Sqrt(Add(Mul(imaginary, imaginary), Mul(real, real)));
}

// Puts the floating-point unit into the state the program computes in. The
// portable back end uses no floating-point unit, so there it does nothing.
void EstablishFloatEnvironment();

#if !PHASORIX_PORTABLE_ARITHMETIC
// x87 control word: full 64-bit precision, round to nearest even, all six
// exceptions masked (the checked operations detect faults from their results).
inline constexpr std::uint16_t kControlWord = 0x037F;

std::uint16_t CurrentControlWord();
#endif

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
