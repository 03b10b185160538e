// Operands for testing extended (80-bit) arithmetic where it is hardest to get
// right: ties and near-ties of rounding, denormal and pseudo-denormal operands
// and results, rounding from the largest denormal into the smallest normal, the
// overflow edge, cancellation, exact and inexact square roots, and every
// special encoding, mixed with plain random bit patterns and values.
//
// The hard cases are constructed with exact integer arithmetic of their own
// (not with the arithmetic under test), and every operand depends only on the
// seed, the operation and its index, so any failure is reproduced from those
// three numbers (random draws are never two arguments of one call, whose
// order the compiler would choose, so every compiler draws the same operands). Patterns are plain bits, independent of the back end, so one
// test can feed the same operands to both back ends.
#pragma once

#include <bit>
#include <cstdint>

#include "Float80.h"

namespace phasorix::hard_operands {

using float80::Bits;

enum class Operation { Add, Sub, Mul, Div, Sqrt };

struct Operands {
    Bits a;
    Bits b;          // unused for Sqrt
    const char* kind;   // which construction made them, for failure reports
};

namespace detail {

using U64 = std::uint64_t;

using float80::kBias;
using float80::kExponentMask;
using float80::kIntegerBit;
using float80::Make;
using float80::SignOf;
constexpr unsigned kMaxFinite = kExponentMask - 1;

// SplitMix64: small, fast and good enough to pick test operands.
class Random {
public:
    explicit Random(U64 seed) : state_(seed) {}

    U64 Next()
    {
        U64 z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n), n > 0 (the tiny bias of the modulo does not matter here).
    U64 Below(U64 n) { return Next() % n; }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<U64>(high - low + 1))); }
    bool Coin() { return (Next() & 1) != 0; }
    bool OneIn(U64 n) { return Below(n) == 0; }
    // Random bits below 2^(64 - lowestShift), of a random number of bits (maybe none).
    U64 Small(int lowestShift)
    {
        const int shift = Between(lowestShift, 64);
        return shift >= 64 ? 0 : Next() >> shift;
    }

private:
    U64 state_;
};

inline unsigned FieldOf(Bits p) { return float80::ExponentField(p); }

using float80::Negate;

// Exact 128-bit arithmetic for building the operands.
struct U128 {
    U64 high = 0;
    U64 low = 0;
};

inline U128 Multiply(U64 a, U64 b)
{
    const U64 a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const U64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const U64 middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return U128{p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

inline U128 Add(U128 x, U64 y)
{
    const U64 low = x.low + y;
    return U128{x.high + (low < y ? 1u : 0u), low};
}

inline U128 AddSigned(U128 x, std::int64_t y)
{
    if (y >= 0) return Add(x, static_cast<U64>(y));
    const U64 magnitude = 0 - static_cast<U64>(y);
    return U128{x.high - (x.low < magnitude ? 1u : 0u), x.low - magnitude};
}

// The top 64 bits of a nonzero 128-bit number below 2^128, and the binary
// exponent lost by dropping the rest: x ~ Top64(x) * 2^shift.
inline U64 Top64(U128 x, int& shift)
{
    if (x.high == 0) {
        const int n = std::countl_zero(x.low);
        shift = -n;
        return x.low << n;
    }
    const int n = std::countl_zero(x.high);
    shift = 64 - n;
    return n == 0 ? x.high : (x.high << n) | (x.low >> (64 - n));
}

// floor(2^127 / v) for v in (2^63, 2^64), by plain long division: slow, but
// shares nothing with the division under test.
inline U64 TwoTo127Over(U64 v)
{
    U64 remainder = kIntegerBit;  // the numerator's high word; its low word is zero
    U64 quotient = 0;
    for (int i = 0; i < 64; ++i) {
        const bool carry = (remainder & kIntegerBit) != 0;
        remainder <<= 1;
        quotient <<= 1;
        if (carry || remainder >= v) {
            remainder -= v;
            quotient |= 1;
        }
    }
    return quotient;
}

// The inverse of an odd number modulo 2^64 (Newton's iteration doubles the
// correct low bits each step: 3, 6, 12, 24, 48, 96).
inline U64 InverseModulo(U64 odd)
{
    U64 x = odd;
    for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
    return x;
}

// R with R * R = s (mod 2^64), for s = 1 (mod 8), lifted one bit at a time:
// if R^2 = s (mod 2^k) but not mod 2^(k+1), (R + 2^(k-1))^2 is.
inline U64 SquareRootModulo(U64 s)
{
    U64 root = 1;
    for (int k = 3; k < 64; ++k) {
        const U64 mask = k == 63 ? ~U64{0} : (U64{1} << (k + 1)) - 1;
        if (((root * root - s) & mask) != 0) root += U64{1} << (k - 1);
    }
    return root;
}

// R with R * (R + 1) = t (mod 2^64), for even t, starting from R odd or even:
// the derivative 2R + 1 is odd, so adding 2^k fixes bit k.
inline U64 RootOfProductModulo(U64 t, bool odd)
{
    U64 root = odd ? 1 : 0;
    for (int k = 1; k < 64; ++k) {
        const U64 mask = k == 63 ? ~U64{0} : (U64{1} << (k + 1)) - 1;
        if (((root * root + root - t) & mask) != 0) root += U64{1} << k;
    }
    return root;
}

// Significands with the integer bit set, in the shapes that stress rounding:
// uniform, next to 1 and to 2, short (few significant bits), runs of ones and
// zeros, and powers of two.
inline U64 Significand(Random& r)
{
    switch (r.Below(8)) {
    case 0:
    case 1:
    case 2:
        return r.Next() | kIntegerBit;
    case 3:
        return kIntegerBit + (r.Next() >> r.Between(1, 63));  // just above 1
    case 4:
        return ~U64{0} - (r.Next() >> r.Between(1, 63));  // just below 2
    case 5: {
        const int bits = r.Between(1, 40);
        return ((r.Next() >> (64 - bits)) | 1 | (U64{1} << (bits - 1))) << (64 - bits);
    }
    case 6: {
        const int a = r.Between(0, 63), b = r.Between(0, 63);
        const U64 run = (~U64{0} >> a) ^ (~U64{0} >> b);
        return (r.Coin() ? run : ~run) | kIntegerBit;
    }
    default:
        return kIntegerBit;
    }
}

// Exponent fields for finite values: around 1, anywhere, next to the
// denormal range, next to overflow.
inline int Field(Random& r)
{
    switch (r.Below(5)) {
    case 0:
    case 1:
        return static_cast<int>(kBias) + r.Between(-70, 70);
    case 2:
        return r.Between(1, static_cast<int>(kMaxFinite));
    case 3:
        return r.Between(1, 140);
    default:
        return static_cast<int>(kMaxFinite) - r.Between(0, 140);
    }
}

// A value of sign s with the given exponent field; a field below 1 gives the
// denormal of nearly that magnitude (its low bits are lost in the shift).
inline Bits Value(bool sign, int field, U64 significand)
{
    if (field >= 1) return Make(sign, static_cast<unsigned>(field), significand);
    const int shift = 1 - field;
    return Make(sign, 0, shift >= 64 ? 0 : significand >> shift);
}

inline Bits Finite(Random& r)
{
    const bool sign = r.Coin();
    const int field = Field(r);
    return Value(sign, field, Significand(r));
}

inline Bits Denormal(Random& r)
{
    U64 s = r.Next() >> r.Between(1, 63);
    if (r.OneIn(8)) s |= 1;
    return Make(r.Coin(), 0, s == 0 ? 1 : s);
}

inline Bits PseudoDenormal(Random& r)
{
    const bool sign = r.Coin();
    return Make(sign, 0, r.Next() | kIntegerBit);
}

inline Bits RandomBits(Random& r)
{
    // The significand is drawn first, so every seed keeps the operands it always gave.
    const U64 significand = r.Next();
    return Bits{static_cast<std::uint16_t>(r.Next()), significand};
}

// Zeros, infinities, NaNs, the encodings the x87 refuses and the edges of
// the finite range.
inline Bits Special(Random& r)
{
    const bool sign = r.Coin();
    switch (r.Below(17)) {
    case 0:
        return Make(sign, 0, 0);  // zero
    case 1:
        return Make(sign, kExponentMask, kIntegerBit);  // infinity
    case 2:
        return Make(sign, kExponentMask, kIntegerBit | (U64{1} << 62) | (r.Next() >> r.Between(2, 63)));  // quiet NaN
    case 3:
        return Make(sign, kExponentMask, kIntegerBit | ((r.Next() >> r.Between(2, 63)) | 1));  // signalling NaN
    case 4:
        return float80::kIndefinite;
    case 5:
        return Denormal(r);
    case 6:
        return PseudoDenormal(r);
    case 7: {
        const int field = Field(r);
        return Make(sign, static_cast<unsigned>(field), r.Small(1));  // unnormal, pseudo-zero
    }
    case 8:
        return Make(sign, kExponentMask, r.OneIn(2) ? 0 : r.Next() >> r.Between(1, 63));  // pseudo-infinity, pseudo-NaN
    case 9:
        return Make(sign, kMaxFinite, ~U64{0} - r.Below(4));  // largest finite
    case 10:
        return Make(sign, 1, kIntegerBit + r.Below(4));  // smallest normals
    case 11:
        return Make(sign, 0, r.Below(4) + 1);  // smallest denormals
    case 12:
        return Make(sign, 0, (kIntegerBit - 1) - r.Below(4));  // largest denormals
    case 13:
        return Make(sign, kBias, kIntegerBit);  // one
    default:
        return Finite(r);
    }
}

// An operand: mostly finite values, sometimes anything at all.
inline Bits Any(Random& r)
{
    switch (r.Below(10)) {
    case 0:
        return RandomBits(r);
    case 1:
    case 2:
        return Special(r);
    default:
        return Finite(r);
    }
}

// A special operand with another special one or a finite one, either way round.
inline Operands SpecialPair(Random& r)
{
    const Bits x = Special(r);
    const Bits y = r.Coin() ? Special(r) : Finite(r);
    const bool swap = r.Coin();
    return {swap ? y : x, swap ? x : y, "special operands"};
}

// Low d bits that put the bits shifted out of an addend exactly at, or just
// beside, half of the last place (and a few other telling shapes).
inline U64 TailPattern(Random& r, int d)
{
    const U64 mask = d >= 64 ? ~U64{0} : (U64{1} << d) - 1;
    const U64 half = U64{1} << (d - 1);
    switch (r.Below(8)) {
    case 0:
    case 1:
        return half;
    case 2:
        return half - 1;
    case 3:
        return half + 1;
    case 4:
        return 0;
    case 5:
        return mask;
    case 6:
        return 1;
    default:
        return r.Next() & mask;
    }
}

// Sign for b so that a op b adds magnitudes (or subtracts them).
inline bool SignFor(Operation op, bool signA, bool addMagnitudes)
{
    const bool sameSign = addMagnitudes == (op == Operation::Add);
    return sameSign ? signA : !signA;
}

inline Operands ForAddition(Operation op, Random& r)
{
    switch (r.Below(12)) {
    case 0:
        return {RandomBits(r), RandomBits(r), "random bits"};
    case 1:
        return {Any(r), Any(r), "random operands"};
    case 2:
    case 3:
    case 4:
    case 5: {
        // Exponents d apart; b's bits shifted out are exactly half an ulp,
        // one unit beside it, or other shapes, with and without a carry.
        const int d = r.OneIn(8) ? r.Between(64, 130) : r.Between(1, 64);
        int fieldA = Field(r);
        if (fieldA - d < 1 && !r.OneIn(4)) fieldA = d + r.Between(1, 10);
        U64 sigB = Significand(r);
        if (d <= 64) {
            const U64 mask = d >= 64 ? ~U64{0} : (U64{1} << d) - 1;
            sigB = (sigB & ~mask) | TailPattern(r, d) | (d >= 64 ? kIntegerBit : 0);
        }
        const bool signA = r.Coin();
        const Bits a = Value(signA, fieldA, Significand(r));
        const Bits b = Value(SignFor(op, signA, r.Coin()), fieldA - d, sigB);
        return {a, b, "shifted-out bits at half an ulp"};
    }
    case 6: {
        // Massive cancellation: nearly equal magnitudes, same exponent or
        // 1.000... against 1.111... one binade lower.
        const bool signA = r.Coin();
        const int field = r.OneIn(3) ? r.Between(1, 80) : Field(r);
        const U64 delta = r.Small(1);
        Bits a;
        Bits b;
        if (r.Coin() || field < 2) {
            const U64 sig = Significand(r);
            a = Make(signA, static_cast<unsigned>(field), sig);
            const U64 other = r.Coin() ? sig + delta : sig - delta;
            b = Make(SignFor(op, signA, false), static_cast<unsigned>(field), other | kIntegerBit);
        } else {
            a = Make(signA, static_cast<unsigned>(field), kIntegerBit + (delta >> r.Between(0, 63)));
            b = Make(SignFor(op, signA, false), static_cast<unsigned>(field - 1), ~U64{0} - r.Small(1));
        }
        const bool swap = r.Coin();
        return {swap ? b : a, swap ? a : b, "cancellation"};
    }
    case 7: {
        // One bit cancels: a just above a power of two less a smaller b.
        const bool signA = r.Coin();
        const int d = r.Between(2, 66);
        const int fieldA = r.OneIn(4) ? r.Between(1, 70) + d : Field(r);
        const Bits a = Make(signA, static_cast<unsigned>(fieldA), kIntegerBit + r.Small(1));
        const Bits b = Value(SignFor(op, signA, false), fieldA - d, Significand(r));
        return {a, b, "single-bit cancellation"};
    }
    case 8: {
        // The bottom of the range: denormals, pseudo-denormals, smallest normals.
        auto low = [&r]() {
            switch (r.Below(4)) {
            case 0:
                return Denormal(r);
            case 1:
                return PseudoDenormal(r);
            case 2: {
                const bool sign = r.Coin();
                return Make(sign, 0, (kIntegerBit - 1) - r.Below(1000));
            }
            default: {
                const bool sign = r.Coin();
                const int field = r.Between(-65, 3);
                return Value(sign, field, Significand(r));
            }
            }
        };
        return {low(), low(), "denormal range"};
    }
    case 9: {
        // Next to overflow: the largest values plus up to a few ulps.
        const bool signA = r.Coin();
        const Bits a = Make(signA, kMaxFinite, ~U64{0} - r.Below(3));
        const int d = r.Between(60, 66);
        U64 sigB = Significand(r);
        if (d <= 64) {
            const U64 mask = d >= 64 ? ~U64{0} : (U64{1} << d) - 1;
            sigB = (sigB & ~mask) | TailPattern(r, d) | (d >= 64 ? kIntegerBit : 0);
        }
        return {a, Make(SignFor(op, signA, r.OneIn(4) ? false : true), kMaxFinite - static_cast<unsigned>(d), sigB),
                "overflow edge"};
    }
    default: {
        return SpecialPair(r);
    }
    }
}

// The exponent fields of a pair of operands.
struct Fields {
    int a;
    int b;
};

// Significands `a` and `b` at `fields`, each with a random sign, a's drawn
// first.
inline Operands Placed(Random& r, Fields fields, U64 a, U64 b, const char* kind)
{
    const bool signA = r.Coin();
    const bool signB = r.Coin();
    return {Value(signA, fields.a, a), Value(signB, fields.b, b), kind};
}

// A value at `field` with a random sign and significand, the sign drawn
// first.
inline Bits RandomAt(Random& r, int field)
{
    const bool sign = r.Coin();
    return Value(sign, field, Significand(r));
}

// Exponent fields for a and b whose product lands near the result field
// `target` (before normalization).
inline Fields FieldsForProduct(Random& r, int target)
{
    // a * b has field fieldA + fieldB - bias (+1 for a product >= 2).
    const int sum = target + static_cast<int>(kBias);
    const int lowest = sum - static_cast<int>(kMaxFinite) > 1 ? sum - static_cast<int>(kMaxFinite) : 1;
    const int highest = sum - 1 < static_cast<int>(kMaxFinite) ? sum - 1 : static_cast<int>(kMaxFinite);
    const int fieldA = lowest <= highest ? r.Between(lowest, highest) : static_cast<int>(kBias);
    return {fieldA, sum - fieldA};
}

// Result fields that matter: around 1, deep in the denormals, at the bottom
// of the normals and at the top.
inline int ResultField(Random& r)
{
    switch (r.Below(5)) {
    case 0:
        return static_cast<int>(kBias) + r.Between(-100, 100);
    case 1:
        return r.Between(-70, 2);
    case 2:
        return r.Between(-1, 1);
    case 3:
        return static_cast<int>(kMaxFinite) - r.Between(-1, 1);
    default:
        return r.Between(-70, static_cast<int>(kMaxFinite) + 2);
    }
}

inline Operands ForMultiplication(Random& r)
{
    switch (r.Below(10)) {
    case 0:
        return {RandomBits(r), RandomBits(r), "random bits"};
    case 1:
        return {Any(r), Any(r), "random operands"};
    case 2:
    case 3: {
        // The low 64 bits of the product chosen: a = low * b^-1 modulo 2^64.
        // A low word of 2^63 is a tie when the product has 128 bits, 2^62 (or
        // 2^62 + 2^63) when it has 127; the others sit one unit beside.
        static constexpr U64 kLow[] = {U64{1} << 63, (U64{1} << 63) + 1, (U64{1} << 63) - 1,
                                       U64{1} << 62, (U64{1} << 62) + 1, (U64{1} << 62) - 1,
                                       (U64{3} << 62), (U64{3} << 62) + 1, (U64{3} << 62) - 1};
        const U64 low = kLow[r.Below(9)];
        U64 sigA = 0;
        U64 sigB = 0;
        for (int attempt = 0; attempt < 64 && (sigA & kIntegerBit) == 0; ++attempt) {
            sigB = r.Next() | kIntegerBit | 1;
            sigA = low * InverseModulo(sigB);
        }
        if ((sigA & kIntegerBit) == 0) sigA |= kIntegerBit;
        const int target = r.OneIn(4) ? r.Between(1, 4) : static_cast<int>(kBias) + r.Between(-60, 60);
        const Fields fields = FieldsForProduct(r, target);
        return Placed(r, fields, sigA, sigB, "product on a tie");
    }
    case 4:
    case 5: {
        // Short significands: exact products, rounded only in the denormal
        // range, where the rounding place sweeps across them (many exact ties).
        const int bitsA = r.Between(1, 32), bitsB = r.Between(1, 32);
        const U64 a = ((r.Next() >> (64 - bitsA)) | 1 | (U64{1} << (bitsA - 1))) << (64 - bitsA);
        const U64 b = ((r.Next() >> (64 - bitsB)) | 1 | (U64{1} << (bitsB - 1))) << (64 - bitsB);
        const Fields fields = FieldsForProduct(r, r.Between(-68, 2));
        return Placed(r, fields, a, b, "short significands, denormal result");
    }
    case 6:
    case 7: {
        // Products a hair from a power of two: a = 2^127 / b, give or take a
        // few units, placed at the bottom of the normals, at the overflow
        // edge or anywhere.
        const U64 b = Significand(r) | 1;
        U64 a = b == kIntegerBit ? kIntegerBit : TwoTo127Over(b);
        a += static_cast<U64>(r.Between(-2, 2));
        a |= kIntegerBit;
        const Fields fields = FieldsForProduct(r, ResultField(r));
        return Placed(r, fields, a, b, "product near a power of two");
    }
    case 8: {
        // Plain values whose product falls in a chosen range, denormal
        // operands among them.
        const Fields fields = FieldsForProduct(r, ResultField(r));
        Bits a = RandomAt(r, fields.a);
        Bits b = RandomAt(r, fields.b);
        if (r.OneIn(4)) a = r.Coin() ? Denormal(r) : PseudoDenormal(r);
        return {a, b, "product in a chosen range"};
    }
    default: {
        return SpecialPair(r);
    }
    }
}

// Exponent fields for a and b whose quotient lands near the result field
// `target`.
inline Fields FieldsForQuotient(Random& r, int target)
{
    // a / b has field fieldA - fieldB + bias (-1 for a quotient below 1).
    const int difference = target - static_cast<int>(kBias);
    const int lowest = 1 > 1 + difference ? 1 : 1 + difference;
    const int highest = static_cast<int>(kMaxFinite) < static_cast<int>(kMaxFinite) + difference
                            ? static_cast<int>(kMaxFinite)
                            : static_cast<int>(kMaxFinite) + difference;
    const int fieldA = lowest <= highest ? r.Between(lowest, highest) : static_cast<int>(kBias);
    return {fieldA, fieldA - difference};
}

inline Operands ForDivision(Random& r)
{
    switch (r.Below(10)) {
    case 0:
        return {RandomBits(r), RandomBits(r), "random bits"};
    case 1:
        return {Any(r), Any(r), "random operands"};
    case 2:
    case 3: {
        // a * 2^64 = q * b + h exactly, with b odd and q solved modulo 2^64
        // so that the low word vanishes: a / b = q + h / b. With h = b / 2 + k
        // the quotient lies (2k - 1) / 2b from a tie, with h = k that far
        // from q itself; the rounding rests on the last bits of the remainder.
        const bool nearTie = r.Coin();
        std::int64_t k = r.Coin() ? r.Between(-2, 2) : static_cast<std::int64_t>(r.Next() >> r.Between(34, 63));
        if (r.Coin()) k = -k;
        if (!nearTie && k == 0) k = 1;
        U64 q = 0;
        U64 b = 0;
        U64 h = 0;
        for (int attempt = 0; attempt < 64 && (q & kIntegerBit) == 0; ++attempt) {
            b = r.Next() | kIntegerBit | 1;
            h = (nearTie ? b >> 1 : 0) + static_cast<U64>(k);
            q = (0 - h) * InverseModulo(b);
        }
        q |= kIntegerBit;
        const U128 product = AddSigned(Multiply(q, b), nearTie ? static_cast<std::int64_t>(b >> 1) + k : k);
        // q, b >= 2^63, so the high word is at least 2^62.
        const U64 a = (product.high & kIntegerBit) != 0 ? product.high : product.high << 1;
        const Fields fields = FieldsForQuotient(r, ResultField(r));
        return Placed(r, fields, a, b, nearTie ? "quotient near a tie" : "quotient near exact");
    }
    case 4:
    case 5: {
        // a = q * b exactly with short q and b: exact quotients, rounded only
        // in the denormal range, where the rounding place sweeps across them.
        const int bitsQ = r.Between(1, 32), bitsB = r.Between(1, 32);
        const U64 q = (r.Next() >> (64 - bitsQ)) | 1 | (U64{1} << (bitsQ - 1));
        const U64 b = (r.Next() >> (64 - bitsB)) | 1 | (U64{1} << (bitsB - 1));
        int shift = 0;
        const U64 a = Top64(Multiply(q, b), shift);
        const Fields fields = FieldsForQuotient(r, r.Between(-68, 2));
        return Placed(r, fields, a, b << (64 - bitsB), "exact quotient, denormal result");
    }
    case 6:
    case 7: {
        // Nearly equal significands: quotients a hair from a power of two,
        // placed where rounding crosses into the normals or to infinity.
        const U64 b = Significand(r);
        U64 a = b + static_cast<U64>(r.Between(-3, 3));
        a |= kIntegerBit;
        const Fields fields = FieldsForQuotient(r, ResultField(r));
        return Placed(r, fields, a, b, "quotient near a power of two");
    }
    case 8: {
        const Fields fields = FieldsForQuotient(r, ResultField(r));
        Bits a = RandomAt(r, fields.a);
        Bits b = RandomAt(r, fields.b);
        if (r.OneIn(4)) {
            Bits& which = r.Coin() ? a : b;
            which = r.Coin() ? Denormal(r) : PseudoDenormal(r);
        }
        return {a, b, "quotient in a chosen range"};
    }
    default: {
        return SpecialPair(r);
    }
    }
}

// A field of the given parity (relative to the bias) near `around`, within
// the normal range.
inline unsigned FieldWithParity(Random& r, int parity, int around)
{
    int field = around;
    if (field < 2) field = 2;
    if (field > static_cast<int>(kMaxFinite) - 1) field = static_cast<int>(kMaxFinite) - 1;
    if (((field - static_cast<int>(kBias)) & 1) != parity) field += r.Coin() ? 1 : -1;
    return static_cast<unsigned>(field);
}

inline Operands ForSquareRoot(Random& r)
{
    const Bits none{};
    switch (r.Below(8)) {
    case 0:
        return {RandomBits(r), none, "random bits"};
    case 1:
        return {Any(r), none, "random operand"};
    case 2: {
        // Exact squares of short roots, and their neighbours.
        const int bits = r.Between(1, 32);
        const U64 root = (r.Next() >> (64 - bits)) | 1 | (U64{1} << (bits - 1));
        const U64 square = root * root;
        const int n = std::countl_zero(square);
        // square * 2^(field - bias - 63 + n) is a square for an even power.
        const int parity = (63 - n) & 1;
        U64 sig = square << n;
        sig += static_cast<U64>(r.OneIn(2) ? 0 : r.Between(-2, 2));
        return {Make(false, FieldWithParity(r, parity, Field(r)), sig | kIntegerBit), none, "square and neighbours"};
    }
    case 3:
    case 4: {
        // Radicands m * 2^64 = R^2 + R - t (root R + 1/2 - (t + 1/4) / (2R + 1),
        // by a hair below or above a tie) or R^2 - s (root R - s / 2R, by a
        // hair beside an exact value), R solved modulo 2^64 so that the low
        // word vanishes.
        const bool nearTie = r.Coin();
        const int magnitude = r.Between(0, 40);
        std::int64_t small = static_cast<std::int64_t>(r.Next() >> (63 - magnitude));
        if (r.Coin()) small = -small;
        U64 root;
        U128 radicand;
        if (nearTie) {
            const std::int64_t t = small * 2;  // R^2 + R is even
            root = RootOfProductModulo(static_cast<U64>(t), r.Coin());
            if ((root & kIntegerBit) == 0) root = ~root;  // the other solution, -1 - R
            radicand = AddSigned(Add(Multiply(root, root), root), -t);
        } else {
            const std::int64_t s = small * 8 + 1;  // a square modulo 2^64 needs s = 1 (mod 8)
            root = SquareRootModulo(static_cast<U64>(s));
            if ((root & kIntegerBit) == 0) root = 0 - root;
            radicand = AddSigned(Multiply(root, root), -s);
        }
        // m = radicand / 2^64 >= 2^62; value = m * 2^64 * 2^(2j).
        const int n = (radicand.high & kIntegerBit) != 0 ? 0 : 1;
        const U64 sig = radicand.high << n;
        return {Make(false, FieldWithParity(r, (1 + n) & 1, Field(r)), sig), none,
                nearTie ? "root near a tie" : "root near exact"};
    }
    case 5:
        return {r.Coin() ? Denormal(r) : PseudoDenormal(r), none, "denormal operand"};
    case 6: {
        const int field = Field(r);
        return {Make(false, static_cast<unsigned>(field), Significand(r)), none, "positive value"};
    }
    default:
        return {Special(r), none, "special operand"};
    }
}

}  // namespace detail

// The operands of test number `index` for `op`.
inline Operands Generate(Operation op, std::uint64_t seed, std::uint64_t index)
{
    detail::Random r(seed ^ (index * 0xD1B54A32D192ED03u) ^ (static_cast<std::uint64_t>(op) << 56));
    r.Next();
    switch (op) {
    case Operation::Add:
    case Operation::Sub:
        return detail::ForAddition(op, r);
    case Operation::Mul:
        return detail::ForMultiplication(r);
    case Operation::Div:
        return detail::ForDivision(r);
    case Operation::Sqrt:
        break;
    }
    return detail::ForSquareRoot(r);
}

}  // namespace phasorix::hard_operands
