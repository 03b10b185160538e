// What every fuzz target keeps around each run: the program's floating-point
// state put in once, as the program puts it at start, and checked before and
// after the run (engine/FloatState.h); a broken property ends the fuzzing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine.h"
#include "FloatState.h"

namespace phasorix::fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "property broken: %s for a text of %zu bytes: \"%.200s\"\n", what, text.size(), text.c_str());
    std::abort();
}

// The separators a text is read with, as its first byte picks them: a
// decimal separator of one byte, of two (U+066B, U+00A0) or none, beside ",".
inline Separators SeparatorsOf(std::uint8_t byte)
{
    static const char* const decimals[] = {".", ",", "\u066B", "\u00A0", ""};
    return {decimals[byte % 5], ","};
}

// Runs `run` (which returns the text it worked on, for the report) inside
// the guard.
template <class Run>
void GuardedRun(Run run)
{
    static const float_state::State established = (EstablishFloatEnvironment(), float_state::Read());
    if (!float_state::Check("before the run", established)) Fail("floating-point state before the run", {});
    const std::string text = run();
    if (!float_state::Check("after the run", established)) Fail("floating-point state changed", text);
}

}  // namespace phasorix::fuzz
