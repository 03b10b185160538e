// The reader of values with prefixes and units on any bytes, under the
// separators the first byte picks and the field's unit the second. Properties:
// it never throws; a value it reads is finite; a text it refuses is named by
// a part of the text (invisible marks taken out), and the message in either
// language is short whatever the text's length; no fault flag is left
// pending and the floating-point state is unchanged.
#include <cfenv>
#include <cstdint>
#include <string>

#include "FuzzRun.h"
#include "TextRules.h"
#include "Units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    using phasorix::fuzz::Fail;
    phasorix::fuzz::GuardedRun([&] {
        const phasorix::Separators separators = phasorix::fuzz::SeparatorsOf(data[0]);
        const auto unit = static_cast<phasorix::Unit>(data[1] % 10);
        const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
        try {
            const phasorix::ValueReading reading = phasorix::ReadValue(text, unit, separators);
            if (reading.Ok()) {
                if (reading.value.IsNaN() || reading.value.IsInfinite()) Fail("a value that is no number", text);
            } else {
                if (phasorix::WithoutInvisibleFormatting(text).find(reading.text) == std::string::npos)
                    Fail("the refused part is not in the text", text);
                for (const auto language : {phasorix::Language::Russian, phasorix::Language::English}) {
                    const std::string message = phasorix::ValueRefusal(reading, unit, language, separators);
                    if (message.empty() || message.size() > 600) Fail("a message empty or too long", text);
                }
            }
        } catch (...) {
            Fail("an exception", text);
        }
        if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) Fail("fault flag pending", text);
        return text;
    });
    return 0;
}
