// ParseNumber on any bytes, under a separator chosen by the first byte.
// Properties: a finite value or EConvertError quoting the whole text, nothing
// else; no fault flag left pending; the control word unchanged.
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Extended.h"
#include "Failures.h"
#include "NumberText.h"

namespace {
const char* const kDecimals[] = {".", ",", "\u066B", "\u00A0", ""};

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "property broken: %s for a text of %zu bytes\n", what, text.size());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (phasorix::EstablishFloatEnvironment(), true);
    (void)ready;
    if (size == 0) return 0;
    const phasorix::Separators separators{kDecimals[data[0] % 5], ","};
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
#if !PHASORIX_PORTABLE_ARITHMETIC
    const auto controlWord = phasorix::CurrentControlWord();
#endif
    try {
        const phasorix::Extended value = phasorix::ParseNumber(text, separators);
        if (value.IsInfinite() || value.IsNaN()) Fail("infinite or NaN value", text);
    } catch (const phasorix::EConvertError& e) {
        if (e.Message() != "'" + text + "' is not a valid floating point value") Fail("message", text);
    } catch (...) {
        Fail("unexpected exception", text);
    }
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) Fail("fault flag pending", text);
#if !PHASORIX_PORTABLE_ARITHMETIC
    if (phasorix::CurrentControlWord() != controlWord) Fail("control word changed", text);
#endif
    return 0;
}
