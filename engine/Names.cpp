/*
 * Turns typed text into a name in one accepted spelling, and compares names by a key that ignores
 * which of two look-alike alphabets a letter came from. CheckName does the work in order: strip
 * invisible formatting, decode UTF-8, join decomposed letters, trim, check characters, check
 * length, encode again. NormalizedName reduces its result to a name or nothing, NameKey folds that
 * name, and SameName compares two keys, so a refused text never reaches the folding.
 */
#include "Names.h"

#include <vector>

#include "TextRules.h"

namespace phasorix {

namespace {

// Appends c as UTF-8 in one to four bytes, without checking that c is a valid code point. U+0416,
// for example, takes the second branch: 0xC0 | 0x10 and 0x80 | 0x16 give D0 96.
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

// Used only to trim the ends; a space inside a name is refused as a bad character.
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

// Case is kept, and only letters in the table change: Cyrillic В becomes Latin B, while small в
// stays itself, as do Greek capitals.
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
    // The views point into `visible`, which must therefore stay unchanged while they are in use.
    std::vector<std::string_view> typed;  // each character's bytes as typed
    for (std::size_t at = 0; at < visible.size();) {
        const CodePoint character = CodePointAt(visible, at);
        const char32_t c = character.c;
        const std::size_t length = character.length;
        if (!character.wellFormed) {
            check.fault = NameFault::NotUtf8;
            return check;
        }
        const std::string_view bytes = std::string_view(visible).substr(at, length);
        if (!characters.empty()) {
            if (const char32_t letter = Composed(characters.back(), c)) {
                characters.back() = letter;
                // The mark's bytes directly follow the base's in `visible`, so lengthening the
                // view covers both: е and U+0308 make one four-byte view.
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
            // Counted from zero in composed characters after the leading spaces, not in bytes: "
            // a-b" gives 1.
            check.position = i - first;
            return check;
        }
    }
    // The limit counts characters, so a Cyrillic name may take twice as many bytes. A bad
    // character is reported ahead of excess length.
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
        const CodePoint character = CodePointAt(*name, at);  // a kept name is UTF-8
        Encode(Folded(character.c), key);
        at += character.length;
    }
    return key;
}

bool SameName(std::string_view a, std::string_view b)
{
    const std::string key = NameKey(a);
    // Refused texts have an empty key; without this test any two of them would count as the same
    // name.
    return !key.empty() && key == NameKey(b);
}

}  // namespace phasorix
