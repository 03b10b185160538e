// The quiet arithmetic the engine builds on: each step rounded to extended,
// with no fault raised (an overflow gives infinity, an invalid operation a
// NaN, which the caller tests for). Internal to the engine.
//
// This is where the two back ends differ, and the only place: everything
// else (Extended, the number text, the checked operations) is written once
// against what follows. Real is what the engine computes on: on the x87 the
// unit's own long double, so each step is a single instruction on a value
// held in a register; with the portable back end the 80 bits themselves,
// computed in software.
#pragma once

// The windows reach the engine through Engine.h alone, so a change to how the
// engine computes never recompiles them and they cannot come to depend on
// it. ui/ is compiled with PHASORIX_OUTSIDE_ENGINE; any of its sources that
// comes here, through whatever chain of headers, stops the build.
#ifdef PHASORIX_OUTSIDE_ENGINE
#error "engine/Arithmetic.h is the engine's own: code outside the engine includes Engine.h, Operations.h, Conversions.h and Failures.h"
#endif

#include <cstdint>

#include "Backend.h"
#include "Float80.h"
#include "FloatState.h"

#if PHASORIX_PORTABLE_ARITHMETIC
#include "SoftFloat.h"
#else
#include <cfenv>
#endif

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace arithmetic {

#if PHASORIX_PORTABLE_ARITHMETIC

using Real = float80::Bits;

constexpr Real FromBits(float80::Bits x) { return x; }
constexpr float80::Bits ToBits(Real x) { return x; }

inline Real Plus(Real a, Real b) { return soft::Add(a, b); }
inline Real Minus(Real a, Real b) { return soft::Sub(a, b); }
inline Real Times(Real a, Real b) { return soft::Mul(a, b); }
inline Real Over(Real a, Real b) { return soft::Div(a, b); }
inline Real Root(Real x) { return soft::Sqrt(x); }

using float80::Negate;
constexpr Real FromWhole(std::uint64_t value) { return float80::FromWhole(false, value); }
using float80::IsInfinite;
using float80::IsNaN;
constexpr bool SignBit(Real x) { return float80::SignOf(x); }

// Zero, and the denormals, whose exponent field is 0 without the integer bit.
// A pseudo-denormal (the integer bit set) has the value of the smallest
// normal binade.
constexpr bool BelowNormalRange(Real x)
{
    return float80::ExponentField(x) == 0 && (x.significand & float80::kIntegerBit) == 0;
}

// A whole number below 2^64, read off its bits.
constexpr std::uint64_t WholeValue(Real whole)
{
    if (float80::IsZero(whole)) return 0;
    const int e = static_cast<int>(float80::ExponentField(whole)) - float80::kBias;
    return whole.significand >> (float80::kSignificandBits - 1 - e);
}

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
inline Real FromLongDouble(long double value) { return float80::FromLongDouble(value); }
constexpr long double ToLongDouble(Real x) { return float80::ToLongDouble(x); }
#endif

// The portable arithmetic keeps no state: there is nothing to quieten, clear
// or settle, and no unit to put into its state.
class QuietScope {
public:
    static void ClearFaultFlags() {}
    static void Settle(Real&) {}
};

inline void ResetFloatUnit() {}

#else

using Real = long double;

constexpr Real FromBits(float80::Bits x) { return float80::ToLongDouble(x); }
inline float80::Bits ToBits(Real x) { return float80::FromLongDouble(x); }

// With every exception masked the unit rounds and carries on; its flags are
// cleared when a fault is raised.
inline Real Plus(Real a, Real b) { return a + b; }
inline Real Minus(Real a, Real b) { return a - b; }
inline Real Times(Real a, Real b) { return a * b; }
inline Real Over(Real a, Real b) { return a / b; }
inline Real Root(Real x)
{
    // fsqrt, without the C library's error handling around it.
    asm("fsqrt" : "+t"(x));
    return x;
}

inline Real Negate(Real x) { return -x; }
constexpr Real FromWhole(std::uint64_t value) { return static_cast<Real>(value); }
// The unit counts the patterns it refuses as operands among the NaNs.
inline bool IsInfinite(Real x) { return __builtin_isinf(x); }
inline bool IsNaN(Real x) { return __builtin_isnan(x); }
inline bool SignBit(Real x) { return __builtin_signbit(x); }

// Zero and the denormals; a pseudo-denormal compares as the value it has.
inline bool BelowNormalRange(Real x)
{
    constexpr Real kSmallestNormal = FromBits(float80::Normal(false, float80::kMinExponent, float80::kIntegerBit));
    return !((x < 0 ? -x : x) >= kSmallestNormal);
}

inline std::uint64_t WholeValue(Real whole) { return static_cast<std::uint64_t>(whole); }

inline Real FromLongDouble(long double value) { return value; }
constexpr long double ToLongDouble(Real x) { return x; }

// The default environment empties the x87 register stack, clears every status
// flag and resets SSE; then the program's own control word goes in.
inline void ResetFloatUnit()
{
    std::fesetenv(FE_DFL_ENV);
    float_state::LoadControlWord(float_state::kControlWord);
}

// Runs with every x87 condition masked and leaves neither a pending fault
// flag (invalid, zero divide, overflow) nor a changed control word behind.
// The program's own control word already masks everything, so the common
// case costs one fnstcw: the fnclex and fldcw (each about as slow as a whole
// parse) run only when there is something to undo. The inexact, underflow and
// denormal flags are silent under every control word the program uses and
// are left as they are.
class QuietScope {
public:
    QuietScope() : saved_(float_state::CurrentControlWord())
    {
        if (!Quiet()) {
            float_state::ClearX87Flags();
            float_state::LoadControlWord(static_cast<std::uint16_t>(saved_ | 0x3F));
        }
    }
    ~QuietScope()
    {
        if (!Quiet()) {
            float_state::ClearX87Flags();
            float_state::LoadControlWord(saved_);
        }
    }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

    static void ClearFaultFlags() { float_state::ClearX87Flags(); }

    // Makes sure every operation that led to `value` has run before it is
    // tested; otherwise the compiler may move arithmetic past the flag clearing.
    static void Settle(Real& value) { asm volatile("" : "+t"(value)); }

private:
    bool Quiet() const { return (saved_ & 0x3F) == 0x3F; }
    std::uint16_t saved_;
};

#endif

}  // namespace arithmetic
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
