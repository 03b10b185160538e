#include "NumberText.h"

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "Failures.h"

namespace phasorix {

namespace detail {
// Written as exact hexadecimal literals so no compiler or library rounding is
// involved; a test checks each against an exact big-integer computation.
const long double kPowersSmall[32] = {
    0x8000000000000000p-63L,  // 1e0
    0xA000000000000000p-60L,  // 1e1
    0xC800000000000000p-57L,  // 1e2
    0xFA00000000000000p-54L,  // 1e3
    0x9C40000000000000p-50L,  // 1e4
    0xC350000000000000p-47L,  // 1e5
    0xF424000000000000p-44L,  // 1e6
    0x9896800000000000p-40L,  // 1e7
    0xBEBC200000000000p-37L,  // 1e8
    0xEE6B280000000000p-34L,  // 1e9
    0x9502F90000000000p-30L,  // 1e10
    0xBA43B74000000000p-27L,  // 1e11
    0xE8D4A51000000000p-24L,  // 1e12
    0x9184E72A00000000p-20L,  // 1e13
    0xB5E620F480000000p-17L,  // 1e14
    0xE35FA931A0000000p-14L,  // 1e15
    0x8E1BC9BF04000000p-10L,  // 1e16
    0xB1A2BC2EC5000000p-7L,  // 1e17
    0xDE0B6B3A76400000p-4L,  // 1e18
    0x8AC7230489E80000p+0L,  // 1e19
    0xAD78EBC5AC620000p+3L,  // 1e20
    0xD8D726B7177A8000p+6L,  // 1e21
    0x878678326EAC9000p+10L,  // 1e22
    0xA968163F0A57B400p+13L,  // 1e23
    0xD3C21BCECCEDA100p+16L,  // 1e24
    0x84595161401484A0p+20L,  // 1e25
    0xA56FA5B99019A5C8p+23L,  // 1e26
    0xCECB8F27F4200F3Ap+26L,  // 1e27
    0x813F3978F8940984p+30L,  // 1e28
    0xA18F07D736B90BE5p+33L,  // 1e29
    0xC9F2C9CD04674EDFp+36L,  // 1e30
    0xFC6F7C4045812296p+39L,  // 1e31
};

const long double kPowersMedium[15] = {
    0x9DC5ADA82B70B59Ep+43L,  // 1e32
    0xC2781F49FFCFA6D5p+149L,  // 1e64
    0xEFB3AB16C59B14A3p+255L,  // 1e96
    0x93BA47C980E98CE0p+362L,  // 1e128
    0xB616A12B7FE617AAp+468L,  // 1e160
    0xE070F78D3927556Bp+574L,  // 1e192
    0x8A5296FFE33CC930p+681L,  // 1e224
    0xAA7EEBFB9DF9DE8Ep+787L,  // 1e256
    0xD226FC195C6A2F8Cp+893L,  // 1e288
    0x81842F29F2CCE376p+1000L,  // 1e320
    0x9FA42700DB900AD2p+1106L,  // 1e352
    0xC4C5E310AEF8AA17p+1212L,  // 1e384
    0xF28A9C07E9B09C59p+1318L,  // 1e416
    0x957A4AE1EBF7F3D4p+1425L,  // 1e448
    0xB83ED8DC0795A262p+1531L,  // 1e480
};

const long double kPowersLarge[9] = {
    0xE319A0AEA60E91C7p+1637L,  // 1e512
    0xC976758681750C17p+3338L,  // 1e1024
    0xB2B8353B3993A7E4p+5039L,  // 1e1536
    0x9E8B3B5DC53D5DE5p+6740L,  // 1e2048
    0x8CA554C020A1F0A6p+8441L,  // 1e2560
    0xF9895D25D88B5A8Bp+10141L,  // 1e3072
    0xDD5DC8A2BF27F3F8p+11842L,  // 1e3584
    0xC46052028A20979Bp+13543L,  // 1e4096
    0xAE3511626ED559F0p+15244L,  // 1e4608
};

}  // namespace detail

namespace {

// Inlined into both conversions: the call itself shows in their timings.
[[gnu::always_inline]] inline long double Scale(long double x, int n)
{
    if (n == 0) return x;
    const bool divide = n < 0;
    const unsigned a = divide ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (a >= 5120) return divide ? 0.0L : __builtin_infl();
    auto apply = [divide](long double v, long double power) { return divide ? v / power : v * power; };
    x = apply(x, detail::kPowersSmall[a % 32]);
    const unsigned b = a / 32;
    if (b == 0) return x;
    if (b % 16 != 0) x = apply(x, detail::kPowersMedium[b % 16 - 1]);
    const unsigned c = b / 16;
    if (c != 0) x = apply(x, detail::kPowersLarge[c - 1]);
    return x;
}

}  // namespace

long double ScaleByPowerOfTen(long double x, int n)
{
    return Scale(x, n);
}

namespace {

// Parsing runs with every x87 condition masked and leaves neither a pending
// fault flag (invalid, zero divide, overflow) nor a changed control word
// behind. The program's own control word already masks everything, so the
// common case costs one fnstcw: the fnclex and fldcw (each about as slow as a
// whole parse) run only when there is something to undo. The inexact,
// underflow and denormal flags are silent under every control word the program
// uses and are left as they are.
//
// The only fault flag parsing can raise is overflow, and only together with an
// infinite mantissa or result; every rejection goes through Reject, which
// clears the fault flags, since the digits read so far may have overflowed. (Multiplying or dividing finite values by powers
// of ten cannot be invalid or divide by zero.)
class QuietFloatScope {
public:
    QuietFloatScope()
    {
        asm volatile("fnstcw %0" : "=m"(saved_));
        if (!Quiet()) {
            asm volatile("fnclex");
            const std::uint16_t quiet = saved_ | 0x3F;
            asm volatile("fldcw %0" : : "m"(quiet));
        }
    }
    ~QuietFloatScope()
    {
        if (!Quiet()) {
            asm volatile("fnclex");
            asm volatile("fldcw %0" : : "m"(saved_));
        }
    }
    QuietFloatScope(const QuietFloatScope&) = delete;
    QuietFloatScope& operator=(const QuietFloatScope&) = delete;

    static void ClearFaultFlags() { asm volatile("fnclex"); }

    // Makes sure every operation that led to `value` has run before it is
    // tested; otherwise the compiler may move arithmetic past the flag clearing.
    static void Settle(long double& value) { asm volatile("" : "+t"(value)); }

private:
    bool Quiet() const { return (saved_ & 0x3F) == 0x3F; }
    std::uint16_t saved_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rejection is rare, so clearing the fault flags here costs nothing that matters.
[[noreturn]] void Reject(std::string_view text)
{
    QuietFloatScope::ClearFaultFlags();
    throw EConvertError(std::string(text));
}

// The mantissa M x 10 + digit, each step rounded to extended. M is exact below
// 2^64, so the first 19 digits are gathered in a whole number, which gives the
// same value without the x87 dependency chain.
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
            value_ = static_cast<long double>(whole_);
            wide_ = true;
        }
        while (p != end && IsDigit(*p)) value_ = value_ * 10 + (*p++ - '0');
        return p;
    }
    long double Value() const { return wide_ ? value_ : static_cast<long double>(whole_); }

private:
    std::uint64_t whole_ = 0;
    int count_ = 0;
    bool wide_ = false;
    long double value_ = 0;
};

}  // namespace

long double ParseNumber(std::string_view text, const Separators& separators)
{
    QuietFloatScope quiet;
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
    long double mantissa = builder.Value();
    QuietFloatScope::Settle(mantissa);
    if (__builtin_isinf(mantissa)) Reject(text);

    // A long fraction pushes the scale far below -5120, which gives zero; clamp
    // so the count of fraction digits cannot overflow an int.
    const std::int64_t scale64 = exponent - fractionDigits;
    const int scale = scale64 < -6000 ? -6000 : static_cast<int>(scale64);
    long double value = Scale(mantissa, scale);
    QuietFloatScope::Settle(value);
    if (__builtin_isinf(value)) Reject(text);
    return negative ? -value : value;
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

// Rounds a non-negative value below 2^63 to a whole number, ties to even:
// adding 2^63 leaves no fraction bits in the 64-bit significand.
long double RoundToWhole(long double y)
{
    constexpr long double kShift = 0x1p63L;
    return (y + kShift) - kShift;
}

// The power-of-two exponent of a value of at least the smallest normal,
// read from its bits. A pseudo-denormal (exponent field 0 with the integer bit
// set) has the value of the smallest normal binade, so it counts as -16382.
int BinaryExponent(long double normal)
{
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&normal) + 8, 2);
    const int field = signAndExponent & 0x7FFF;
    return (field == 0 ? 1 : field) - 16383;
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

DecimalForm ToDecimal(long double x, int p, int d)
{
    DecimalForm form;
    if (__builtin_isnan(x)) {
        form.kind = DecimalForm::Kind::NaN;
        return form;
    }
    if (__builtin_isinf(x)) {
        form.kind = DecimalForm::Kind::Infinite;
        form.negative = x < 0;
        return form;
    }
    const long double magnitude = x < 0 ? -x : x;
    // Zero and the denormals have the zero form.
    if (!(magnitude >= LDBL_MIN)) return form;

    const int e = BinaryExponent(magnitude);
    // 19728 / 65536 stands for log10(2); >> rounds towards minus infinity.
    int k = ((e * 19728) >> 16) + 1;
    long double y = RoundToWhole(Scale(magnitude, 18 - k));
    if (y >= 1e18L) {
        y = RoundToWhole(y / 10);
        ++k;
    }
    const auto whole = static_cast<std::uint64_t>(y);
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
    form.negative = x < 0;
    form.exponent = k;
    form.count = keep;
    std::memcpy(form.digits, all, static_cast<std::size_t>(keep));
    return form;
}

}  // namespace

std::string FormatNumber(long double value, int precision, int digits, const Separators& separators)
{
    const int p = precision < 2 ? 2 : precision > 18 ? 18 : precision;
    const int d = digits < 0 ? 0 : digits > 18 ? 18 : digits;
    const DecimalForm form = ToDecimal(value, p, d);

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

std::string LocaleSeparator(std::string_view localeValue, std::string_view fallback)
{
    // Count UTF-8 code points: continuation bytes are 10xxxxxx.
    std::size_t characters = 0;
    for (char c : localeValue)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (characters >= 2) return std::string(fallback);
    return std::string(localeValue);
}

}  // namespace phasorix
