// The extended format in MPFR, for everything the engine rounds through it:
// the exact conversions both ways, the format's exponent range, and the
// rounding once of a value known only as closer and closer approximations
// (raising the precision until mpfr_can_round decides, as MPFR's own
// functions do). The engine's own; nothing outside engine/ includes it.
#pragma once

#include <cstdint>

// Declares the intmax_t functions (mpfr_set_uj_2exp, mpfr_get_uj): a 64-bit
// significand then goes in and out whole, even where long has 32 bits.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "Backend.h"
#include "Float80.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace mpfr_format {

// x exactly, for a valid operand x and `out` of precision 64 or more (every
// finite value of the format lies in MPFR's exponent range); -0 stays -0.
void ToMpfr(mpfr_ptr out, float80::Bits x);

// A value already rounded to the format (precision 64 under FormatRange,
// subnormalized), exactly.
float80::Bits FromMpfr(mpfr_srcptr value);

// Sets MPFR's exponent range for the format (values from the smallest
// denormal, 2^-16445, to just under 2^16384) and puts back the caller's range
// and flags when it ends, so no MPFR state outside changes. With this range
// and precision 64, mpfr_subnormalize rounds a tiny result once onto the
// denormal grid without rounding twice.
class FormatRange {
public:
    FormatRange();
    ~FormatRange();
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_flags_t flags_;
};

// The result of an MPFR function at precision 64 under FormatRange and its
// ternary value, rounded onto the denormal grid when it is that small.
float80::Bits Finish(mpfr_ptr result, int ternary);

// An MPFR number of one precision, cleared when it goes; from an extended
// real, that value exactly (the precision at least 64).
class Number {
public:
    explicit Number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    Number(float80::Bits x, mpfr_prec_t precision = 64) : Number(precision < 64 ? 64 : precision) { ToMpfr(value_, x); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// Whether `approximation` (computed at its precision with relative error
// below 2^(guardBits - precision)) decides the rounding to 64 bits and its
// direction; if so, `rounded` gets the value rounded once to the format.
bool TryRound(mpfr_ptr approximation, int guardBits, float80::Bits& rounded);

// The exact value that `approximate(out)` approximates, rounded once to the
// format: to nearest, ties to even, denormals in one rounding, an infinity
// past the range. `approximate` computes at out's precision in MPFR's widest
// exponent range with a relative error below 2^(guardBits - precision), and
// the exact value must be no number of the format or halfway between two
// (an irrational one, say), or the precision would grow for ever.
template <class Approximate>
float80::Bits RoundOnce(int guardBits, Approximate approximate)
{
    for (mpfr_prec_t precision = 96;; precision += precision / 2) {
        Number value(precision);
        approximate(value.get());
        float80::Bits rounded;
        if (TryRound(value.get(), guardBits, rounded)) return rounded;
    }
}

// MPFR's widest exponent range while it lives, for approximations whose
// intermediate values (a product of two of the format's extremes) lie far
// outside the format; the caller's range and flags come back at the end.
class WideRange {
public:
    WideRange();
    ~WideRange();
    WideRange(const WideRange&) = delete;
    WideRange& operator=(const WideRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_flags_t flags_;
};

}  // namespace mpfr_format
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
