// Extended (80-bit) arithmetic with the calculator's fault rules.
//
// Invalid operations, division of a nonzero number by zero and overflow end an
// action; underflow, denormal operands and inexact results pass silently. The
// unit runs with every exception masked and each checked operation below tests
// its operands or its result, so a fault is raised at the operation that caused
// it, before anything is stored, and no infinity or NaN ever reaches a field.
// Testing values rather than status flags keeps this correct whatever order the
// compiler puts the instructions in.
#pragma once

#include <cfloat>
#include <cstdint>

namespace phasorix {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Phasorix computes in the 80-bit extended format: long double must be the x87 "
              "extended type (x86-64 with GCC or Clang, without -mlong-double-64/128)");

// The extended real nearest to pi: mantissa C90FDAA22168C235, binary exponent 1.
inline constexpr long double kPi = 0xC90FDAA22168C235p-62L;

// x87 control word: full 64-bit precision, round to nearest even, all six
// exceptions masked (faults are detected by the checked operations instead).
inline constexpr std::uint16_t kControlWord = 0x037F;

// Resets the floating-point unit (status flags, register stack, SSE state) and
// loads kControlWord. Called at start-up and after every fault.
void EstablishFloatEnvironment();

std::uint16_t CurrentControlWord();

// Throw the matching failure after putting the floating-point unit back into
// its clean state.
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseOverflow();

namespace detail {
inline long double Checked(long double result)
{
    // The operands of every checked operation are finite, so an infinite
    // result is an overflow and a NaN an invalid operation.
    if (__builtin_isinf(result)) RaiseOverflow();
    if (__builtin_isnan(result)) RaiseInvalidOp();
    return result;
}
}  // namespace detail

inline long double Add(long double a, long double b) { return detail::Checked(a + b); }
inline long double Sub(long double a, long double b) { return detail::Checked(a - b); }
inline long double Mul(long double a, long double b) { return detail::Checked(a * b); }

inline long double Div(long double a, long double b)
{
    if (b == 0) {
        if (a == 0 || __builtin_isnan(a)) RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return detail::Checked(a / b);
}

// Square roots are only taken of sums of squares, but a negative operand is
// still an invalid operation rather than a NaN.
long double Sqrt(long double x);

// The modulus of a complex number, straight from the sum of the two squares
// with no scaling: parts beyond about 1e2466 overflow in the squares.
inline long double Modulus(long double real, long double imaginary)
{
    return Sqrt(Add(Mul(imaginary, imaginary), Mul(real, real)));
}

// atan2 with IEEE signed-zero rules: atan2(+0, -0) = pi, atan2(-0, -0) = -pi,
// atan2(-0, +0) = -0. Never fails; the result lies in [-pi, pi].
long double Atan2(long double y, long double x);

// Sine and cosine give 0 for arguments of magnitude 2^63 or more, where the
// processor cannot reduce the argument.
long double Sin(long double x);
long double Cos(long double x);

}  // namespace phasorix
