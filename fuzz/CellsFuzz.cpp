// The cell reader of the system of equations on any bytes, under the
// separators the first byte picks and the angle unit its next bit, with two
// quantities to name (Z1, E1). Properties: it never throws; a text it reads
// reads in brackets to the same value (unless that passes the nesting
// limit); a text it refuses is named by a part found where the reading says,
// and the message in either language is short whatever the text's length;
// no fault flag is left pending and the floating-point state is unchanged.
#include <cfenv>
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

// The length of the character at `at`: a well-formed UTF-8 sequence, or one
// byte that begins none (as the text rules count them).
std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
    if (length == 1 || text.size() - at < length) return 1;
    std::uint32_t c = lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 1;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 1;
    return length;
}

// The byte offset of character `position`.
std::size_t OffsetOf(const std::string& text, std::size_t position)
{
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < position; ++count) at += CharacterLength(text, at);
    return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    using phasorix::fuzz::Fail;
    phasorix::fuzz::GuardedRun([&] {
        const phasorix::Separators separators = phasorix::fuzz::SeparatorsOf(data[0]);
        const bool degrees = (data[0] / 5) % 2 == 0;
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        try {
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
                for (const auto language : {phasorix::Language::Russian, phasorix::Language::English}) {
                    const std::string message = phasorix::CellRefusal(reading, language);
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
