// The floating-point state the program computes in, and the promise kept
// around it: EstablishFloatEnvironment puts it in at start, and nothing the
// engine does leaves it changed. This says what the state is and how to read
// it, for the guard the engine tests, the window tests and the fuzz runs keep
// around every run, and for the scopes that keep it around double
// arithmetic (FaultFlagsKept in the engine's plane, KeepFloatFlags around the
// diagram's painting); and it is the one place that reads and loads the
// x87's and SSE's words.
//
// With the x87 back end the state is
//   - the x87 control word: 64-bit precision, round to nearest, all six
//     exceptions masked (kControlWord);
//   - the x87 fault flags pending in its status word: invalid operation,
//     division by zero and overflow (underflow, denormal and inexact are
//     silent and may stay up);
//   - SSE's MXCSR without its six sticky flags: masks, rounding, flush to
//     zero. Its flags are left out because the double arithmetic around the
//     engine (Qt's, the diagram's) raises them as it may.
// The portable back end computes without a floating-point unit: its state is
// empty, and the guard then compares empty states.
//
// Beside it, on every processor and with either back end, the environment as
// the C library sees it (Environment): the fault flags pending (invalid
// operation, division by zero, overflow; on x86 the x87's and SSE's alike)
// and the rounding mode. The engine's own promise is the state above; the
// engine tests hold each test to the environment too, since a test that
// leaves a fault pending, even from double or x87 arithmetic of its own with
// the portable back end, fails a later one that asks whether its code raised
// any.
#pragma once

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "Backend.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace float_state {

#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
// The unit's own words, wherever there is an x87, whichever back end
// computes: a test that probes the x87 itself reads them with the portable
// back end too.

// x87 control word: full 64-bit precision, round to nearest even, all six
// exceptions masked (the checked operations detect faults from their results).
inline constexpr std::uint16_t kControlWord = 0x037F;

// The x87 status flags of the faults: invalid operation (0x01), division by
// zero (0x04), overflow (0x08).
inline constexpr std::uint16_t kFaultFlags = 0x0D;

// MXCSR's six sticky exception flags.
inline constexpr std::uint32_t kSseFlags = 0x3F;

inline std::uint16_t CurrentControlWord()
{
    std::uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

inline void LoadControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

// Lowers every x87 status flag, the faults' and the silent ones alike.
inline void ClearX87Flags() { asm volatile("fnclex"); }

// The x87's control, status and tag words as the unit stores its
// environment, for a test that looks at the register stack too.
struct X87Environment {
    std::uint16_t control = 0, status = 0, tags = 0;
};

inline X87Environment ReadX87Environment()
{
    struct {
        std::uint32_t control, status, tags, rest[4];
    } environment;
    asm volatile("fnstenv %0" : "=m"(environment));
    // fnstenv masks every exception as it stores; the word goes back as it was.
    LoadControlWord(static_cast<std::uint16_t>(environment.control));
    return {std::uint16_t(environment.control), std::uint16_t(environment.status), std::uint16_t(environment.tags)};
}

inline std::uint16_t PendingX87Faults()
{
    std::uint16_t status = 0;
    asm volatile("fnstsw %0" : "=m"(status));
    return status & kFaultFlags;
}

// MXCSR; 0 where the program is built without SSE (32-bit x86 by default),
// which it then never touches.
inline std::uint32_t Mxcsr()
{
#ifdef __SSE__
    std::uint32_t mxcsr = 0;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr;
#else
    return 0;
#endif
}

inline void LoadMxcsr([[maybe_unused]] std::uint32_t mxcsr)
{
#ifdef __SSE__
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
}

// MXCSR's masks, rounding and flush-to-zero bits, its flags aside.
inline std::uint32_t SseControl() { return Mxcsr() & ~kSseFlags; }
#endif

#if PHASORIX_PORTABLE_ARITHMETIC

// Whether the back end computes on a unit whose state there is to keep.
inline constexpr bool kHasUnit = false;

struct State {
    friend bool operator==(const State&, const State&) = default;
};

inline State Read() { return {}; }
inline void Restore(const State&) {}
inline bool IsEstablished(const State&) { return true; }
inline std::string Describe(const State&) { return "no floating-point unit"; }

#else

inline constexpr bool kHasUnit = true;

struct State {
    std::uint16_t controlWord = 0;
    std::uint16_t pendingFaults = 0;  // x87 status word & kFaultFlags
    std::uint32_t sseControl = 0;     // MXCSR & ~kSseFlags
    friend bool operator==(const State&, const State&) = default;
};

inline State Read() { return {CurrentControlWord(), PendingX87Faults(), SseControl()}; }

// Puts a state back; the pending x87 flags are cleared, as the state read had
// none where it is restored.
inline void Restore(const State& state)
{
    ClearX87Flags();
    LoadControlWord(state.controlWord);
    LoadMxcsr((Mxcsr() & kSseFlags) | state.sseControl);
}

// The state EstablishFloatEnvironment puts in: the program's control word and
// no fault pending (MXCSR as the default environment has it).
inline bool IsEstablished(const State& state) { return state.controlWord == kControlWord && state.pendingFaults == 0; }

inline std::string Describe(const State& state)
{
    char text[96];
    std::snprintf(text, sizeof text, "x87 control word %04X, x87 fault flags %02X pending, MXCSR %08X (flags aside)",
                  static_cast<unsigned>(state.controlWord), static_cast<unsigned>(state.pendingFaults),
                  static_cast<unsigned>(state.sseControl));
    return text;
}

#endif

// The fault flags the environment holds to: the three faults.
inline constexpr int kFaultExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The environment as the C library sees it.
struct Environment {
    int pendingFaults = 0;  // fetestexcept(kFaultExceptions)
    int rounding = FE_TONEAREST;
    friend bool operator==(const Environment&, const Environment&) = default;
};

inline Environment ReadEnvironment() { return {std::fetestexcept(kFaultExceptions), std::fegetround()}; }

// No fault pending, rounding to nearest: what the program starts with.
inline bool IsClean(const Environment& environment)
{
    return environment.pendingFaults == 0 && environment.rounding == FE_TONEAREST;
}

inline std::string DescribeEnvironment(const Environment& environment)
{
    std::string text;
    const std::pair<int, const char*> faults[] = {
        {FE_INVALID, "invalid operation"}, {FE_DIVBYZERO, "division by zero"}, {FE_OVERFLOW, "overflow"}};
    for (const auto& [flag, name] : faults)
        if (environment.pendingFaults & flag) text += (text.empty() ? "faults pending: " : ", ") + std::string(name);
    if (text.empty()) text = "no fault pending";
    text += environment.rounding == FE_TONEAREST ? ", rounding to nearest" : ", rounding not to nearest";
    return text;
}

// Puts back at the end of a scope the state found at its start, and the
// whole environment the C library keeps (fegetenv, fesetenv), for a test
// that works the unit directly on purpose: with the portable back end the
// state is empty, but a test that sets the x87 against it still raises the
// x87's flags.
class Kept {
public:
    Kept() { std::fegetenv(&environment_); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept()
    {
        Restore(saved_);
        std::fesetenv(&environment_);
    }

private:
    State saved_ = Read();
    std::fenv_t environment_;
};

// The engine's own double arithmetic (the diagram's plane, where a point of
// 1e4000 is infinite at the common scale) raises overflow and the like: in
// the x87 where double runs there (32-bit x86 builds without SSE), in SSE's
// MXCSR or another processor's status register elsewhere. It runs in this
// scope, which lowers the fault flags at its end where none were up at its
// start, so the engine leaves no fault pending for whatever asks next.
class FaultFlagsKept {
public:
    FaultFlagsKept() : pending_(std::fetestexcept(kFaultExceptions)) {}
    ~FaultFlagsKept()
    {
        if (pending_ == 0 && std::fetestexcept(kFaultExceptions) != 0) std::feclearexcept(kFaultExceptions);
    }
    FaultFlagsKept(const FaultFlagsKept&) = delete;
    FaultFlagsKept& operator=(const FaultFlagsKept&) = delete;

private:
    int pending_;
};

// The diagram's windows work in double, where a point of 1e4000 is infinite
// and drawn at the edge: the flags such steps raise (the engine's plane
// lowers its own; Qt's painting raises more) are the drawing's own business,
// and none of them may stand when the next action computes. This scope puts
// SSE's flags (the whole MXCSR) back as they were at its start; the x87's,
// which MinGW's mathematical functions raise too, are lowered where none of
// its faults stood before (raising one again by hand would leave a fault
// pending). Where long double is not the x87's it does nothing.
class KeepFloatFlags {
public:
#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
    KeepFloatFlags() : mxcsr_(Mxcsr()), x87Clear_(PendingX87Faults() == 0) {}
    ~KeepFloatFlags()
    {
        LoadMxcsr(mxcsr_);
        if (x87Clear_) ClearX87Flags();
    }
#else
    // Not trivial, so a scope of it is no unused variable.
    KeepFloatFlags() {}
    ~KeepFloatFlags() {}
#endif
    KeepFloatFlags(const KeepFloatFlags&) = delete;
    KeepFloatFlags& operator=(const KeepFloatFlags&) = delete;

private:
#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
    std::uint32_t mxcsr_;
    bool x87Clear_;
#endif
};

// The guard kept around a run: the state must be the program's at its start,
// and the same at its end. Says what it found on stderr and returns false if
// not; the window tests' and fuzz runs' mains act on that.
inline bool Check(const char* when, const State& expected)
{
    const State now = Read();
    if (now == expected && IsEstablished(now)) return true;
    std::fprintf(stderr, "floating-point state %s: %s; expected %s\n", when, Describe(now).c_str(),
                 Describe(expected).c_str());
    return false;
}

}  // namespace float_state
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
