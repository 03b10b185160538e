/*
 * Reads the text of one cell into an exact complex value in two passes. Reader first cuts the
 * whole text into tokens, each with its byte range and, for a number or a name, its value; then it
 * works the expression out by recursive descent, sums over products over signs and brackets. A
 * fault in either pass is thrown as a Refusal with the bytes to blame, and ReadCell turns it into
 * the part and position that CellRefusal puts into words. Since the token pass runs to the end
 * first, a bad character late in the text is reported ahead of a missing operand early in it.
 */
#include "Cells.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Extended.h"
#include "Failures.h"
#include "Names.h"
#include "NumberText.h"
#include "Panel.h"
#include "TextRules.h"
#include "Units.h"

namespace phasorix {
// The back end's name becomes part of every linked name below, so builds for two back ends can
// stand in one program, while callers still write phasorix::ReadCell because the namespace is
// inline.
inline namespace PHASORIX_BACKEND {

namespace {

// The letters a name begins with (Names.h): Latin, Russian, Greek.
bool IsLetter(char32_t c)
{
    // Ё and ё are tested apart because they lie outside the run from А to я. 0x03A2 is left out as
    // the unassigned gap among the Greek capitals.
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x0410 && c <= 0x044F) || c == 0x0401 ||
           c == 0x0451 || (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) || (c >= 0x03B1 && c <= 0x03C9);
}

// What may follow in a name: letters, digits, "_", and the combining marks
// CheckName joins to the letter before (Й, Ё typed as two characters).
bool IsNameCharacter(char32_t c)
{
    return IsLetter(c) || (c >= U'0' && c <= U'9') || c == U'_' || c == 0x0306 || c == 0x0308;
}

// ASCII digits only, so a digit is one byte long; NumberEnd counts on that when it steps over one
// with ++at.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A FormatSettings that says only whether the argument is in degrees: all
// the ">>" conversion reads of it before it writes.
class AngleUnit final : public FormatSettings {
public:
    explicit AngleUnit(bool degrees) : degrees_(degrees) {}
    bool Degrees() const override { return degrees_; }
    // UnitsToRad asks only for Degrees(), so the values of this and the next two overrides have no
    // effect on the result.
    int Precision() const override { return 18; }
    int Digits() const override { return 18; }
    Separators LocaleSeparators() const override { return {}; }

private:
    bool degrees_;
};

// A refusal on its way out: the fault and the bytes of the part it names.
struct Refusal {
    CellFault fault;
    // Half-open byte range in the text Reader was given, not in the text as typed. It is empty
    // when the fault lies at the end of the text.
    std::size_t begin, end;
};

// End closes the token list, and no parsing step advances past it, so tokens_[next_] can be read
// without a bounds check.
enum class Kind { Value, Plus, Minus, Times, Divide, Open, Close, End };

// The byte range is kept so that a fault found while parsing can still name the text it came from.
// The value counts only for Kind::Value.
struct Token {
    Kind kind;
    std::size_t begin, end;
    exact::Complex value;
};

// Holds a view of the text and references to the separators and the lookup, so all three must
// outlive it. One object serves one Read: neither the tokens nor the position in them is reset.
class Reader {
public:
    Reader(std::string_view text, bool degrees, const Separators& separators, const CellLookup& lookup)
        : text_(text), degrees_(degrees), separators_(separators), lookup_(lookup)
    {
    }

    exact::Complex Read()
    {
        Tokenize();
        // A text of nothing but spaces leaves End as the only token, and the cell is 0.
        if (tokens_.front().kind == Kind::End) return {};
        exact::Complex value = Expression();
        // Expression stops at the first token that cannot continue a sum. A ")" here has no
        // partner, since Factor consumes the one that matches its "("; a value or a "(" is a
        // second term with no sign before it. "30 j40" stops at j40, which is named as the part,
        // at position 3.
        const Token& after = tokens_[next_];
        if (after.kind == Kind::Close) throw Refusal{CellFault::UnopenedBracket, after.begin, after.end};
        if (after.kind != Kind::End) throw Refusal{CellFault::MissingOperator, after.begin, SpanEnd(next_)};
        return value;
    }

private:
    // --- The tokens ---

    char32_t At(std::size_t at) const { return CodePointAt(text_, at).c; }
    std::size_t LengthAt(std::size_t at) const { return CodePointAt(text_, at).length; }

    // The length in bytes of the space at this place, or 0 where there is none, so the result
    // serves both as test and as step.
    std::size_t SpaceAt(std::size_t at) const
    {
        const CodePoint c = CodePointAt(text_, at);
        if (c.c == U' ' || c.c == U'\t' || c.c == 0x202F) return c.length;
        // Where the no-break space is itself the decimal separator it belongs to the number and
        // must not be skipped.
        if (c.c == 0x00A0 && separators_.decimal != "\u00A0") return c.length;
        return 0;
    }
    std::size_t SkipSpaces(std::size_t at) const
    {
        for (std::size_t n; (n = SpaceAt(at)) != 0;) at += n;
        return at;
    }

    // `at` may equal the size of the text but not exceed it, or substr throws. An empty separator
    // has to be ruled out: it would match everywhere, and NumberEnd would then loop without
    // moving.
    bool DecimalAt(std::size_t at) const
    {
        const std::string& decimal = separators_.decimal;
        return !decimal.empty() && text_.substr(at, decimal.size()) == decimal;
    }
    // A number begins with a digit, or the decimal separator before one.
    bool NumberStartsAt(std::size_t at) const
    {
        return IsDigit(At(at)) || (DecimalAt(at) && IsDigit(At(at + separators_.decimal.size())));
    }
    // `length` is set in either case, to 0 where there is no sign, so the caller can test it or
    // step by it. U+2212 takes three bytes where "-" takes one.
    bool SignAt(std::size_t at, std::size_t& length) const
    {
        const char32_t c = At(at);
        const bool sign = c == U'+' || c == U'-' || c == 0x2212;
        length = sign ? LengthAt(at) : 0;
        return sign;
    }

    // Digits and decimal separators as one run ("1,2,3" is one number the
    // number text refuses), then an exponent; `begin` at a number's start.
    std::size_t NumberEnd(std::size_t at) const
    {
        // Thousands separators are not part of the run: "1 000" becomes two numbers and is refused
        // for want of an operator between them.
        while (at < text_.size()) {
            if (IsDigit(At(at)))
                ++at;
            else if (DecimalAt(at))
                at += separators_.decimal.size();
            else
                break;
        }
        // The "E" is taken only when a digit follows it, directly or after one sign. "2E1" is thus
        // a single number, while in "2E_1" the number ends after 2 and E_1 is read as a name.
        if (At(at) == U'E' || At(at) == U'e') {
            std::size_t after = at + 1, sign = 0;
            if (SignAt(after, sign)) after += sign;
            if (IsDigit(At(after))) {
                at = after;
                while (IsDigit(At(at))) ++at;
            }
        }
        return at;
    }

    // The refusal carries the range in text_ and not in `number`, whose offsets differ once a
    // three-byte "−" has become one byte.
    Extended NumberValue(std::size_t begin, std::size_t end) const
    {
        // "−" in an exponent ("1E−3") is the minus it stands for, as the
        // entry line reads it.
        std::string number;
        for (std::size_t at = begin; at < end;) {
            if (At(at) == 0x2212) {
                number += '-';
                at += LengthAt(at);
            } else {
                number += text_[at++];
            }
        }
        try {
            return ParseNumber(number, separators_);
        } catch (const EConvertError&) {
            // The exception is the same for a malformed number and for one out of range, so the
            // text is examined again to tell the two apart.
            throw Refusal{IsPastFormatRange(number, separators_.decimal) ? CellFault::TooLarge : CellFault::NotANumber,
                          begin, end};
        }
    }

    // After an argument: its own unit, 1 for degrees, -1 for radians, 0 for
    // none; `at` moves past it.
    int AngleUnitAt(std::size_t& at) const
    {
        // Spaces are skipped in a local copy, so when no unit follows `at` stays at the end of the
        // argument and the token does not take in the spaces.
        const std::size_t start = SkipSpaces(at);
        // The degree sign is two bytes in UTF-8.
        if (text_.substr(start, 2) == "\u00B0") {
            at = start + 2;
            return 1;
        }
        const auto word = [&](std::string_view unit, bool anyCase) {
            // A unit must end where the word ends: in "30 degrees" the letters after "deg" make it
            // a name, not a unit. The subtraction cannot wrap, as `start` never passes the end of
            // the text.
            if (text_.size() - start < unit.size() || IsNameCharacter(At(start + unit.size()))) return false;
            for (std::size_t i = 0; i < unit.size(); ++i) {
                const char c = text_[start + i];
                // Case is folded for ASCII letters only, and the comparison goes byte by byte; the
                // Russian words therefore match in lower case alone.
                if ((anyCase && c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != unit[i]) return false;
            }
            at = start + unit.size();
            return true;
        };
        if (word("deg", true) || word("\u0433\u0440\u0430\u0434", false)) return 1;  // град
        if (word("rad", true) || word("\u0440\u0430\u0434", false)) return -1;         // рад
        return 0;
    }

    void Tokenize()
    {
        std::size_t at = SkipSpaces(0);
        while (at < text_.size()) {
            const std::size_t begin = at;
            const char32_t c = At(at);
            const std::size_t length = LengthAt(at);
            // Adds a one-character token and moves `at` past it. The length comes from the code
            // point, since signs such as "−" and "×" are several bytes long.
            const auto single = [&](Kind kind) {
                tokens_.push_back({kind, begin, begin + length, {}});
                at += length;
            };
            if (c == U'+') {
                single(Kind::Plus);
            } else if (c == U'-' || c == 0x2212) {
                single(Kind::Minus);
            } else if (c == U'*' || c == 0x00D7 || c == 0x00B7 || c == 0x22C5) {
                single(Kind::Times);
            } else if (c == U'/' || c == 0x00F7) {
                single(Kind::Divide);
            } else if (c == U'(') {
                single(Kind::Open);
            } else if (c == U')') {
                single(Kind::Close);
            } else if (NumberStartsAt(at)) {
                // Both number tests must come before the letter test. "j40" would otherwise be
                // read as a name; a "j" with no number after it, even past spaces, still falls
                // through to Name.
                at = Number(at);
            } else if (c == U'j' && NumberStartsAt(SkipSpaces(at + 1))) {
                const std::size_t start = SkipSpaces(at + 1);
                const std::size_t end = NumberEnd(start);
                const Extended imaginary = NumberValue(start, end);
                tokens_.push_back({Kind::Value, begin, end, exact::Complex::FromBits({}, imaginary.ToBits())});
                at = end;
            } else if (IsLetter(c)) {
                at = Name(at);
            } else if (c == 0x2220 || c == U'<') {
                // Number consumes the angle sign together with the modulus before it, so one met
                // here has no plain number in front: "∠30", but also "Z1∠30" and "(5)∠30".
                throw Refusal{CellFault::BadExponential, begin, begin + length};
            } else {
                throw Refusal{CellFault::UnexpectedCharacter, begin, begin + length};
            }
            at = SkipSpaces(at);
        }
        // The empty range at the end makes a MissingOperand found here carry an empty part, which
        // CellRefusal words as something missing at the end.
        tokens_.push_back({Kind::End, text_.size(), text_.size(), {}});
    }

    // A real number, "40j", or an exponential number.
    std::size_t Number(std::size_t begin)
    {
        const std::size_t end = NumberEnd(begin);
        const Extended number = NumberValue(begin, end);
        // Spaces are looked past only to find an angle sign. Without one the token ends at `end`,
        // and an imaginary "j" must follow the digits directly.
        const std::size_t afterSpaces = SkipSpaces(end);
        const char32_t next = At(afterSpaces);
        if (next == 0x2220 || next == U'<') {
            std::size_t at = SkipSpaces(afterSpaces + LengthAt(afterSpaces));
            std::size_t sign = 0;
            // The sign is looked at before `at` moves past it. In "50<-30" the modulus is 50, the
            // sign is one byte long, and the argument is read as 30 and then negated.
            const bool negative = SignAt(at, sign) && At(at) != U'+';
            if (sign) at = SkipSpaces(at + sign);
            // The argument must be a plain number, so "50∠Z1" is refused as well; the part named
            // runs from the modulus to where the argument should begin.
            if (!NumberStartsAt(at)) throw Refusal{CellFault::BadExponential, begin, at};
            const std::size_t argumentEnd = NumberEnd(at);
            Extended argument = NumberValue(at, argumentEnd);
            if (negative) argument = -argument;
            // This `end` hides the outer one, which marks the end of the modulus. AngleUnitAt may
            // move it past a unit, so it has to run before the token is built.
            std::size_t end = argumentEnd;
            const int unit = AngleUnitAt(end);
            // A unit written in the cell wins over the setting: "50∠30°" is taken in degrees even
            // when `degrees_` is false.
            tokens_.push_back({Kind::Value, begin, end, Exponential(number, argument, unit == 0 ? degrees_ : unit > 0, begin, end)});
            return end;
        }
        // "40j" is imaginary, but in "30j40" a digit follows the "j", so the number ends at 30 and
        // j40 becomes the next token, refused later for the missing sign.
        if (At(end) == U'j' && !IsNameCharacter(At(end + 1))) {
            tokens_.push_back({Kind::Value, begin, end + 1, exact::Complex::FromBits({}, number.ToBits())});
            return end + 1;
        }
        tokens_.push_back({Kind::Value, begin, end, exact::Complex::FromBits(number.ToBits(), {})});
        return end;
    }

    // The two parts the ">>" conversion computes before writing them.
    static exact::Complex Exponential(Extended modulus, Extended argument, bool degrees, std::size_t begin,
                                      std::size_t end)
    {
        // Follows the steps of ExponentialToAlgebraic without its writing, so the parts are
        // rounded to 80 bits here and taken as exact from then on. 50∠30° gives about 43.3 and 25.
        // Any arithmetic fault is reported as TooLarge and names the whole number, unit included.
        const AngleUnit settings(degrees);
        try {
            const Extended real = Mul(Cos(UnitsToRad(argument, settings)), modulus);
            const Extended imaginary = Mul(Sin(UnitsToRad(argument, settings)), modulus);
            return exact::Complex::FromBits(real.ToBits(), imaginary.ToBits());
        } catch (const EMathError&) {
            throw Refusal{CellFault::TooLarge, begin, end};
        }
    }

    // Called only where a letter stands, so the name has at least one character. The longest run
    // of name characters is taken, which makes "Z1j4" one name.
    std::size_t Name(std::size_t begin)
    {
        std::size_t end = begin;
        while (end < text_.size() && IsNameCharacter(At(end))) end += LengthAt(end);
        const NameCheck check = CheckName(text_.substr(begin, end - begin));
        // The loop has already limited which characters get this far, and whatever CheckName still
        // refuses is reported as a name too long.
        if (!check.Ok()) throw Refusal{CellFault::NameTooLong, begin, end};
        // An empty lookup counts as one that knows no name; calling it would throw an exception
        // that ReadCell does not catch.
        const std::optional<CellValue> value = lookup_ ? lookup_(check.name) : std::nullopt;
        if (!value) throw Refusal{CellFault::UnknownName, begin, end};
        try {
            // Stored bits that cannot be turned into an exact value refuse the cell under the
            // quantity's name instead of letting the exception out.
            tokens_.push_back({Kind::Value, begin, end, exact::Complex::FromBits(value->real, value->imaginary)});
        } catch (const Exception&) {
            throw Refusal{CellFault::NotANumber, begin, end};
        }
        return end;
    }

    // --- The expression ---

    // Where the term that begins at token `first` ends: the end of the
    // token before the next operator (or of the whole, for a bracket).
    std::size_t SpanEnd(std::size_t first) const { return tokens_[first].end; }

    // Works from left to right, so "5 - 2 - 1" is (5 - 2) - 1 = 2. It returns at the first token
    // that is neither plus nor minus and leaves the judgement of it to Read or Factor.
    exact::Complex Expression()
    {
        exact::Complex value = Term();
        while (tokens_[next_].kind == Kind::Plus || tokens_[next_].kind == Kind::Minus) {
            const bool minus = tokens_[next_++].kind == Kind::Minus;
            exact::Complex term = Term();
            value = minus ? value - term : value + term;
        }
        return value;
    }

    // Times and divide rank equally and go from left to right: "8/2*4" is 16, not 1.
    exact::Complex Term()
    {
        exact::Complex value = Factor();
        while (tokens_[next_].kind == Kind::Times || tokens_[next_].kind == Kind::Divide) {
            const bool divide = tokens_[next_++].kind == Kind::Divide;
            // The index of the divisor's first token; once Factor returns, next_ - 1 is its last.
            // For "1/(2-2)" the part named is therefore the whole "(2-2)".
            const std::size_t first = next_;
            exact::Complex factor = Factor();
            if (!divide) {
                value = value * factor;
            } else {
                // Must come before the division. The values are exact, so a difference of equal
                // terms is caught as a true zero.
                if (factor.IsZero()) throw Refusal{CellFault::DivisionByZero, tokens_[first].begin, tokens_[next_ - 1].end};
                value = value / factor;
            }
        }
        return value;
    }

    // Counts the levels of Factor in use while it lives.
    class Level {
    public:
        // Each call of Factor takes one level, so "−(−5)" takes four: sign, bracket, sign, number.
        // When the constructor throws, the destructor does not run and depth_ stays raised, but
        // the refusal ends the reading and nothing looks at it again.
        Level(std::size_t& depth, const Token& token) : depth_(depth)
        {
            if (++depth_ > kMaxCellDepth) throw Refusal{CellFault::TooDeep, token.begin, token.end};
        }
        ~Level() { --depth_; }
        // A copy would lower the count a second time when destroyed.
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        std::size_t& depth_;
    };

    // Calls itself for a sign and goes through Expression for a bracket. A sign applies to the
    // next factor only, so "-2*3" is (-2)*3, and "2*-3" is accepted.
    exact::Complex Factor()
    {
        // The reference stays valid through the recursion because no token is added once Tokenize
        // is done.
        const Token& token = tokens_[next_];
        const Level level(depth_, token);
        switch (token.kind) {
        case Kind::Plus: ++next_; return Factor();
        case Kind::Minus: ++next_; return -Factor();
        case Kind::Value: ++next_; return token.value;
        case Kind::Open: {
            const std::size_t open = next_++;
            // "()" is refused at its closing bracket.
            if (tokens_[next_].kind == Kind::Close)
                throw Refusal{CellFault::MissingOperand, tokens_[next_].begin, tokens_[next_].end};
            exact::Complex value = Expression();
            const Token& after = tokens_[next_];
            // Reaching End means this "(" has no partner, and the part runs from it to the end of
            // the text. Any other token but ")" is a second term without a sign, as the 3 in "(2
            // 3)".
            if (after.kind == Kind::End) throw Refusal{CellFault::UnclosedBracket, tokens_[open].begin, text_.size()};
            if (after.kind != Kind::Close) throw Refusal{CellFault::MissingOperator, after.begin, after.end};
            ++next_;
            return value;
        }
        default: throw Refusal{CellFault::MissingOperand, token.begin, token.end};
        }
    }

    // A view of the cleaned string that ReadCell owns; every token offset counts bytes in it.
    std::string_view text_;
    bool degrees_;
    const Separators& separators_;
    const CellLookup& lookup_;
    std::vector<Token> tokens_;
    // The first token not yet consumed.
    std::size_t next_ = 0;
    std::size_t depth_ = 0;
};

// Turns a byte offset into a position the user can count: in "50∠30 $" the "$" begins at byte 8
// but is character 6, as "∠" takes three bytes.
std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CodePointAt(text, at).length) ++count;
    return count;
}

}  // namespace

CellReading ReadCell(std::string_view typed, bool degrees, const Separators& separators, const CellLookup& lookup)
{
    // Kept in a local because Reader only views it and the offsets of a Refusal refer to this
    // cleaned text, not to `typed`.
    const std::string text = WithoutInvisibleFormatting(typed);
    CellReading reading;
    try {
        // When Read throws, the assignment does not happen and `value` keeps its initial state.
        reading.value = Reader(text, degrees, separators, lookup).Read();
    } catch (const Refusal& refusal) {
        reading.fault = refusal.fault;
        reading.part = text.substr(refusal.begin, refusal.end - refusal.begin);
        reading.position = Characters(std::string_view(text).substr(0, refusal.begin));
    }
    return reading;
}

// Expects a reading from ReadCell and returns an empty text when there was no fault. The limits in
// the messages are taken from the constants, so they follow a change of either.
std::string CellRefusal(const CellReading& reading, Language language)
{
    const bool russian = language == Language::Russian;
    const std::string quoted =
        (russian ? "\u00AB" : "\u201C") + QuotedForMessage(reading.part) + (russian ? "\u00BB" : "\u201D");
    switch (reading.fault) {
    case CellFault::None: return {};
    case CellFault::NotANumber:
        return russian ? quoted + " \u2014 \u043D\u0435 \u0447\u0438\u0441\u043B\u043E."  // — не число.
                       : quoted + " is not a number.";
    case CellFault::TooLarge:
        return russian ? "\u0427\u0438\u0441\u043B\u043E " + quoted +
                             " \u0441\u043B\u0438\u0448\u043A\u043E\u043C \u0432\u0435\u043B\u0438\u043A\u043E."  // Число … слишком велико.
                       : "The number " + quoted + " is too large.";
    case CellFault::UnknownName:
        return russian ? "\u041D\u0435\u0442 \u0432\u0435\u043B\u0438\u0447\u0438\u043D\u044B "
                         "\u0441 \u0438\u043C\u0435\u043D\u0435\u043C " + quoted + "."  // Нет величины с именем «…».
                       : "There is no quantity named " + quoted + ".";
    case CellFault::NameTooLong:
        return russian ? "\u0418\u043C\u044F " + quoted + " \u0434\u043B\u0438\u043D\u043D\u0435\u0435 " +
                             std::to_string(kMaxNameLength) + " \u0437\u043D\u0430\u043A\u043E\u0432."  // Имя … длиннее 32 знаков.
                       : "The name " + quoted + " is longer than " + std::to_string(kMaxNameLength) + " characters.";
    case CellFault::BadExponential:
        return russian ? quoted + " \u2014 \u043D\u0435 \u0447\u0438\u0441\u043B\u043E "
                                  "\u0432 \u043F\u043E\u043A\u0430\u0437\u0430\u0442\u0435\u043B\u044C\u043D\u043E\u0439 "
                                  "\u0444\u043E\u0440\u043C\u0435: \u043D\u0443\u0436\u043D\u044B "
                                  "\u043C\u043E\u0434\u0443\u043B\u044C, \u2220 \u0438 "
                                  "\u0430\u0440\u0433\u0443\u043C\u0435\u043D\u0442, \u043D\u0430\u043F\u0440\u0438\u043C\u0435\u0440 "
                                  "50\u2220\u221230."
                       // «…» — не число в показательной форме: нужны модуль, ∠ и аргумент, например 50∠−30.
                       : quoted + " is no exponential number: it takes a modulus, \u2220 and an argument, such as 50\u2220\u221230.";
    case CellFault::UnexpectedCharacter:
        return russian ? "\u0417\u043D\u0430\u043A " + quoted +
                             " \u0437\u0434\u0435\u0441\u044C \u043D\u0435 \u0447\u0438\u0442\u0430\u0435\u0442\u0441\u044F."  // Знак … здесь не читается.
                       : "The character " + quoted + " cannot be read here.";
    case CellFault::MissingOperand:
        // An empty part comes from the End token, where there is nothing to quote.
        if (reading.part.empty())
            return russian ? "\u0412 \u043A\u043E\u043D\u0446\u0435 \u043D\u0435 \u0445\u0432\u0430\u0442\u0430\u0435\u0442 "
                             "\u0447\u0438\u0441\u043B\u0430 \u0438\u043B\u0438 \u0438\u043C\u0435\u043D\u0438."  // В конце не хватает числа или имени.
                           : "A number or a name is missing at the end.";
        return russian ? "\u041F\u0435\u0440\u0435\u0434 " + quoted +
                             " \u043D\u0435 \u0445\u0432\u0430\u0442\u0430\u0435\u0442 \u0447\u0438\u0441\u043B\u0430 "
                             "\u0438\u043B\u0438 \u0438\u043C\u0435\u043D\u0438."  // Перед «…» не хватает числа или имени.
                       : "A number or a name is missing before " + quoted + ".";
    case CellFault::MissingOperator:
        return russian ? "\u041F\u0435\u0440\u0435\u0434 " + quoted +
                             " \u043D\u0443\u0436\u0435\u043D \u0437\u043D\u0430\u043A "
                             "\u0434\u0435\u0439\u0441\u0442\u0432\u0438\u044F: +, \u2212, \u00D7 "
                             "\u0438\u043B\u0438 /."  // Перед «…» нужен знак действия: +, −, × или /.
                       : "An operation sign is needed before " + quoted + ": +, \u2212, \u00D7 or /.";
    case CellFault::UnclosedBracket:
        return russian ? "\u0421\u043A\u043E\u0431\u043A\u0430 \u043D\u0435 \u0437\u0430\u043A\u0440\u044B\u0442\u0430: " +
                             quoted + "."  // Скобка не закрыта: «…».
                       : "A bracket is not closed: " + quoted + ".";
    case CellFault::UnopenedBracket:
        return russian ? "\u041B\u0438\u0448\u043D\u044F\u044F \u0437\u0430\u043A\u0440\u044B\u0432\u0430\u044E\u0449\u0430\u044F "
                         "\u0441\u043A\u043E\u0431\u043A\u0430 " + quoted + "."  // Лишняя закрывающая скобка «)».
                       : "The closing bracket " + quoted + " has no opening one.";
    case CellFault::TooDeep:
        return russian ? "\u0421\u043B\u0438\u0448\u043A\u043E\u043C \u0433\u043B\u0443\u0431\u043E\u043A\u043E "
                         "\u0432\u043B\u043E\u0436\u0435\u043D\u044B \u0441\u043A\u043E\u0431\u043A\u0438 "
                         "\u0438\u043B\u0438 \u0437\u043D\u0430\u043A\u0438 (\u0431\u043E\u043B\u044C\u0448\u0435 " +
                             std::to_string(kMaxCellDepth) + "): " + quoted + "."
                       // Слишком глубоко вложены скобки или знаки (больше 100): «(».
                       : "Brackets or signs are nested too deep (more than " + std::to_string(kMaxCellDepth) +
                             "): " + quoted + ".";
    case CellFault::DivisionByZero:
        return russian ? "\u0414\u0435\u043B\u0435\u043D\u0438\u0435 \u043D\u0430 \u043D\u0443\u043B\u044C: " + quoted +
                             " \u0440\u0430\u0432\u043D\u043E 0."  // Деление на нуль: «…» равно 0.
                       : "Division by zero: " + quoted + " is 0.";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that checks for it can point out a new fault left without a message.
    return {};
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
