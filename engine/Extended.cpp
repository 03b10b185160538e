#include "Extended.h"

#include "Arithmetic.h"
#include "Failures.h"
#include "Transcendental.h"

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
    return Extended::FromReal(step(a.ToReal(), b.ToReal()));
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
    return Checked(Extended::FromReal(Root(x.ToReal())));
}

Extended Sin(Extended x)
{
    return Extended::FromBits(correctly_rounded::Sin(x.ToBits()));
}

Extended Cos(Extended x)
{
    return Extended::FromBits(correctly_rounded::Cos(x.ToBits()));
}

Extended Atan2(Extended y, Extended x)
{
    return Extended::FromBits(correctly_rounded::Atan2(y.ToBits(), x.ToBits()));
}

void EstablishFloatEnvironment()
{
    ResetFloatUnit();
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
