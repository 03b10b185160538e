#include "Transcendental.h"

#include "MpfrFormat.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace correctly_rounded {

namespace {

using float80::Bits;
using float80::ExponentField;
using float80::kBias;
using float80::kIndefinite;
using mpfr_format::Finish;
using mpfr_format::FormatRange;
using mpfr_format::ToMpfr;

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
