#include "Names.h"

#include <vector>

#include "TextRules.h"

namespace phasorix {

namespace {

// One character of `text` from byte `at`, strictly: no overlong forms, no
// surrogates, nothing past U+10FFFF. Returns the byte count, 0 where the bytes
// are no UTF-8.
std::size_t DecodeOne(std::string_view text, std::size_t at, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

void Encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsLatin(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// The Russian alphabet: А..я is one run, Ё and ё stand apart.
bool IsRussian(char32_t c) { return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё'; }

// Greek without accents; U+03A2 is unassigned (the capital has no final form).
bool IsGreek(char32_t c) { return (c >= U'Α' && c <= U'Ω' && c != 0x03A2) || (c >= U'α' && c <= U'ω'); }

bool IsLetter(char32_t c) { return IsLatin(c) || IsRussian(c) || IsGreek(c); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

// The Cyrillic letters drawn exactly as a Latin one, and that letter.
struct LookAlike {
    char32_t cyrillic;
    char32_t latin;
};
constexpr LookAlike kLookAlikes[] = {
    {U'А', U'A'}, {U'В', U'B'}, {U'Е', U'E'}, {U'К', U'K'}, {U'М', U'M'}, {U'Н', U'H'},
    {U'О', U'O'}, {U'Р', U'P'}, {U'С', U'C'}, {U'Т', U'T'}, {U'Х', U'X'},
    {U'а', U'a'}, {U'е', U'e'}, {U'о', U'o'}, {U'р', U'p'}, {U'с', U'c'}, {U'х', U'x'},
};

char32_t Folded(char32_t c)
{
    for (const LookAlike& pair : kLookAlikes)
        if (pair.cyrillic == c) return pair.latin;
    return c;
}

// A base letter and a combining mark a paste may carry decomposed, and the
// one letter a keyboard types for them.
char32_t Composed(char32_t base, char32_t mark)
{
    if (mark == 0x0308 && base == U'Е') return U'Ё';
    if (mark == 0x0308 && base == U'е') return U'ё';
    if (mark == 0x0306 && base == U'И') return U'Й';
    if (mark == 0x0306 && base == U'и') return U'й';
    return 0;
}

}  // namespace

NameCheck CheckName(std::string_view text)
{
    NameCheck check;
    const std::string visible = WithoutInvisibleFormatting(text);

    std::vector<char32_t> characters;
    std::vector<std::string_view> typed;  // each character's bytes as typed
    for (std::size_t at = 0; at < visible.size();) {
        char32_t c;
        const std::size_t length = DecodeOne(visible, at, c);
        if (length == 0) {
            check.fault = NameFault::NotUtf8;
            return check;
        }
        const std::string_view bytes = std::string_view(visible).substr(at, length);
        if (!characters.empty()) {
            if (const char32_t letter = Composed(characters.back(), c)) {
                characters.back() = letter;
                typed.back() = std::string_view(typed.back().data(), typed.back().size() + length);
                at += length;
                continue;
            }
        }
        characters.push_back(c);
        typed.push_back(bytes);
        at += length;
    }

    std::size_t first = 0, last = characters.size();
    while (first < last && IsSpace(characters[first])) ++first;
    while (last > first && IsSpace(characters[last - 1])) --last;
    if (first == last) {
        check.fault = NameFault::Empty;
        return check;
    }
    for (std::size_t i = first; i < last; ++i) {
        const char32_t c = characters[i];
        const bool allowed = i == first ? IsLetter(c) : IsLetter(c) || IsDigit(c) || c == U'_';
        if (!allowed) {
            check.fault = i == first ? NameFault::NotLetterFirst : NameFault::BadCharacter;
            check.character = std::string(typed[i]);
            check.position = i - first;
            return check;
        }
    }
    if (last - first > kMaxNameLength) {
        check.fault = NameFault::TooLong;
        return check;
    }
    for (std::size_t i = first; i < last; ++i) Encode(characters[i], check.name);
    return check;
}

std::optional<std::string> NormalizedName(std::string_view text)
{
    NameCheck check = CheckName(text);
    if (!check.Ok()) return std::nullopt;
    return std::move(check.name);
}

std::string NameKey(std::string_view text)
{
    const std::optional<std::string> name = NormalizedName(text);
    if (!name) return {};
    std::string key;
    for (std::size_t at = 0; at < name->size();) {
        char32_t c;
        at += DecodeOne(*name, at, c);  // a kept name is UTF-8
        Encode(Folded(c), key);
    }
    return key;
}

bool SameName(std::string_view a, std::string_view b)
{
    const std::string key = NameKey(a);
    return !key.empty() && key == NameKey(b);
}

}  // namespace phasorix
