/*
 * Turns a task into a text of lines and reads such a text back. The writer puts out a version
 * line, then one block per quantity with its fields in a fixed order, then one block per section,
 * each block closed by "end". The reader goes through the text once, line by line, and hands each
 * block to a closure that checks it and adds it to a local task. The first line that breaks a rule
 * stops the reading with a fault and a line number, and the task built so far is not handed out.
 * Free text is escaped on the way out and unescaped on the way in, so a value can't break the line
 * structure.
 */
#include "TaskFile.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

#include "Exact.h"
#include "Failures.h"
#include "Names.h"

namespace phasorix {

namespace {

constexpr std::string_view kFirstLine = "Phasorix task ";

// Makes free text fit on one line: a backslash, tab, carriage return or line feed becomes a
// two-character escape and any other control character becomes \xNN. Unescaped undoes each of
// these, so the two must change together.
std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there, pass as less than 0x20 and be escaped. As it stands, bytes from 0x80 up go
            // through unchanged.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                // Room for the backslash, the x, two digits and the closing zero.
                char code[5];
                std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// The digit's value from 0 to 15, or -1 for any other character; callers must test for the
// negative before using the result.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The inverse of Escaped. A lone backslash at the end, an unknown escape or a bad \x code gives
// nothing rather than a guess at the text.
std::optional<std::string> Unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 'x': {
            // Both digits must lie inside the text: with i on the x, the second one is at i + 2.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
            // Only the control characters are written so: any other byte
            // stands as itself, and one made here could break the UTF-8.
            const int code = high * 16 + low;
            // For example \x1F gives 31 and is taken, while \x41 gives 65 and is refused, since
            // that letter is written plainly.
            if (high < 0 || low < 0 || (code >= 0x20 && code != 0x7F)) return std::nullopt;
            out += static_cast<char>(code);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

// Writes the exact bits in hexadecimal, so a number comes back without any decimal rounding: 1 is
// 3FFF:8000000000000000. The fixed widths give the 21 characters BitsOf insists on.
std::string BitsText(float80::Bits bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", unsigned(bits.signAndExponent),
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// "SSSS:MMMMMMMMMMMMMMMM", exactly so.
std::optional<float80::Bits> BitsOf(std::string_view text)
{
    if (text.size() != 21 || text[4] != ':') return std::nullopt;
    // Each digit shifts its half left by four bits. Four digits fill the 16 bits of sign and
    // exponent and sixteen fill the significand, so nothing is shifted out or cut by the narrowing
    // below.
    std::uint64_t exponent = 0, significand = 0;
    for (std::size_t i = 0; i < 21; ++i) {
        if (i == 4) continue;
        const int digit = HexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        (i < 4 ? exponent : significand) = ((i < 4 ? exponent : significand) << 4) | std::uint64_t(digit);
    }
    const float80::Bits bits{std::uint16_t(exponent), significand};
    // A number, and one the x87 takes as an operand: no NaN, no infinity,
    // no unnormal or pseudo-denormal encoding.
    try {
        (void)exact::Rational(bits);
    } catch (const Exception&) {
        return std::nullopt;
    }
    return bits;
}

// Decodes each character and checks its value, not just the pattern of its bytes. E2 82 AC has
// length 3, so the lead byte gives 2, and the next two make it 0x82 and then 0x20AC, which is
// above the least value for three bytes.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a byte that can't start a character,
        // such as a stray continuation byte.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // No overlong form, no surrogate, nothing past U+10FFFF.
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused as
        // overlong.
        if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// One to 64 characters, starting with a lower-case ASCII letter. The test for empty comes first
// because name[0] is read after it.
bool IsSectionName(std::string_view name)
{
    if (name.empty() || name.size() > 64 || name[0] < 'a' || name[0] > 'z') return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

// The file's lines, one after the other, with their numbers.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool AtEnd() const { return at_ >= text_.size(); }
    std::size_t Number() const { return number_; }
    // Call only while AtEnd is false: past the end, substr would throw. The view returned points
    // into the text given to the constructor.
    std::string_view Next()
    {
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        std::string_view line = text_.substr(at_, end - at_);
        // Accepts CR LF line ends. No content is lost, because Escaped writes a carriage return in
        // a value as \r.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Steps over the line feed, so a final line feed does not produce an extra empty line.
        at_ = end + 1;
        ++number_;
        return line;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
};

// Why a line was refused; expected is filled only for MissingLine, with the keyword that should
// have stood there.
struct Refusal {
    TaskFault fault;
    std::string expected{};
};

// The value after `keyword` and one space on `line`; nothing where the line
// is another.
std::optional<std::string_view> After(std::string_view line, std::string_view keyword)
{
    // The length test keeps the index valid. An empty value is accepted, but the space after the
    // keyword must be there.
    if (line.size() < keyword.size() + 1 || line.substr(0, keyword.size()) != keyword || line[keyword.size()] != ' ')
        return std::nullopt;
    return line.substr(keyword.size() + 1);
}

}  // namespace

// Quantity and section names go out unescaped, so one that fails the reader's checks gives a text
// ReadTask refuses. The order of the fields must match the order in which ReadTask asks for them.
std::string WriteTask(const Task& task)
{
    std::string out = std::string(kFirstLine) + std::to_string(kTaskFileVersion) + "\n";
    for (const TaskQuantity& quantity : task.quantities) {
        const QuantityNumber& number = quantity.number;
        out += "quantity " + quantity.name + "\n";
        out += "kind " + std::string(kKindNames.at(quantity.kind)) + "\n";
        out += number.texts.form == NumberForm::Algebraic ? "form algebraic\n"
               : number.degrees                            ? "form exponential degrees\n"
                                                           : "form exponential radians\n";
        out += "first " + Escaped(number.texts.first) + "\n";
        out += "second " + Escaped(number.texts.second) + "\n";
        out += "bits " + BitsText(number.first) + " " + BitsText(number.second) + "\n";
        out += quantity.drawn ? "drawn yes\n" : "drawn no\n";
        out += "end\n";
    }
    for (const TaskSection& section : task.sections) {
        out += "section " + section.name + "\n";
        // The bar keeps content apart from structure: a content line "end" is written as "| end"
        // and can't close the section.
        for (const std::string& line : section.lines) out += "| " + Escaped(line) + "\n";
        out += "end\n";
    }
    return out;
}

TaskReading ReadTask(std::string_view text)
{
    TaskReading reading;
    if (text.size() > kMaxTaskFileSize) {
        reading.fault = TaskFault::TooLarge;
        return reading;
    }
    // Skips a UTF-8 byte order mark, which would otherwise hide the first line's opening words.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Lines lines(text);
    Task task;
    // Names already seen, to refuse duplicates; quantities are held by NameKey, so two spellings
    // with the same key clash.
    std::set<std::string> names, sections;

    // Reads the next line, which must be `keyword` and a value.
    const auto field = [&lines](std::string_view keyword, std::string_view& value) -> std::optional<Refusal> {
        if (lines.AtEnd()) return Refusal{TaskFault::Unfinished};
        const std::string_view line = lines.Next();
        if (!IsUtf8(line)) return Refusal{TaskFault::NotUtf8};
        const std::optional<std::string_view> after = After(line, keyword);
        if (!after) return Refusal{TaskFault::MissingLine, std::string(keyword)};
        value = *after;
        return std::nullopt;
    };
    const auto quantity = [&](std::string_view name) -> std::optional<Refusal> {
        TaskQuantity made;
        const NameCheck check = CheckName(name);
        // A name that CheckName would alter is refused too, not quietly changed.
        if (!check.Ok() || check.name != name) return Refusal{TaskFault::BadName};
        if (!names.insert(NameKey(name)).second) return Refusal{TaskFault::SameName};
        made.name = check.name;
        std::string_view value;
        if (auto refused = field("kind", value)) return refused;
        // The file holds the kind's name and the task its index in kKindNames; reaching the end of
        // the table means the name is unknown.
        std::size_t kind = 0;
        while (kind < kKindNames.size() && kKindNames[kind] != value) ++kind;
        if (kind == kKindNames.size()) return Refusal{TaskFault::BadKind};
        made.kind = kind;
        if (auto refused = field("form", value)) return refused;
        if (value == "algebraic") {
            made.number.texts.form = NumberForm::Algebraic;
        } else if (value == "exponential degrees" || value == "exponential radians") {
            made.number.texts.form = NumberForm::Exponential;
            made.number.degrees = value == "exponential degrees";
        } else {
            return Refusal{TaskFault::BadForm};
        }
        for (const auto& [keyword, part] : {std::pair{"first", &made.number.texts.first},
                                            std::pair{"second", &made.number.texts.second}}) {
            if (auto refused = field(keyword, value)) return refused;
            const std::optional<std::string> unescaped = Unescaped(value);
            if (!unescaped) return Refusal{TaskFault::BadText};
            *part = *unescaped;
        }
        if (auto refused = field("bits", value)) return refused;
        // Exactly one space may part the two numbers: a second one would make the latter text 22
        // characters long, and BitsOf refuses it.
        const std::size_t space = value.find(' ');
        const std::optional<float80::Bits> first = BitsOf(value.substr(0, space));
        const std::optional<float80::Bits> second =
            space == std::string_view::npos ? std::nullopt : BitsOf(value.substr(space + 1));
        if (!first || !second) return Refusal{TaskFault::BadBits};
        made.number.first = *first;
        made.number.second = *second;
        if (auto refused = field("drawn", value)) return refused;
        if (value != "yes" && value != "no") return Refusal{TaskFault::BadDrawn};
        made.drawn = value == "yes";
        if (lines.AtEnd()) return Refusal{TaskFault::Unfinished};
        if (lines.Next() != "end") return Refusal{TaskFault::MissingLine, "end"};
        task.quantities.push_back(std::move(made));
        return std::nullopt;
    };
    const auto section = [&](std::string_view name) -> std::optional<Refusal> {
        if (!IsSectionName(name)) return Refusal{TaskFault::BadSectionName};
        if (!sections.insert(std::string(name)).second) return Refusal{TaskFault::SameSection};
        // No content line has been read yet, so the number kept is that of the section's heading.
        TaskSection made{std::string(name), {}, lines.Number()};
        for (;;) {
            if (lines.AtEnd()) return Refusal{TaskFault::Unfinished};
            const std::string_view line = lines.Next();
            if (!IsUtf8(line)) return Refusal{TaskFault::NotUtf8};
            if (line == "end") break;
            if (line.substr(0, 2) != "| ") return Refusal{TaskFault::MissingLine, "end"};
            const std::optional<std::string> unescaped = Unescaped(line.substr(2));
            if (!unescaped) return Refusal{TaskFault::BadText};
            made.lines.push_back(*unescaped);
        }
        task.sections.push_back(std::move(made));
        return std::nullopt;
    };

    const auto refuse = [&](const Refusal& refusal) {
        reading.fault = refusal.fault;
        reading.expected = refusal.expected;
        reading.line = std::max<std::size_t>(lines.Number(), 1);
        return reading;
    };
    const std::string_view first = lines.AtEnd() ? std::string_view() : lines.Next();
    if (!IsUtf8(first)) return refuse({TaskFault::NotUtf8});
    if (first.substr(0, kFirstLine.size()) != kFirstLine) return refuse({TaskFault::NotATask});
    const std::string_view version = first.substr(kFirstLine.size());
    // Digits only, at most nine and with no leading zero: the largest, 999999999, fits a 32-bit
    // long, so stol below can't throw.
    if (version.empty() || version.size() > 9 || version.find_first_not_of("0123456789") != std::string_view::npos ||
        version[0] == '0')
        return refuse({TaskFault::NotATask});
    if (std::stol(std::string(version)) > kTaskFileVersion) return refuse({TaskFault::LaterVersion});

    while (!lines.AtEnd()) {
        const std::string_view line = lines.Next();
        if (!IsUtf8(line)) return refuse({TaskFault::NotUtf8});
        // Blank lines are allowed only between blocks; inside one they are refused as a missing
        // line.
        if (line.empty()) continue;
        std::optional<Refusal> refused;
        if (const auto name = After(line, "quantity"))
            refused = quantity(*name);
        else if (const auto name = After(line, "section"))
            refused = section(*name);
        else
            refused = Refusal{TaskFault::UnknownLine};
        if (refused) return refuse(*refused);
    }
    // Reached only when every line was accepted, so a refused reading never carries a partly
    // filled task.
    reading.task = std::move(task);
    return reading;
}

}  // namespace phasorix
