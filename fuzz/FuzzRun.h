// What every fuzz target keeps around each run: the program's floating-point
// state put in once, as the program puts it at start, and checked before and
// after the run (engine/FloatState.h); a broken property ends the fuzzing.
#pragma once

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine.h"
#include "FloatState.h"
#include "Language.h"
#include "TextRules.h"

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

// A run of a reader on a text: the first `setUp` bytes of the input choose
// how it is read (separators, a unit, the angle unit: `check` reads them from
// `data`), the rest is the text, given to `check`, which fails the run on a
// broken property. The run fails too if `check` throws, or leaves a fault
// flag pending, or changes the floating-point state. An input too short to
// choose the set-up is passed over.
template <class Check>
int RunOnText(const std::uint8_t* data, std::size_t size, std::size_t setUp, Check check)
{
    if (size < setUp) return 0;
    GuardedRun([&] {
        const std::string text(reinterpret_cast<const char*>(data + setUp), size - setUp);
        try {
            check(text);
        } catch (...) {
            Fail("an exception", text);
        }
        if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) Fail("fault flag pending", text);
        return text;
    });
    return 0;
}

// A refusal names a part of what was typed, as the reader saw it: the text
// without its invisible formatting marks.
inline void CheckPartOf(const std::string& text, std::string_view part)
{
    if (WithoutInvisibleFormatting(text).find(part) == std::string::npos) Fail("the refused part is not in the text", text);
}

// A refusal's message, `message(language)`, in either language: there, and
// short whatever the text's length.
template <class Message>
void CheckMessages(const std::string& text, Message message)
{
    for (const Language language : {Language::Russian, Language::English}) {
        const std::string words = message(language);
        if (words.empty() || words.size() > 600) Fail("a message empty or too long", text);
    }
}

}  // namespace phasorix::fuzz
