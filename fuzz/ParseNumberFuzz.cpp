// ParseNumber on any bytes, under a separator chosen by the first byte.
// Properties: a finite value or EConvertError quoting the whole text, nothing
// else; no fault flag left pending; the floating-point state unchanged.
#include <cfenv>
#include <cstdint>
#include <string>

#include "Extended.h"
#include "Failures.h"
#include "FuzzRun.h"
#include "NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    using phasorix::fuzz::Fail;
    phasorix::fuzz::GuardedRun([&] {
        const phasorix::Separators separators = phasorix::fuzz::SeparatorsOf(data[0]);
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        try {
            const phasorix::Extended value = phasorix::ParseNumber(text, separators);
            if (value.IsInfinite() || value.IsNaN()) Fail("infinite or NaN value", text);
        } catch (const phasorix::EConvertError& e) {
            if (e.Message() != "'" + text + "' is not a valid floating point value") Fail("message", text);
        } catch (...) {
            Fail("unexpected exception", text);
        }
        if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) Fail("fault flag pending", text);
        return text;
    });
    return 0;
}
