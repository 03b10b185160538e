// The record's entry line on any bytes, under a separator and a Degrees
// setting chosen by the first byte. Properties: it never throws; a text it
// reads gives two field texts ParseNumber reads, and what the record writes
// of that number (either notation) reads back to the same texts; a text it
// refuses is quoted by a part of it, the invisible formatting marks aside,
// and the message's quote of it holds at most forty characters; no fault
// flag is left pending and the floating-point state is unchanged.
#include <cstdint>
#include <string>

#include "Extended.h"
#include "Failures.h"
#include "FuzzRun.h"
#include "NumberEntry.h"
#include "NumberText.h"
#include "TextRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using phasorix::fuzz::Fail;
    return phasorix::fuzz::RunOnText(data, size, 1, [&](const std::string& text) {
        const phasorix::Separators separators = phasorix::fuzz::SeparatorsOf(data[0]);
        const bool degrees = (data[0] / 5) % 2 == 0;
        const phasorix::EntryReading reading = phasorix::ReadNumberEntry(text, degrees, separators);
        if (reading.Ok()) {
            for (const std::string* field : {&reading.number.first, &reading.number.second}) {
                try {
                    phasorix::ParseNumber(*field, separators);
                } catch (const phasorix::EConvertError&) {
                    Fail("a field text ParseNumber refuses", text);
                }
            }
            for (const auto notation : {phasorix::Notation::Unicode, phasorix::Notation::Plain}) {
                const std::string written =
                    phasorix::WriteNumber(reading.number, degrees, notation, "\u0440\u0430\u0434", separators);
                const phasorix::EntryReading again = phasorix::ReadNumberEntry(written, degrees, separators);
                if (!again.Ok() || !(again.number == reading.number)) Fail("the written number reads otherwise", text);
            }
        } else {
            phasorix::fuzz::CheckPartOf(text, reading.text);
            std::size_t characters = 0;
            for (const char c : phasorix::QuotedForMessage(reading.text))
                characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            if (characters > 40) Fail("a quote of more than forty characters", text);
        }
    });
}
