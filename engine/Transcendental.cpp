#include "Transcendental.h"

#include <cstdint>

// Declares the intmax_t functions (mpfr_set_uj_2exp, mpfr_get_uj): a 64-bit
// significand then goes in and out whole, even where long has 32 bits.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace correctly_rounded {

namespace {

using float80::Bits;
using float80::ExponentField;
using float80::kBias;
using float80::kExponentMask;
using float80::kIndefinite;
using float80::kIntegerBit;
using float80::kSignBit;
using float80::kSignificandBits;

// A denormal (or pseudo-denormal) is its significand times 2^-16445.
using float80::kDenormalScale;

// MPFR writes a value as m 2^e with 1/2 <= m < 1. The format's values run from
// the smallest denormal 2^-16445 = 1/2 2^-16444 to just under 2^16384; with this
// range and precision 64, mpfr_subnormalize rounds tiny results once more onto
// the denormal grid without rounding twice.
constexpr mpfr_exp_t kEmin = 1 - kDenormalScale;
constexpr mpfr_exp_t kEmax = float80::kMaxExponent + 1;

// Sets MPFR's exponent range for the format and puts back the caller's range
// and flags when the call ends, so no MPFR state outside this file changes.
class FormatRange {
public:
    FormatRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save())
    {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~FormatRange()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_flags_t flags_;
};

// Exact: the significand has 64 bits, the precision is 64 and every finite
// value of the format lies in the range. x is a valid operand.
void ToMpfr(mpfr_ptr out, Bits x)
{
    const bool negative = float80::SignOf(x);
    const unsigned field = ExponentField(x);
    if (field == kExponentMask) {
        mpfr_set_inf(out, negative ? -1 : 1);
        return;
    }
    mpfr_set_uj_2exp(out, x.significand, float80::UnitExponent(x), MPFR_RNDN);
    if (negative) mpfr_neg(out, out, MPFR_RNDN);  // also makes -0 from +0
}

// Exact for a value already rounded to the format (precision 64, subnormalized).
Bits FromMpfr(mpfr_srcptr value)
{
    if (mpfr_nan_p(value)) return kIndefinite;
    const std::uint16_t sign = mpfr_signbit(value) ? kSignBit : 0;
    if (mpfr_inf_p(value)) return {static_cast<std::uint16_t>(sign | kExponentMask), kIntegerBit};
    if (mpfr_zero_p(value)) return {sign, 0};

    // |value| lies in [2^(e-1), 2^e): a normal number has exponent field e - 1 + bias.
    // The range keeps e <= 16384, so the field stays below 32767.
    const mpfr_exp_t e = mpfr_get_exp(value);
    const long field = static_cast<long>(e) - 1 + kBias;
    // The significand as a whole number: leading bit at 63 for a normal number,
    // the count of 2^-16445 for a denormal. A power-of-two scaling, so exact.
    MPFR_DECL_INIT(whole, 64);
    mpfr_mul_2si(whole, value, field >= 1 ? kSignificandBits - static_cast<long>(e) : kDenormalScale, MPFR_RNDN);
    mpfr_abs(whole, whole, MPFR_RNDN);
    const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(whole, MPFR_RNDN));
    return {static_cast<std::uint16_t>(sign | (field >= 1 ? field : 0)), significand};
}

// The result of an MPFR function at precision 64 and its ternary value, rounded
// onto the denormal grid when it is that small.
Bits Finish(mpfr_ptr result, int ternary)
{
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    return FromMpfr(result);
}

// The calculator's rule: sin and cos are +0 from 2^63 up, infinities included
// (the x87 does not reduce such arguments).
bool IsTooLargeForReduction(Bits x) { return ExponentField(x) >= kBias + 63; }

// Sine or cosine: MPFR's, within the calculator's rules.
Bits Circular(Bits x, int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t))
{
    if (float80::IsNaN(x)) return kIndefinite;
    if (IsTooLargeForReduction(x)) return {};
    const FormatRange range;
    MPFR_DECL_INIT(argument, 64);
    MPFR_DECL_INIT(result, 64);
    ToMpfr(argument, x);
    return Finish(result, function(result, argument, MPFR_RNDN));
}

}  // namespace

Bits Sin(Bits x)
{
    return Circular(x, mpfr_sin);
}

Bits Cos(Bits x)
{
    return Circular(x, mpfr_cos);
}

// MPFR's atan2 already follows the IEEE / C99 rules for zeros and infinities,
// and rounding is monotonic, so the result never passes the rounded pi.
Bits Atan2(Bits y, Bits x)
{
    if (float80::IsNaN(y) || float80::IsNaN(x)) return kIndefinite;
    const FormatRange range;
    MPFR_DECL_INIT(numerator, 64);
    MPFR_DECL_INIT(denominator, 64);
    MPFR_DECL_INIT(result, 64);
    ToMpfr(numerator, y);
    ToMpfr(denominator, x);
    return Finish(result, mpfr_atan2(result, numerator, denominator, MPFR_RNDN));
}

}  // namespace correctly_rounded
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
