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

#include <cstdint>

#include "Arithmetic.h"
#include "Backend.h"
#include "Engine.h"
#include "Float80.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// An 80-bit extended real (see Float80.h). Any pattern of 80 bits can be
// held, including those the x87 refuses as operands.
class Extended {
public:
    Extended() = default;  // +0

    static constexpr Extended FromBits(float80::Bits bits) { return FromReal(arithmetic::FromBits(bits)); }
    float80::Bits ToBits() const { return arithmetic::ToBits(value_); }
    std::uint16_t SignAndExponent() const { return ToBits().signAndExponent; }
    std::uint64_t Significand() const { return ToBits().significand; }

    // Exact for every 64-bit whole number.
    static constexpr Extended FromInteger(std::int64_t value);
    static constexpr Extended FromWhole(std::uint64_t value) { return FromBits(float80::FromWhole(false, value)); }

    // True for the NaNs and for the patterns the x87 refuses as operands
    // (unnormals, pseudo-infinities, pseudo-NaNs): they all behave as NaNs.
    bool IsNaN() const { return float80::IsNaN(ToBits()); }
    bool IsInfinite() const { return float80::IsInfinite(ToBits()); }
    // Zero of either sign.
    bool IsZero() const { return float80::IsZero(ToBits()); }
    bool SignBit() const { return float80::SignOf(ToBits()); }

    // Exact: only the sign changes.
    Extended operator-() const { return FromBits(float80::Negate(ToBits())); }

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
    // Exact both ways: long double is this very format here.
    static Extended FromLongDouble(long double value) { return FromReal(arithmetic::FromLongDouble(value)); }
    constexpr long double ToLongDouble() const { return arithmetic::ToLongDouble(value_); }
#endif

    // The value as the back end computes on it, and back.
    static constexpr Extended FromReal(arithmetic::Real value)
    {
        Extended x;
        x.value_ = value;
        return x;
    }
    constexpr arithmetic::Real ToReal() const { return value_; }

private:
    // On the x87 the unit's own type, so it computes on it directly.
    arithmetic::Real value_{};
};

constexpr Extended Extended::FromInteger(std::int64_t value)
{
    // The magnitude in unsigned arithmetic, so the most negative value is exact too.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromBits(float80::FromWhole(value < 0, magnitude));
}

// The extended real nearest to pi (see Float80.h).
inline constexpr Extended kPi = Extended::FromBits(float80::kPi);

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

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
