#include "Extended.h"

#include "Failures.h"
#include "SoftFloat.h"
#include "Transcendental.h"

#if !PHASORIX_PORTABLE_ARITHMETIC
#include <cfenv>
#endif

namespace phasorix {
inline namespace PHASORIX_BACKEND {

#if PHASORIX_PORTABLE_ARITHMETIC

std::uint16_t Extended::SignAndExponent() const
{
    return signAndExponent_;
}

std::uint64_t Extended::Significand() const
{
    return significand_;
}

#else

std::uint16_t Extended::SignAndExponent() const
{
    std::uint16_t bits = 0;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&value_) + 8, sizeof bits);
    return bits;
}

std::uint64_t Extended::Significand() const
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value_, sizeof bits);
    return bits;
}

#endif

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED

Extended Extended::FromLongDouble(long double value)
{
#if PHASORIX_PORTABLE_ARITHMETIC
    Extended x;
    std::memcpy(&x.significand_, &value, sizeof x.significand_);
    std::memcpy(&x.signAndExponent_, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof x.signAndExponent_);
    return x;
#else
    Extended x;
    x.value_ = value;
    return x;
#endif
}

long double Extended::ToLongDouble() const
{
#if PHASORIX_PORTABLE_ARITHMETIC
    long double value = 0;
    std::memcpy(&value, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent_, sizeof signAndExponent_);
    return value;
#else
    return value_;
#endif
}

#endif

bool Extended::IsNaN() const
{
    const unsigned exponent = SignAndExponent() & 0x7FFFu;
    const std::uint64_t significand = Significand();
    const bool integerBit = (significand >> 63) != 0;
    if (exponent == 0x7FFF) return !integerBit || (significand << 1) != 0;
    // Unnormals: a nonzero exponent without the integer bit.
    return exponent != 0 && !integerBit;
}

bool Extended::IsInfinite() const
{
    return (SignAndExponent() & 0x7FFF) == 0x7FFF && Significand() == 0x8000000000000000;
}

bool Extended::IsZero() const
{
    return (SignAndExponent() & 0x7FFF) == 0 && Significand() == 0;
}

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
