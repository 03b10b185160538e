#include "NumberText.h"

#include <cstdint>
#include <cstring>

#include "Arithmetic.h"
#include "Failures.h"
#include "Float80.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace detail {

namespace {
// significand x 2^(exponent - 63), written out so no compiler or library
// rounding is involved; a test checks each against an exact big-integer
// computation.
constexpr Extended Power(std::uint64_t significand, int exponent)
{
    return Extended::FromBits(float80::Normal(false, exponent, significand));
}
}  // namespace

constexpr Extended kPowersSmall[32] = {
    Power(0x8000000000000000, 0),  // 1e0
    Power(0xA000000000000000, 3),  // 1e1
    Power(0xC800000000000000, 6),  // 1e2
    Power(0xFA00000000000000, 9),  // 1e3
    Power(0x9C40000000000000, 13),  // 1e4
    Power(0xC350000000000000, 16),  // 1e5
    Power(0xF424000000000000, 19),  // 1e6
    Power(0x9896800000000000, 23),  // 1e7
    Power(0xBEBC200000000000, 26),  // 1e8
    Power(0xEE6B280000000000, 29),  // 1e9
    Power(0x9502F90000000000, 33),  // 1e10
    Power(0xBA43B74000000000, 36),  // 1e11
    Power(0xE8D4A51000000000, 39),  // 1e12
    Power(0x9184E72A00000000, 43),  // 1e13
    Power(0xB5E620F480000000, 46),  // 1e14
    Power(0xE35FA931A0000000, 49),  // 1e15
    Power(0x8E1BC9BF04000000, 53),  // 1e16
    Power(0xB1A2BC2EC5000000, 56),  // 1e17
    Power(0xDE0B6B3A76400000, 59),  // 1e18
    Power(0x8AC7230489E80000, 63),  // 1e19
    Power(0xAD78EBC5AC620000, 66),  // 1e20
    Power(0xD8D726B7177A8000, 69),  // 1e21
    Power(0x878678326EAC9000, 73),  // 1e22
    Power(0xA968163F0A57B400, 76),  // 1e23
    Power(0xD3C21BCECCEDA100, 79),  // 1e24
    Power(0x84595161401484A0, 83),  // 1e25
    Power(0xA56FA5B99019A5C8, 86),  // 1e26
    Power(0xCECB8F27F4200F3A, 89),  // 1e27
    Power(0x813F3978F8940984, 93),  // 1e28
    Power(0xA18F07D736B90BE5, 96),  // 1e29
    Power(0xC9F2C9CD04674EDF, 99),  // 1e30
    Power(0xFC6F7C4045812296, 102),  // 1e31
};

constexpr Extended kPowersMedium[15] = {
    Power(0x9DC5ADA82B70B59E, 106),  // 1e32
    Power(0xC2781F49FFCFA6D5, 212),  // 1e64
    Power(0xEFB3AB16C59B14A3, 318),  // 1e96
    Power(0x93BA47C980E98CE0, 425),  // 1e128
    Power(0xB616A12B7FE617AA, 531),  // 1e160
    Power(0xE070F78D3927556B, 637),  // 1e192
    Power(0x8A5296FFE33CC930, 744),  // 1e224
    Power(0xAA7EEBFB9DF9DE8E, 850),  // 1e256
    Power(0xD226FC195C6A2F8C, 956),  // 1e288
    Power(0x81842F29F2CCE376, 1063),  // 1e320
    Power(0x9FA42700DB900AD2, 1169),  // 1e352
    Power(0xC4C5E310AEF8AA17, 1275),  // 1e384
    Power(0xF28A9C07E9B09C59, 1381),  // 1e416
    Power(0x957A4AE1EBF7F3D4, 1488),  // 1e448
    Power(0xB83ED8DC0795A262, 1594),  // 1e480
};

constexpr Extended kPowersLarge[9] = {
    Power(0xE319A0AEA60E91C7, 1700),  // 1e512
    Power(0xC976758681750C17, 3401),  // 1e1024
    Power(0xB2B8353B3993A7E4, 5102),  // 1e1536
    Power(0x9E8B3B5DC53D5DE5, 6803),  // 1e2048
    Power(0x8CA554C020A1F0A6, 8504),  // 1e2560
    Power(0xF9895D25D88B5A8B, 10204),  // 1e3072
    Power(0xDD5DC8A2BF27F3F8, 11905),  // 1e3584
    Power(0xC46052028A20979B, 13606),  // 1e4096
    Power(0xAE3511626ED559F0, 15307),  // 1e4608
};

}  // namespace detail

namespace {

using namespace arithmetic;

constexpr Real kTen = FromWhole(10);
constexpr Real kInfinity = FromBits(float80::kInfinity);

// Inlined into both conversions: the call itself shows in their timings.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline Real Scale(Real x, int n)
{
    if (n == 0) return x;
    const bool divide = n < 0;
    const unsigned a = divide ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (a >= 5120) return divide ? Real() : kInfinity;
    auto apply = [divide](Real v, Extended power) { return divide ? Over(v, power.ToReal()) : Times(v, power.ToReal()); };
    x = apply(x, detail::kPowersSmall[a % 32]);
    const unsigned b = a / 32;
    if (b == 0) return x;
    if (b % 16 != 0) x = apply(x, detail::kPowersMedium[b % 16 - 1]);
    const unsigned c = b / 16;
    if (c != 0) x = apply(x, detail::kPowersLarge[c - 1]);
    return x;
}

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int n)
{
    return Extended::FromReal(Scale(x.ToReal(), n));
}

namespace {

// Parsing runs in a QuietScope. The only fault flag it can raise is
// overflow, and only together with an infinite mantissa or result; every
// rejection goes through Reject, which clears the fault flags, since the
// digits read so far may have overflowed. (Multiplying or dividing finite
// values by powers of ten cannot be invalid or divide by zero.) Rejection is
// rare, so clearing the fault flags there costs nothing that matters.
[[noreturn]] void Reject(std::string_view text)
{
    QuietScope::ClearFaultFlags();
    throw EConvertError(std::string(text));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The mantissa M x 10 + digit, each step rounded to extended. M is exact below
// 2^64, so the first 19 digits are gathered in a whole number, which gives the
// same value without a chain of floating-point steps.
class MantissaBuilder {
public:
    // Reads the digits at p onwards and returns where they end.
    const char* AddDigits(const char* p, const char* end)
    {
        while (p != end && IsDigit(*p) && count_ < 19) {
            whole_ = whole_ * 10 + static_cast<unsigned>(*p++ - '0');
            ++count_;
        }
        if (p == end || !IsDigit(*p)) return p;
        if (!wide_) {
            value_ = FromWhole(whole_);
            wide_ = true;
        }
        while (p != end && IsDigit(*p)) value_ = Plus(Times(value_, kTen), FromWhole(static_cast<unsigned>(*p++ - '0')));
        return p;
    }
    Real Value() const { return wide_ ? value_ : FromWhole(whole_); }

private:
    std::uint64_t whole_ = 0;
    int count_ = 0;
    bool wide_ = false;
    Real value_ = Real();
};

}  // namespace

Extended ParseNumber(std::string_view text, const Separators& separators)
{
    return ParseNumberScaled(text, 0, separators);
}

Extended ParseNumberScaled(std::string_view text, int powerOfTen, const Separators& separators)
{
    [[maybe_unused]] QuietScope quiet;
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    // Past about 4932 digits the mantissa becomes infinite and stays so, which
    // is reported below as a conversion error.
    MantissaBuilder builder;
    const char* const mantissaStart = p;
    p = builder.AddDigits(p, end);

    std::int64_t fractionDigits = 0;
    const std::string& decimal = separators.decimal;
    const auto left = static_cast<std::size_t>(end - p);
    const bool atDecimal = decimal.size() == 1 ? left != 0 && *p == decimal[0]
                                               : !decimal.empty() && left >= decimal.size() &&
                                                     std::memcmp(p, decimal.data(), decimal.size()) == 0;
    if (atDecimal) {
        p += decimal.size();
        const char* const fractionStart = p;
        p = builder.AddDigits(p, end);
        fractionDigits = p - fractionStart;
    }
    if (p == mantissaStart) Reject(text);

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        // Reading stops once the exponent reaches 500: any further digit is
        // left over and makes the text invalid.
        while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
        if (exponentNegative) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end) Reject(text);
    Real mantissa = builder.Value();
    QuietScope::Settle(mantissa);
    if (IsInfinite(mantissa)) Reject(text);

    // A long fraction pushes the scale far below -5120, which gives zero; clamp
    // so the count of fraction digits cannot overflow an int.
    const std::int64_t scale64 = std::int64_t{exponent} + powerOfTen - fractionDigits;
    const int scale = scale64 < -6000 ? -6000 : scale64 > 6000 ? 6000 : static_cast<int>(scale64);
    // Zero stays zero however far the exponent reaches.
    Real value = float80::IsZero(ToBits(mantissa)) ? mantissa : Scale(mantissa, scale);
    QuietScope::Settle(value);
    if (IsInfinite(value)) Reject(text);
    return Extended::FromReal(negative ? Negate(value) : value);
}

namespace {

// The intermediate result of formatting: the value is 0.d1d2...dn x 10^K.
struct DecimalForm {
    enum class Kind { Finite, Infinite, NaN } kind = Kind::Finite;
    bool negative = false;
    int exponent = 0;  // K
    int count = 0;     // n, 0 for zero
    char digits[18] = {};
};

constexpr Real kTwoTo63 = FromBits(float80::Normal(false, 63, float80::kIntegerBit));

// Rounds a non-negative value below 2^63 to a whole number, ties to even:
// adding 2^63 leaves no fraction bits in the 64-bit significand.
Real RoundToWhole(Real y)
{
    return Minus(Plus(y, kTwoTo63), kTwoTo63);
}

// The power-of-two exponent of a value of the normal range, read from its
// bits. A pseudo-denormal (exponent field 0 with the integer bit set) has the
// value of the smallest normal binade, so it counts as -16382.
int NormalExponent(Real normal)
{
    const int field = static_cast<int>(float80::ExponentField(ToBits(normal)));
    return (field == 0 ? 1 : field) - float80::kBias;
}

// Writes v (below 10^9) as exactly nine digits, two at a time.
void WriteNineDigits(char* out, std::uint32_t v)
{
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    out[8] = static_cast<char>('0' + v % 10);
    v /= 10;
    for (int i = 6; i >= 0; i -= 2) {
        std::memcpy(out + i, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
}

DecimalForm ToDecimal(Real x, int p, int d)
{
    DecimalForm form;
    if (IsNaN(x)) {
        form.kind = DecimalForm::Kind::NaN;
        return form;
    }
    if (IsInfinite(x)) {
        form.kind = DecimalForm::Kind::Infinite;
        form.negative = SignBit(x);
        return form;
    }
    // Zero and the denormals have the zero form.
    if (BelowNormalRange(x)) return form;
    const Real magnitude = SignBit(x) ? Negate(x) : x;

    const int e = NormalExponent(magnitude);
    // 19728 / 65536 stands for log10(2); >> rounds towards minus infinity.
    int k = ((e * 19728) >> 16) + 1;
    Real y = RoundToWhole(Scale(magnitude, 18 - k));
    std::uint64_t whole = WholeValue(y);
    if (whole >= 1000000000000000000u) {
        y = RoundToWhole(Over(y, kTen));
        whole = WholeValue(y);
        ++k;
    }
    char all[18];
    WriteNineDigits(all, static_cast<std::uint32_t>(whole / 1000000000));
    WriteNineDigits(all + 9, static_cast<std::uint32_t>(whole % 1000000000));

    int keep = k + d;
    if (keep < 0) return form;
    if (keep > p) keep = p;
    if (keep < 18) {
        if (all[keep] >= '5') {
            // Half away from zero: add one at the last kept digit.
            int i = keep - 1;
            while (i >= 0 && all[i] == '9') all[i--] = '0';
            if (i >= 0) {
                ++all[i];
            } else {
                all[0] = '1';
                keep = 1;
                ++k;
            }
        }
    }
    while (keep > 0 && all[keep - 1] == '0') --keep;
    if (keep == 0) {
        form.exponent = k;
        return form;
    }
    form.negative = SignBit(x);
    form.exponent = k;
    form.count = keep;
    std::memcpy(form.digits, all, static_cast<std::size_t>(keep));
    return form;
}

}  // namespace

std::string FormatNumber(Extended value, int precision, int digits, const Separators& separators)
{
    const int p = precision < 2 ? 2 : precision > 18 ? 18 : precision;
    const int d = digits < 0 ? 0 : digits > 18 ? 18 : digits;
    // NaNs and infinities are told from their bits: the x87 raises its
    // invalid flag when it compares a NaN or a pattern it refuses, and
    // formatting leaves no flag behind.
    if (value.IsNaN()) return "NAN";
    if (value.IsInfinite()) return float80::SignOf(value.ToBits()) ? "-INF" : "INF";
    const DecimalForm form = ToDecimal(value.ToReal(), p, d);

    if (form.kind == DecimalForm::Kind::NaN) return "NAN";
    if (form.kind == DecimalForm::Kind::Infinite) return form.negative ? "-INF" : "INF";

    // Longest number form: 18 digits, 5 group separators, the decimal
    // separator and 18 fraction digits; a separator is one UTF-8 character,
    // but a longer one must not overrun the buffer either.
    const std::string& decimal = separators.decimal;
    const std::string& thousands = separators.thousands;
    const std::size_t needed = 48 + decimal.size() + 6 * thousands.size();
    char stack[80];
    std::string heap;
    if (needed > sizeof stack) heap.resize(needed);
    char* const buffer = needed > sizeof stack ? heap.data() : stack;
    char* out = buffer;
    auto put = [&out](const std::string& separator) {
        std::memcpy(out, separator.data(), separator.size());
        out += separator.size();
    };

    if (form.negative) *out++ = '-';
    const int k = form.exponent;

    if (k > p) {
        *out++ = form.digits[0];
        if (form.count > 1) {
            put(decimal);
            std::memcpy(out, form.digits + 1, static_cast<std::size_t>(form.count - 1));
            out += form.count - 1;
        }
        *out++ = 'E';
        const std::string exponent = std::to_string(k - 1);
        put(exponent);
        return std::string(buffer, out);
    }

    int next = 0;  // index of the next unused digit
    auto digitAt = [&form](int i) { return i < form.count ? form.digits[i] : '0'; };
    if (k <= 0) {
        *out++ = '0';
    } else {
        for (int i = 0; i < k; ++i) {
            if (i > 0 && (k - i) % 3 == 0) put(thousands);
            *out++ = digitAt(i);
        }
        next = k;
    }
    if (d == 0) return std::string(buffer, out);

    put(decimal);
    int written = 0;
    for (; written < -k && written < d; ++written) *out++ = '0';
    for (; written < d; ++written) *out++ = digitAt(next++);
    return std::string(buffer, out);
}

NumberDigits FormatDigits(Extended value, int precision, int digits)
{
    NumberDigits result;
    if (value.IsNaN() || value.IsInfinite()) {
        result.finite = false;
        result.negative = !value.IsNaN() && value.SignBit();
        return result;
    }
    const int p = precision < 2 ? 2 : precision > 18 ? 18 : precision;
    const int d = digits < 0 ? 0 : digits > 18 ? 18 : digits;
    const DecimalForm form = ToDecimal(value.ToReal(), p, d);
    result.negative = form.negative;
    result.exponent = form.count == 0 ? 0 : form.exponent;
    result.digits.assign(form.digits, static_cast<std::size_t>(form.count));
    return result;
}

std::string LocaleSeparator(std::string_view localeValue, std::string_view fallback)
{
    // Count UTF-8 code points: continuation bytes are 10xxxxxx.
    std::size_t characters = 0;
    for (char c : localeValue)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (characters >= 2) return std::string(fallback);
    return std::string(localeValue);
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
