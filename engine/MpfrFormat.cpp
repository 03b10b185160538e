#include "MpfrFormat.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace mpfr_format {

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
// the smallest denormal 2^-16445 = 1/2 2^-16444 to just under 2^16384.
constexpr mpfr_exp_t kEmin = 1 - kDenormalScale;
constexpr mpfr_exp_t kEmax = float80::kMaxExponent + 1;

}  // namespace

FormatRange::FormatRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save())
{
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
}

FormatRange::~FormatRange()
{
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
}

WideRange::WideRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save())
{
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

WideRange::~WideRange()
{
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
}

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

Bits Finish(mpfr_ptr result, int ternary)
{
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    return FromMpfr(result);
}

bool TryRound(mpfr_ptr approximation, int guardBits, Bits& rounded)
{
    // Deciding the rounding towards zero at 65 bits decides the rounding to
    // nearest at 64 and on which side of the exact value it lies, which
    // mpfr_subnormalize needs to round a tiny value once more without
    // rounding twice. The exponent range plays no part in the decision: the
    // format's boundaries (2^16384, the denormal grid) are points of the
    // 65-bit grid.
    const mpfr_prec_t precision = mpfr_get_prec(approximation);
    if (!mpfr_can_round(approximation, precision - guardBits, MPFR_RNDN, MPFR_RNDZ, kSignificandBits + 1))
        return false;
    // Rounded to 64 bits in the approximation's own range, then brought into
    // the format's (MPFR's values must lie in the range in force): past the
    // top an infinity, below it onto the denormal grid, each by the ternary
    // value, so once.
    MPFR_DECL_INIT(result, kSignificandBits);
    const int ternary = mpfr_set(result, approximation, MPFR_RNDN);
    const FormatRange range;
    rounded = Finish(result, mpfr_check_range(result, ternary, MPFR_RNDN));
    return true;
}

}  // namespace mpfr_format
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
