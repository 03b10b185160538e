#include "Units.h"

#include <array>
#include <cstdint>

#include "Failures.h"
#include "NumberText.h"
#include "TextRules.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

constexpr std::string_view kMinus = "\u2212";  // −, the minus sign of print

// Each unit's spellings, the first of each script the one written.
struct UnitSpellings {
    Unit unit;
    std::array<std::string_view, 5> spellings;  // empty where there are fewer
};
constexpr std::array<UnitSpellings, 10> kUnits{{
    {Unit::Ohm, {"\u041E\u043C", "\u03A9", "\u2126", "Ohm", "ohm"}},
    {Unit::Henry, {"\u0413\u043D", "H"}},
    {Unit::Farad, {"\u0424", "F"}},
    {Unit::Hertz, {"\u0413\u0446", "Hz"}},
    {Unit::Volt, {"\u0412", "V"}},
    {Unit::Ampere, {"\u0410", "A"}},
    {Unit::Siemens, {"\u0421\u043C", "S"}},
    {Unit::Watt, {"\u0412\u0442", "W"}},
    {Unit::Var, {"\u0432\u0430\u0440", "var"}},
    {Unit::VoltAmpere, {"\u0412\u0410", "VA"}},
}};

struct Prefix {
    std::string_view spelling;
    int powerOfTen;
    bool latin;
};
constexpr std::array<Prefix, 16> kPrefixes{{
    {"\u043F", -12, false}, {"p", -12, true},              // п
    {"\u043D", -9, false},  {"n", -9, true},               // н
    {"\u043C\u043A", -6, false},                           // мк
    {"\u00B5", -6, true},   {"\u03BC", -6, true}, {"u", -6, true},  // µ (micro sign), μ (Greek mu)
    {"\u043C", -3, false},  {"m", -3, true},               // м
    {"\u043A", 3, false},   {"k", 3, true},                // к
    {"\u041C", 6, false},   {"M", 6, true},                // М
    {"\u0413", 9, false},   {"G", 9, true},                // Г
}};

// The unit `text` spells, if any, and whether in Latin letters.
bool SpelledUnit(std::string_view text, Unit& unit)
{
    for (const UnitSpellings& row : kUnits)
        for (const std::string_view spelling : row.spellings)
            if (!spelling.empty() && spelling == text) {
                unit = row.unit;
                return true;
            }
    return false;
}

// The length of the space at `at`: code 32, or a no-break space (U+00A0,
// U+202F) unless the locale writes it as its decimal separator.
std::size_t SpaceAt(std::string_view text, std::size_t at, const Separators& separators)
{
    if (at >= text.size()) return 0;
    if (text[at] == ' ') return 1;
    for (const std::string_view space : {std::string_view("\u00A0"), std::string_view("\u202F")})
        if (text.substr(at, space.size()) == space && separators.decimal != space) return space.size();
    return 0;
}

std::string_view Trimmed(std::string_view text, const Separators& separators)
{
    for (std::size_t n; (n = SpaceAt(text, 0, separators)) != 0;) text.remove_prefix(n);
    for (bool again = true; again && !text.empty();) {
        again = false;
        for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n)
            if (SpaceAt(text, text.size() - n, separators) == n) {
                text.remove_suffix(n);
                again = true;
                break;
            }
    }
    return text;
}

std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length <= text.size() - at ? length : text.size() - at;
}

// Where the unit written after the number begins: the trailing run of
// letters (ASCII letters and characters beyond ASCII, but for the spaces,
// the minus of print and the decimal separator).
std::size_t UnitStart(std::string_view text, const Separators& separators)
{
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const std::string_view c = text.substr(at, length);
        const auto first = static_cast<unsigned char>(c[0]);
        const bool letter = first >= 0x80 ? SpaceAt(text, at, separators) == 0 && c != kMinus && c != separators.decimal
                                          : (first | 0x20) >= 'a' && (first | 0x20) <= 'z';
        at += length;
        if (!letter) start = at;
    }
    return start;
}

// "−" read as the minus it stands for.
std::string WithAsciiMinus(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, kMinus.size()) == kMinus) {
            out += '-';
            i += kMinus.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The decimal order of a number text ParseNumber's grammar accepts, its
// exponent read whole: where its first nonzero digit stands (10^order), so a
// refusal of a well-formed number can be told "too large". False for a text
// outside the grammar or a zero.
bool DecimalOrder(std::string_view text, const Separators& separators, std::int64_t& order)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const auto digit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    bool stepped = false, nonzero = false;
    std::int64_t position = 0;  // the order of the first nonzero digit, counted from the point
    for (; digit(); ++at, stepped = true) {
        if (nonzero) ++position;
        if (text[at] != '0' && !nonzero) nonzero = true, position = 0;
    }
    const std::string& decimal = separators.decimal;
    if (!decimal.empty() && text.substr(at, decimal.size()) == decimal) {
        at += decimal.size();
        stepped = true;
        for (std::int64_t fraction = -1; digit(); ++at, --fraction)
            if (text[at] != '0' && !nonzero) nonzero = true, position = fraction;
    }
    if (!stepped) return false;
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        for (; digit(); ++at)
            if (exponent < 1000000) exponent = exponent * 10 + (text[at] - '0');
        if (negative) exponent = -exponent;
    }
    while (at < text.size() && text[at] == ' ') ++at;
    if (at != text.size() || !nonzero) return false;
    order = position + exponent;
    return true;
}

ValueReading Refused(ValueFault fault, ValuePart part, std::string_view text)
{
    ValueReading reading;
    reading.fault = fault;
    reading.part = part;
    reading.text = std::string(text);
    return reading;
}

}  // namespace

ValueReading ReadValue(std::string_view typed, Unit unit, const Separators& separators)
{
    const std::string visible = WithoutInvisibleFormatting(typed);
    const std::string_view whole = Trimmed(visible, separators);
    if (whole.empty()) return Refused(ValueFault::Empty, ValuePart::Whole, whole);

    // A text that is a number as it stands ("5E") has no unit.
    std::size_t split = UnitStart(whole, separators);
    const std::string plain = WithAsciiMinus(whole);
    try {
        ParseNumber(plain, separators);
        split = whole.size();
    } catch (const EConvertError&) {
    }
    const std::string_view number = Trimmed(whole.substr(0, split), separators);
    const std::string_view suffix = whole.substr(split);

    int powerOfTen = 0;
    if (!suffix.empty()) {
        Unit written = unit;
        bool found = SpelledUnit(suffix, written);
        for (std::size_t i = 0; !found && i < kPrefixes.size(); ++i) {
            const std::string_view prefix = kPrefixes[i].spelling;
            if (suffix.size() > prefix.size() && suffix.substr(0, prefix.size()) == prefix &&
                SpelledUnit(suffix.substr(prefix.size()), written)) {
                found = true;
                powerOfTen = kPrefixes[i].powerOfTen;
            }
        }
        if (!found) {
            for (const Prefix& prefix : kPrefixes)
                if (prefix.spelling == suffix) return Refused(ValueFault::PrefixWithoutUnit, ValuePart::Unit, suffix);
            return Refused(ValueFault::UnknownUnit, ValuePart::Unit, suffix);
        }
        if (number.empty()) return Refused(ValueFault::NotANumber, ValuePart::Number, number);
        if (written != unit) return Refused(ValueFault::WrongUnit, ValuePart::Unit, suffix);
    }

    const std::string digits = WithAsciiMinus(number);
    ValueReading reading;
    try {
        reading.value = ParseNumberScaled(digits, powerOfTen, separators);
    } catch (const EConvertError&) {
        std::int64_t order = 0;
        // A well-formed number the number text refuses with its first digit
        // at 10^4932 or beyond is past the largest value, 1.19E4932; below
        // that the refusal has another reason (a mantissa of thousands of
        // digits, an exponent past what the number text reads).
        if (DecimalOrder(digits, separators, order) && order + powerOfTen >= 4932)
            return Refused(ValueFault::TooLarge, ValuePart::Whole, whole);
        return Refused(ValueFault::NotANumber, ValuePart::Number, number);
    }
    reading.powerOfTen = powerOfTen;
    reading.text = std::string(number);
    return reading;
}

std::string_view UnitSymbol(Unit unit, Language language)
{
    const UnitSpellings& row = kUnits[static_cast<std::size_t>(unit)];
    return row.spellings[language == Language::Russian ? 0 : 1];
}

namespace {

// "единица индуктивности" / "an inductance": what the field's unit measures.
std::string_view Measure(Unit unit, Language language)
{
    static constexpr std::array<std::string_view, 10> kRussian{
        "\u0441\u043E\u043F\u0440\u043E\u0442\u0438\u0432\u043B\u0435\u043D\u0438\u044F",  // сопротивления
        "\u0438\u043D\u0434\u0443\u043A\u0442\u0438\u0432\u043D\u043E\u0441\u0442\u0438",  // индуктивности
        "\u0451\u043C\u043A\u043E\u0441\u0442\u0438",                                      // ёмкости
        "\u0447\u0430\u0441\u0442\u043E\u0442\u044B",                                      // частоты
        "\u043D\u0430\u043F\u0440\u044F\u0436\u0435\u043D\u0438\u044F",                    // напряжения
        "\u0442\u043E\u043A\u0430",                                                        // тока
        "\u043F\u0440\u043E\u0432\u043E\u0434\u0438\u043C\u043E\u0441\u0442\u0438",        // проводимости
        "\u0430\u043A\u0442\u0438\u0432\u043D\u043E\u0439 \u043C\u043E\u0449\u043D\u043E\u0441\u0442\u0438",  // активной мощности
        "\u0440\u0435\u0430\u043A\u0442\u0438\u0432\u043D\u043E\u0439 \u043C\u043E\u0449\u043D\u043E\u0441\u0442\u0438",  // реактивной мощности
        "\u043F\u043E\u043B\u043D\u043E\u0439 \u043C\u043E\u0449\u043D\u043E\u0441\u0442\u0438",  // полной мощности
    };
    static constexpr std::array<std::string_view, 10> kEnglish{
        "a resistance", "an inductance", "a capacitance", "a frequency", "a voltage", "a current",
        "a conductance", "an active power", "a reactive power", "an apparent power",
    };
    return (language == Language::Russian ? kRussian : kEnglish)[static_cast<std::size_t>(unit)];
}

// A typical value for the field, as the message for an empty one offers
// it; "@" stands for the decimal separator.
std::string Example(Unit unit, Language language, const Separators& separators)
{
    static constexpr std::array<std::array<std::string_view, 2>, 10> kExamples{{
        {"100 \u041E\u043C", "100 \u03A9"},               // 100 Ом
        {"31@8 \u043C\u0413\u043D", "31@8 mH"},           // 31,8 мГн
        {"2@2 \u043C\u043A\u0424", "2@2 \u00B5F"},        // 2,2 мкФ
        {"50 \u0413\u0446", "50 Hz"},                      // 50 Гц
        {"220 \u0412", "220 V"},                           // 220 В
        {"1@5 \u0410", "1@5 A"},                           // 1,5 А
        {"10 \u043C\u0421\u043C", "10 mS"},               // 10 мСм
        {"100 \u0412\u0442", "100 W"},                     // 100 Вт
        {"50 \u0432\u0430\u0440", "50 var"},               // 50 вар
        {"1 \u043A\u0412\u0410", "1 kVA"},                 // 1 кВА
    }};
    const std::string_view example = kExamples[static_cast<std::size_t>(unit)][language == Language::English];
    const std::string decimal = separators.decimal.empty() ? std::string(".") : separators.decimal;
    std::string text;
    for (const char c : example)
        if (c == '@')
            text += decimal;
        else
            text += c;
    return text;
}

}  // namespace

std::string ValueRefusal(const ValueReading& reading, Unit unit, Language language, const Separators& separators)
{
    const bool russian = language == Language::Russian;
    const std::string quoted = (russian ? "\u00AB" : "\u201C") + QuotedForMessage(reading.text) +
                               (russian ? "\u00BB" : "\u201D");
    const std::string symbol(UnitSymbol(unit, language));
    const std::string measure(Measure(unit, language));
    switch (reading.fault) {
    case ValueFault::None: return {};
    case ValueFault::Empty: {
        const std::string example = Example(unit, language, separators);
        return russian ? "\u0412\u0432\u0435\u0434\u0438\u0442\u0435 \u0437\u043D\u0430\u0447\u0435\u043D\u0438\u0435, "
                         "\u043D\u0430\u043F\u0440\u0438\u043C\u0435\u0440 " + example + "."  // Введите значение, например
                       : "Type a value, such as " + example + ".";
    }
    case ValueFault::NotANumber:
        if (reading.text.empty())
            return russian ? "\u041F\u0435\u0440\u0435\u0434 \u0435\u0434\u0438\u043D\u0438\u0446\u0435\u0439 "
                             "\u043D\u0443\u0436\u043D\u043E \u0447\u0438\u0441\u043B\u043E."  // Перед единицей нужно число.
                           : "A number is needed before the unit.";
        return russian ? quoted + " \u2014 \u043D\u0435 \u0447\u0438\u0441\u043B\u043E."  // — не число.
                       : quoted + " is not a number.";
    case ValueFault::TooLarge:
        return russian ? "\u0417\u043D\u0430\u0447\u0435\u043D\u0438\u0435 " + quoted +
                             " \u0441\u043B\u0438\u0448\u043A\u043E\u043C \u0432\u0435\u043B\u0438\u043A\u043E."  // Значение … слишком велико.
                       : "The value " + quoted + " is too large.";
    case ValueFault::UnknownUnit:
        return russian ? "\u041D\u0435\u0442 \u0442\u0430\u043A\u043E\u0439 \u0435\u0434\u0438\u043D\u0438\u0446\u044B: " +
                             quoted + ". \u041D\u0443\u0436\u043D\u0430 \u0435\u0434\u0438\u043D\u0438\u0446\u0430 " +
                             measure + ", " + symbol +
                             ", \u0441 \u043F\u0440\u0438\u0441\u0442\u0430\u0432\u043A\u043E\u0439 "
                             "\u043F, \u043D, \u043C\u043A, \u043C, \u043A, \u041C, \u0413 "
                             "\u0438\u043B\u0438 \u0431\u0435\u0437 \u043D\u0435\u0451."
                       // Нет такой единицы: «…». Нужна единица …, Гн, с приставкой п, н, мк, м, к, М, Г или без неё.
                       : "There is no unit " + quoted + ": " + measure + " is in " + symbol +
                             ", with a prefix p, n, \u00B5, m, k, M, G or none.";
    case ValueFault::PrefixWithoutUnit: {
        bool latin = false;
        for (const Prefix& prefix : kPrefixes)
            if (prefix.spelling == reading.text) latin = prefix.latin;
        const std::string suggestion = reading.text + std::string(UnitSymbol(unit, latin ? Language::English : Language::Russian));
        const std::string open = russian ? "\u00AB" : "\u201C", close = russian ? "\u00BB" : "\u201D";
        return russian ? "\u041F\u043E\u0441\u043B\u0435 \u043F\u0440\u0438\u0441\u0442\u0430\u0432\u043A\u0438 " + quoted +
                             " \u043D\u0435\u0442 \u0435\u0434\u0438\u043D\u0438\u0446\u044B: "
                             "\u043D\u0430\u043F\u0438\u0448\u0438\u0442\u0435 " + open + suggestion + close + "."
                       // После приставки «м» нет единицы: напишите «мГн».
                       : "The prefix " + quoted + " has no unit after it: write " + open + suggestion + close + ".";
    }
    case ValueFault::WrongUnit:
        return russian ? "\u0415\u0434\u0438\u043D\u0438\u0446\u0430 " + quoted +
                             " \u043D\u0435 \u043F\u043E\u0434\u0445\u043E\u0434\u0438\u0442: "
                             "\u043D\u0443\u0436\u043D\u0430 \u0435\u0434\u0438\u043D\u0438\u0446\u0430 " +
                             measure + ", " + symbol + "."
                       // Единица «мГн» не подходит: нужна единица ёмкости, Ф.
                       : "The unit " + quoted + " does not fit: " + measure + " is in " + symbol + ".";
    }
    return {};
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
