// The one name rule: what a name may be, the form it is kept in, and which
// names are one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Names.h"

namespace phasorix {
namespace {

// Runs two tables of UTF-8 texts through the name functions and compares what comes back. The
// first table drives CheckName and NormalizedName, covering the cleaned spelling of an accepted
// name and the fault, character and position of a refused one. The second asks SameName about
// pairs of texts in both orders, and a few direct NameKey checks then pin the folded form. The two
// stages differ on purpose: cleaning keeps a Cyrillic look-alike as typed, and the folding to
// Latin shows only in the key. The tests share no mutable state, so they can run in either order.
struct NameRow {
    const char* what;
    std::string_view text;
    NameFault fault;
    // An omitted field is still checked: a refused row expects an empty name, so no half-cleaned
    // text may come back with a fault. The table uses designated initializers, which must follow
    // the order of declaration here, so moving a field breaks the rows that name it.
    std::string_view name = {};       // where fault is None
    std::string_view character = {};  // where a character is refused
    std::size_t position = 0;
};

const NameRow kNames[] = {
    {.what = "Latin with a digit", .text = "E1", .fault = NameFault::None, .name = "E1"},
    {.what = "underscore", .text = "Z_1", .fault = NameFault::None, .name = "Z_1"},
    {.what = "several digits", .text = "I11", .fault = NameFault::None, .name = "I11"},
    {.what = "small letters after _", .text = "U_ab", .fault = NameFault::None, .name = "U_ab"},
    {.what = "Greek phi", .text = "φ1", .fault = NameFault::None, .name = "φ1"},
    {.what = "Greek capital", .text = "Δ2", .fault = NameFault::None, .name = "Δ2"},
    {.what = "final sigma", .text = "ς", .fault = NameFault::None, .name = "ς"},
    {.what = "Cyrillic look-alike kept as typed", .text = "Е1", .fault = NameFault::None, .name = "Е1"},
    {.what = "Russian word", .text = "Ток_ветви", .fault = NameFault::None, .name = "Ток_ветви"},
    {.what = "Ё and ё", .text = "Ёё", .fault = NameFault::None, .name = "Ёё"},
    {.what = "Е with a combining diaeresis is Ё", .text = "Е\u0308", .fault = NameFault::None, .name = "Ё"},
    {.what = "a second mark on й is refused", .text = "Uй\u0306" "1", .fault = NameFault::BadCharacter,
     .character = "\u0306", .position = 2},
    {.what = "и with a combining breve", .text = "Uи\u0306" "1", .fault = NameFault::None, .name = "Uй1"},
    {.what = "a letter alone", .text = "x", .fault = NameFault::None, .name = "x"},
    {.what = "spaces around dropped", .text = " \tZ1\u00A0 ", .fault = NameFault::None, .name = "Z1"},
    {.what = "right-to-left mark and LRM", .text = "\u200FE1\u200E", .fault = NameFault::None, .name = "E1"},
    {.what = "zero width space inside", .text = "Z\u200B1", .fault = NameFault::None, .name = "Z1"},
    {.what = "embedding and pop", .text = "\u202BI11\u202C", .fault = NameFault::None, .name = "I11"},
    {.what = "override", .text = "\u202EU_ab", .fault = NameFault::None, .name = "U_ab"},
    {.what = "isolates", .text = "\u2066Z\u2069\u2067", .fault = NameFault::None, .name = "Z"},
    {.what = "Arabic letter mark", .text = "E\u061C2", .fault = NameFault::None, .name = "E2"},
    {.what = "byte order mark", .text = "\uFEFFZ3", .fault = NameFault::None, .name = "Z3"},
    {.what = "32 characters", .text = "Abcdefghijklmnopqrstuvwxyz012345", .fault = NameFault::None,
     .name = "Abcdefghijklmnopqrstuvwxyz012345"},
    {.what = "empty", .text = "", .fault = NameFault::Empty},
    {.what = "spaces only", .text = "   ", .fault = NameFault::Empty},
    {.what = "formatting only", .text = "\u200B\uFEFF", .fault = NameFault::Empty},
    {.what = "digit first", .text = "1Z", .fault = NameFault::NotLetterFirst, .character = "1"},
    {.what = "digits only", .text = "11", .fault = NameFault::NotLetterFirst, .character = "1"},
    {.what = "underscore first", .text = "_a", .fault = NameFault::NotLetterFirst, .character = "_"},
    {.what = "sign first", .text = "-Z", .fault = NameFault::NotLetterFirst, .character = "-"},
    {.what = "accented Greek", .text = "ά", .fault = NameFault::NotLetterFirst, .character = "ά"},
    {.what = "Latin-1 letter", .text = "é1", .fault = NameFault::NotLetterFirst, .character = "é"},
    {.what = "Ukrainian І is no Russian letter", .text = "І1", .fault = NameFault::NotLetterFirst,
     .character = "І"},
    {.what = "space inside", .text = "Z 1", .fault = NameFault::BadCharacter, .character = " ", .position = 1},
    {.what = "operator inside", .text = "Z1+Z2", .fault = NameFault::BadCharacter, .character = "+",
     .position = 2},
    {.what = "subscript digit", .text = "I₁", .fault = NameFault::BadCharacter, .character = "₁", .position = 1},
    {.what = "position after a dropped mark", .text = "\u200FZ\u200B1.", .fault = NameFault::BadCharacter,
     .character = ".", .position = 2},
    {.what = "33 characters", .text = "Abcdefghijklmnopqrstuvwxyz0123456", .fault = NameFault::TooLong},
    {.what = "a lone continuation byte", .text = "Z\x80", .fault = NameFault::NotUtf8},
    {.what = "an overlong slash", .text = "Z\xC0\xAF", .fault = NameFault::NotUtf8},
    {.what = "a surrogate", .text = "Z\xED\xA0\x80", .fault = NameFault::NotUtf8},
    {.what = "cut short", .text = "Z\xCF", .fault = NameFault::NotUtf8},
};

TEST(NamesTest, CheckNameKeepsOrRefusesAsTheRuleSays)
{
    for (const NameRow& row : kNames) {
        // The expectations below are shared by the whole table, so a failure needs this label to
        // tell which row it came from.
        SCOPED_TRACE(row.what);
        const NameCheck check = CheckName(row.text);
        EXPECT_EQ(check.fault, row.fault);
        EXPECT_EQ(check.name, row.name);
        EXPECT_EQ(check.character, row.character);
        EXPECT_EQ(check.position, row.position);
        // The optional result must agree with the fault: a value for an accepted name, nothing for
        // a refused one.
        EXPECT_EQ(NormalizedName(row.text).has_value(), row.fault == NameFault::None);
        // A refused text has no value to dereference.
        if (row.fault == NameFault::None) {
            EXPECT_EQ(*NormalizedName(row.text), row.name);
        }
    }
}

struct PairRow {
    std::string_view a, b;
    // Expected for both orders of the pair.
    bool same;
};

TEST(NamesTest, LookAlikesAreOneNameAndCaseCounts)
{
    // Every Cyrillic look-alike, capital and small, against its Latin twin.
    const PairRow rows[] = {
        {"А1", "A1", true}, {"В1", "B1", true}, {"Е1", "E1", true}, {"К1", "K1", true},
        {"М1", "M1", true}, {"Н1", "H1", true}, {"О1", "O1", true}, {"Р1", "P1", true},
        {"С1", "C1", true}, {"Т1", "T1", true}, {"Х1", "X1", true},
        {"а", "a", true}, {"е", "e", true}, {"о", "o", true}, {"р", "p", true}, {"с", "c", true},
        {"х", "x", true},
        {"ХаТ", "XaT", true},
        {"\u200FЕ1", "E1", true},     // a mark before the Russian-layout name
        {" Z1 ", "Z1", true},
        {"e1", "E1", false},          // case counts
        {"е1", "E1", false},          // small Cyrillic е is small e
        {"у", "y", false},            // not drawn alike in most type
        {"Ε1", "E1", false},          // Greek capital epsilon is told apart
        {"И1", "N1", false},
        {"Z1", "Z_1", false},
        {"1", "1", false},            // no name is the same as anything
        {"", "", false},
    };
    for (const PairRow& row : rows) {
        // Both views are copied into strings because the pieces are joined with +.
        SCOPED_TRACE(std::string(row.a) + " / " + std::string(row.b));
        EXPECT_EQ(SameName(row.a, row.b), row.same);
        // The swapped call shows that both sides are folded. If only the first were, Cyrillic "Е1"
        // would match Latin "E1" in one order and fail in the other.
        EXPECT_EQ(SameName(row.b, row.a), row.same);
    }
    // Х, а and Е each turn into their Latin twins, while the underscore and the digit stay.
    EXPECT_EQ(NameKey("Ха_Е1"), "Xa_E1");
    EXPECT_EQ(NameKey("φ1"), "φ1");
    // A refused text has an empty key. Equal keys alone therefore don't make two texts one name:
    // "1" paired with itself must still give false above.
    EXPECT_EQ(NameKey("1Z"), "");
}

}  // namespace
}  // namespace phasorix
