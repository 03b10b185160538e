// FormatNumber over raw 80-bit patterns (denormals, pseudo-denormals,
// unnormals, infinities, NaNs included) with Precision and Digits 0..18.
// Properties: never throws; never a negative zero; for Precision and Digits up
// to 12 and no thousands separator, the parse of the text formats to the same
// text again (unless rounding lifted the text beyond the extended range); the
// floating-point state is kept (see FuzzRun.h).
#include <cstdint>
#include <cstring>
#include <string>

#include "Extended.h"
#include "Failures.h"
#include "FuzzRun.h"
#include "NumberText.h"

namespace {
const char* const kDecimals[] = {".", ",", "\u066B"};
const char* const kThousands[] = {"", ",", "\u00A0", "'"};

using phasorix::fuzz::Fail;

bool HasNonZeroDigit(const std::string& text)
{
    return text.find_first_of("123456789") != std::string::npos;
}

std::string FormatAndReadBack(const std::uint8_t* data)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signAndExponent, data + 8, 2);
    const auto value = phasorix::Extended::FromBits({signAndExponent, significand});
    const int precision = data[10] % 19;
    const int digits = data[11] % 19;
    const phasorix::Separators separators{kDecimals[data[12] % 3], kThousands[(data[12] / 3) % 4]};

    std::string text;
    // Every value keeps the floating-point state, NaNs and the patterns the
    // x87 refuses too: the run's guard checks it.
    try {
        text = phasorix::FormatNumber(value, precision, digits, separators);
    } catch (...) {
        Fail("FormatNumber threw", text);
    }
    if (text.empty()) Fail("empty text", text);
    if (text[0] == '-' && text != "-INF" && !HasNonZeroDigit(text.substr(0, text.find('E'))))
        Fail("negative zero", text);

    if (precision <= 12 && digits <= 12 && separators.thousands.empty() && text != "INF" && text != "-INF" &&
        text != "NAN") {
        phasorix::Extended back;
        try {
            back = phasorix::ParseNumber(text, separators);
        } catch (const phasorix::EConvertError&) {
            if (text.find("E4932") == std::string::npos) Fail("formatted text does not parse", text);
            return text;
        }
        if (phasorix::FormatNumber(back, precision, digits, separators) != text) Fail("round trip", text);
    }
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 13) return 0;
    phasorix::fuzz::GuardedRun([&] { return FormatAndReadBack(data); });
    return 0;
}
