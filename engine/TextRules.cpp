#include "TextRules.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Declares mpfr_set_uj_2exp, which takes the 64-bit significand whole.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "Float80.h"

namespace phasorix {

CodePoint CodePointAt(std::string_view utf8, std::size_t at)
{
    if (at >= utf8.size()) return {0, 0, true};
    constexpr CodePoint kNoUtf8{U'\uFFFD', 1, false};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return kNoUtf8;
    }
    if (utf8.size() - at < length) return kNoUtf8;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return kNoUtf8;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNoUtf8;
    return {c, length, true};
}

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
        const CodePoint step = CodePointAt(utf8, at);
        if (!IsInvisibleFormatting(step.c)) kept.append(utf8.substr(at, step.length));
        at += step.length;
    }
    return kept;
}

std::string QuotedForMessage(std::string_view utf8, std::size_t limit)
{
    // Where each character starts, and the end.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < utf8.size(); at += CodePointAt(utf8, at).length) starts.push_back(at);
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

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `significant` (digits, the first not zero) read as 0.d1d2... times
// 10^`exponent`, against the format's largest finite value, exactly: MPFR
// reads the digits rounded toward zero to the format's 64 bits, so the value
// is past the largest if what it read is, or is equal to it and was rounded
// down.
bool PastLargest(std::string_view significant, std::int64_t exponent)
{
    const mpfr_flags_t flags = mpfr_flags_save();
    mpfr_t value, largest;
    mpfr_init2(value, float80::kSignificandBits);
    mpfr_init2(largest, float80::kSignificandBits);
    const std::string written = "0." + std::string(significant) + "e" + std::to_string(exponent);
    const int rounded = mpfr_strtofr(value, written.c_str(), nullptr, 10, MPFR_RNDZ);
    mpfr_set_uj_2exp(largest, UINTMAX_C(0xFFFFFFFFFFFFFFFF), float80::kMaxExponent - (float80::kSignificandBits - 1),
                     MPFR_RNDN);
    const int order = mpfr_cmp(value, largest);
    const bool past = order > 0 || (order == 0 && rounded < 0);
    mpfr_clear(value);
    mpfr_clear(largest);
    mpfr_flags_restore(flags, MPFR_FLAGS_ALL);
    return past;
}

}  // namespace

bool IsPastFormatRange(std::string_view text, std::string_view decimal)
{
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    skipSpaces();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // The digits before and after the separator, as one run with the
    // separator's place: the value is 0.d1d2... times 10^(place - leading
    // zeros) before the exponent.
    std::string digits;
    std::size_t wholeDigits = 0;
    bool any = false;
    while (at < text.size() && IsDigit(text[at])) digits += text[at++], any = true;
    wholeDigits = digits.size();
    if (!decimal.empty() && text.substr(at, decimal.size()) == decimal) {
        at += decimal.size();
        any = true;
        while (at < text.size() && IsDigit(text[at])) digits += text[at++];
    }
    if (!any) return false;
    // The exponent, held to a bound past which every value overflows or
    // underflows alike.
    constexpr std::int64_t kBound = 1'000'000'000;
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        while (at < text.size() && IsDigit(text[at])) {
            exponent = std::min(kBound, exponent * 10 + (text[at++] - '0'));
        }
        if (negative) exponent = -exponent;
    }
    skipSpaces();
    if (at != text.size()) return false;

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return false;  // zero
    const std::size_t last = digits.find_last_not_of('0');
    // 0.d1d2... times 10^scale; 1.18973...E4932 is 0.118973...E4933.
    const std::int64_t place = static_cast<std::int64_t>(wholeDigits) - static_cast<std::int64_t>(first);
    const std::int64_t scale = exponent + std::clamp(place, -kBound, kBound);
    constexpr std::int64_t kLargestScale = 4933;
    if (scale != kLargestScale) return scale > kLargestScale;
    return PastLargest(std::string_view(digits).substr(first, last + 1 - first), scale);
}

}  // namespace phasorix
