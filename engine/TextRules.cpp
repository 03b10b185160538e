#include "TextRules.h"

#include <vector>

namespace phasorix {
namespace {

// One step through UTF-8: the character at `at` and its length in bytes. A
// byte that starts no well-formed sequence (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, past U+10FFFF) is one
// character of its own, U+FFFD, so the counting and the copying never split
// a character and never lose a byte.
struct Step {
    char32_t c;
    std::size_t length;
};

Step Decode(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return {U'\uFFFD', 1};
    }
    if (text.size() - at < length) return {U'\uFFFD', 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return {U'\uFFFD', 1};
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {U'\uFFFD', 1};
    return {c, length};
}

}  // namespace

bool IsInvisibleFormatting(char32_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0x061C || c == 0xFEFF;
}

std::string WithoutInvisibleFormatting(std::string_view utf8)
{
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Step step = Decode(utf8, at);
        if (!IsInvisibleFormatting(step.c)) kept.append(utf8.substr(at, step.length));
        at += step.length;
    }
    return kept;
}

std::string QuotedForMessage(std::string_view utf8, std::size_t limit)
{
    // Where each character starts, and the end.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < utf8.size(); at += Decode(utf8, at).length) starts.push_back(at);
    const std::size_t count = starts.size();
    starts.push_back(utf8.size());
    if (count <= limit) return std::string(utf8);
    if (limit == 0) return std::string();
    // The "…" is one of the `limit`; the beginning keeps the odd one.
    const std::size_t tail = (limit - 1) / 2;
    const std::size_t head = limit - 1 - tail;
    std::string quoted(utf8.substr(0, starts[head]));
    quoted += "\u2026";
    quoted += utf8.substr(starts[count - tail]);
    return quoted;
}

}  // namespace phasorix
