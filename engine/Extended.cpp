#include "Extended.h"

#include "Failures.h"
#include "SoftFloat.h"
#include "Transcendental.h"

#if !PHASORIX_PORTABLE_ARITHMETIC
#include <cfenv>
#endif

namespace phasorix {
inline namespace PHASORIX_BACKEND {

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

soft::Bits ToBits(Extended x)
{
    return {x.Significand(), x.SignAndExponent()};
}

Extended FromBits(soft::Bits bits)
{
    return Extended::FromBits(bits.signAndExponent, bits.significand);
}

#if PHASORIX_PORTABLE_ARITHMETIC
Extended QuietAdd(Extended a, Extended b) { return FromBits(soft::Add(ToBits(a), ToBits(b))); }
Extended QuietSub(Extended a, Extended b) { return FromBits(soft::Sub(ToBits(a), ToBits(b))); }
Extended QuietMul(Extended a, Extended b) { return FromBits(soft::Mul(ToBits(a), ToBits(b))); }
Extended QuietDiv(Extended a, Extended b) { return FromBits(soft::Div(ToBits(a), ToBits(b))); }
Extended QuietSqrt(Extended x) { return FromBits(soft::Sqrt(ToBits(x))); }
#else
// With every exception masked the unit rounds and carries on; its flags are
// cleared when a fault is raised.
Extended Native(long double value) { return Extended::FromLongDouble(value); }
Extended QuietAdd(Extended a, Extended b) { return Native(a.ToLongDouble() + b.ToLongDouble()); }
Extended QuietSub(Extended a, Extended b) { return Native(a.ToLongDouble() - b.ToLongDouble()); }
Extended QuietMul(Extended a, Extended b) { return Native(a.ToLongDouble() * b.ToLongDouble()); }
Extended QuietDiv(Extended a, Extended b) { return Native(a.ToLongDouble() / b.ToLongDouble()); }
Extended QuietSqrt(Extended x)
{
    // fsqrt, without the C library's error handling around it.
    long double value = x.ToLongDouble();
    asm("fsqrt" : "+t"(value));
    return Native(value);
}
#endif

}  // namespace

Extended Add(Extended a, Extended b)
{
    return Checked(QuietAdd(a, b));
}

Extended Sub(Extended a, Extended b)
{
    return Checked(QuietSub(a, b));
}

Extended Mul(Extended a, Extended b)
{
    return Checked(QuietMul(a, b));
}

Extended Div(Extended a, Extended b)
{
    if (b.IsZero()) {
        if (a.IsZero() || a.IsNaN()) RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return Checked(QuietDiv(a, b));
}

Extended Sqrt(Extended x)
{
    return Checked(QuietSqrt(x));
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
