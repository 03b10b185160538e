#include "Extended.h"

#include "Arithmetic.h"
#include "Failures.h"
#include "Transcendental.h"

#if !PHASORIX_PORTABLE_ARITHMETIC
#include <cfenv>
#endif

namespace phasorix {
inline namespace PHASORIX_BACKEND {

using namespace arithmetic;

namespace {

[[noreturn]] void RaiseZeroDivide()
{
    EstablishFloatEnvironment();
    throw EZeroDivide();
}

[[noreturn]] void RaiseInvalidOp()
{
    EstablishFloatEnvironment();
    throw EInvalidOp();
}

[[noreturn]] void RaiseOverflow()
{
    EstablishFloatEnvironment();
    throw EOverflow();
}

// The operands of every checked operation are finite, so an infinite result
// is an overflow and a NaN an invalid operation. Testing the result rather
// than the unit's status flags keeps this right whatever order the compiler
// puts the instructions in.
Extended Checked(Extended result)
{
    if (result.IsInfinite()) RaiseOverflow();
    if (result.IsNaN()) RaiseInvalidOp();
    return result;
}

Extended Quietly(Real (*step)(Real, Real), Extended a, Extended b)
{
    return AsExtended(step(AsReal(a), AsReal(b)));
}

}  // namespace

Extended Add(Extended a, Extended b)
{
    return Checked(Quietly(Plus, a, b));
}

Extended Sub(Extended a, Extended b)
{
    return Checked(Quietly(Minus, a, b));
}

Extended Mul(Extended a, Extended b)
{
    return Checked(Quietly(Times, a, b));
}

Extended Div(Extended a, Extended b)
{
    if (b.IsZero()) {
        if (a.IsZero() || a.IsNaN()) RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return Checked(Quietly(Over, a, b));
}

Extended Sqrt(Extended x)
{
    return Checked(AsExtended(Root(AsReal(x))));
}

Extended Sin(Extended x)
{
    return FromBits(correctly_rounded::Sin(ToBits(x)));
}

Extended Cos(Extended x)
{
    return FromBits(correctly_rounded::Cos(ToBits(x)));
}

Extended Atan2(Extended y, Extended x)
{
    return FromBits(correctly_rounded::Atan2(ToBits(y), ToBits(x)));
}

#if PHASORIX_PORTABLE_ARITHMETIC

void EstablishFloatEnvironment() {}

#else

void EstablishFloatEnvironment()
{
    // The default environment empties the x87 register stack, clears every
    // status flag and resets SSE; then we load our own control word.
    std::fesetenv(FE_DFL_ENV);
    std::uint16_t cw = kControlWord;
    asm volatile("fldcw %0" : : "m"(cw));
}

std::uint16_t CurrentControlWord()
{
    std::uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

#endif

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
