// The reader of values with prefixes and units on any bytes, under the
// separators the first byte picks and the field's unit the second. Properties:
// it never throws; a value it reads is finite; a text it refuses is named by
// a part of the text (invisible marks taken out), and the message in either
// language is short whatever the text's length; no fault flag is left
// pending and the floating-point state is unchanged.
#include <cstdint>
#include <string>

#include "FuzzRun.h"
#include "TextRules.h"
#include "Units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using phasorix::fuzz::Fail;
    return phasorix::fuzz::RunOnText(data, size, 2, [&](const std::string& text) {
        const phasorix::Separators separators = phasorix::fuzz::SeparatorsOf(data[0]);
        const auto unit = static_cast<phasorix::Unit>(data[1] % 10);
        const phasorix::ValueReading reading = phasorix::ReadValue(text, unit, separators);
        if (reading.Ok()) {
            if (reading.value.IsNaN() || reading.value.IsInfinite()) Fail("a value that is no number", text);
        } else {
            phasorix::fuzz::CheckPartOf(text, reading.text);
            phasorix::fuzz::CheckMessages(text, [&](phasorix::Language language) {
                return phasorix::ValueRefusal(reading, unit, language, separators);
            });
        }
    });
}
