#include "Extended.h"

#include <cfenv>
#include <cmath>

#include "Failures.h"

namespace phasorix {

namespace {
constexpr long double kTwoTo63 = 0x1p63L;
}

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

void RaiseZeroDivide()
{
    EstablishFloatEnvironment();
    throw EZeroDivide();
}

void RaiseInvalidOp()
{
    EstablishFloatEnvironment();
    throw EInvalidOp();
}

void RaiseOverflow()
{
    EstablishFloatEnvironment();
    throw EOverflow();
}

long double Sqrt(long double x)
{
    if (x < 0) RaiseInvalidOp();
    return std::sqrt(x);
}

long double Atan2(long double y, long double x)
{
    return std::atan2(y, x);
}

long double Sin(long double x)
{
    if (std::fabs(x) >= kTwoTo63) return 0;
    return std::sin(x);
}

long double Cos(long double x)
{
    if (std::fabs(x) >= kTwoTo63) return 0;
    return std::cos(x);
}

}  // namespace phasorix
