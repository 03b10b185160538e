// The cell reader of the system of equations on any bytes, under the
// separators the first byte picks and the angle unit its next bit, with two
// quantities to name (Z1, E1). Properties: it never throws; a text it reads
// reads in brackets to the same value (unless that passes the nesting
// limit); a text it refuses is named by a part found where the reading says,
// and the message in either language is short whatever the text's length;
// no fault flag is left pending and the floating-point state is unchanged.
#include <cstdint>
#include <string>

#include "Cells.h"
#include "FuzzRun.h"
#include "Names.h"
#include "TextRules.h"

namespace {

std::optional<phasorix::CellValue> Quantity(std::string_view name)
{
    using phasorix::float80::FromWhole;
    if (phasorix::SameName(name, "Z1")) return phasorix::CellValue{FromWhole(false, 30), FromWhole(true, 40)};
    if (phasorix::SameName(name, "E1")) return phasorix::CellValue{FromWhole(false, 100), {}};
    return std::nullopt;
}

// The byte offset of character `position`.
std::size_t OffsetOf(const std::string& text, std::size_t position)
{
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < position; ++count) at += phasorix::CodePointAt(text, at).length;
    return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using phasorix::fuzz::Fail;
    return phasorix::fuzz::RunOnText(data, size, 1, [&](const std::string& text) {
        const phasorix::Separators separators = phasorix::fuzz::SeparatorsOf(data[0]);
        const bool degrees = (data[0] / 5) % 2 == 0;
        const phasorix::CellReading reading = phasorix::ReadCell(text, degrees, separators, Quantity);
        if (reading.Ok()) {
            if (text.find_first_not_of(" \t") != std::string::npos && !reading.value.IsZero()) {
                const phasorix::CellReading bracketed = phasorix::ReadCell("(" + text + ")", degrees, separators, Quantity);
                // One level more may pass the nesting limit, and nothing else.
                const bool tooDeep = bracketed.fault == phasorix::CellFault::TooDeep;
                if (bracketed.Ok() ? !(bracketed.value == reading.value) : !tooDeep)
                    Fail("the text in brackets reads otherwise", text);
            }
        } else {
            const std::string visible = phasorix::WithoutInvisibleFormatting(text);
            if (visible.compare(OffsetOf(visible, reading.position), reading.part.size(), reading.part) != 0)
                Fail("the refused part is not where the reading says", text);
            phasorix::fuzz::CheckMessages(text, [&](phasorix::Language language) {
                return phasorix::CellRefusal(reading, language);
            });
        }
    });
}
