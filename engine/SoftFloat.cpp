#include "SoftFloat.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

// Working form of a finite nonzero operand: value = sig * 2^(exp - bias - 63)
// with bit 63 of sig set. exp is the biased exponent; denormals are normalized
// and get exp <= 0, so every finite operand goes through the same code.
//
// A result is computed as sig plus a 64-bit "tail" of the bits below it (tail
// / 2^64 of a unit in the last place): the tail's top bit is the round bit and
// any bit below it makes the result lie above the half. Bits shifted out of
// the tail are ORed into its lowest bit, which is all rounding needs.

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace soft {

using float80::Bits;

namespace {

using U64 = std::uint64_t;

using float80::kBias;
using float80::kIndefinite;
using float80::kIntegerBit;
using float80::SignOf;
using float80::kQuietBit;
constexpr U64 kLow32 = 0xFFFFFFFFu;
constexpr int kMaxField = static_cast<int>(float80::kExponentMask);

Bits Make(bool sign, int field, U64 sig) { return float80::Make(sign, static_cast<unsigned>(field), sig); }

using float80::Infinity;
using float80::Zero;

int FieldOf(Bits x) { return static_cast<int>(float80::ExponentField(x)); }

// Exponent field 1..32766 with the integer bit set. One unsigned compare
// rejects both field 0 and field 32767.
bool IsNormal(Bits x)
{
    return static_cast<unsigned>(FieldOf(x) - 1) < kMaxField - 1u && (x.significand & kIntegerBit) != 0;
}

// The denormal case of RoundPack: the last place is 2^-16445, so shift right
// by 1 - exp and round there, once, from the exact bits.
Bits RoundPackDenormal(bool sign, int exp, U64 sig, U64 tail)
{
    const int shift = 1 - exp;
    if (shift > 64) return Zero(sign);  // below a quarter of the smallest denormal
    U64 low;
    U64 high;
    if (shift == 64) {
        high = 0;
        low = sig | (tail != 0 ? 1u : 0u);
    } else {
        high = sig >> shift;
        low = (sig << (64 - shift)) | (tail >> shift) | ((tail << (64 - shift)) != 0 ? 1u : 0u);
    }
    if (low > kIntegerBit || (low == kIntegerBit && (high & 1) != 0)) ++high;
    // Rounding up from the largest denormal sets bit 63: that is the smallest
    // normal, exponent field 1 (the x87 never produces a pseudo-denormal).
    return Make(sign, (high & kIntegerBit) != 0 ? 1 : 0, high);
}

// Rounds (sig + tail / 2^64) * 2^(exp - bias - 63), bit 63 of sig set, to
// nearest even and packs it: a denormal below the normal range, infinity above.
inline Bits RoundPack(bool sign, int exp, U64 sig, U64 tail)
{
    if (exp < 1) [[unlikely]] return RoundPackDenormal(sign, exp, sig, tail);
    if (tail > kIntegerBit || (tail == kIntegerBit && (sig & 1) != 0)) {
        if (++sig == 0) {  // carried out of the top: 1.111...1 became 10.000...0
            sig = kIntegerBit;
            ++exp;
        }
    }
    if (exp >= kMaxField) [[unlikely]] return Infinity(sign);
    return Make(sign, exp, sig);
}

// mb shifted right by d >= 0 places: returns the whole part and sets the
// 64 bits below it, the last of them sticky. The tail must stay exact down to
// a quarter of the last place, because a subtraction may shift it left by one
// before rounding.
U64 Align(U64 mb, int d, U64& tail)
{
    if (d == 0) {
        tail = 0;
        return mb;
    }
    if (d < 64) {
        tail = mb << (64 - d);
        return mb >> d;
    }
    if (d == 64) {
        tail = mb;
    } else if (d < 128) {
        tail = (mb >> (d - 64)) | ((mb << (128 - d)) != 0 ? 1u : 0u);
    } else {
        tail = 1;  // nonzero, far below a quarter of the last place
    }
    return 0;
}

// |a| >= |b|, both finite nonzero, ea >= eb.
Bits AddMagnitudes(bool sign, int ea, U64 ma, int eb, U64 mb)
{
    U64 tail;
    U64 sum = ma + Align(mb, ea - eb, tail);
    if (sum < ma) {  // carry out: one more bit to the left
        tail = (sum << 63) | (tail >> 1) | (tail & 1);
        sum = (sum >> 1) | kIntegerBit;
        ++ea;
    }
    return RoundPack(sign, ea, sum, tail);
}

// |a| > |b|, both finite nonzero, ea >= eb; the result has a's sign.
Bits SubMagnitudes(bool sign, int ea, U64 ma, int eb, U64 mb)
{
    const int d = ea - eb;
    if (d == 0) {  // exact; any cancellation is a plain shift
        const U64 diff = ma - mb;
        const int n = std::countl_zero(diff);
        return RoundPack(sign, ea - n, diff << n, 0);
    }
    U64 tail;
    const U64 shifted = Align(mb, d, tail);
    // (ma : 0) - (shifted : tail) over 128 bits.
    U64 high = ma - shifted - (tail != 0 ? 1u : 0u);
    U64 low = U64{0} - tail;
    if ((high & kIntegerBit) == 0) {
        // With d >= 2 at most one bit cancels, and the tail is exact to the
        // bit that becomes the round bit. With d == 1 the tail is a single
        // exact bit, and the difference may cancel down to it.
        if (high == 0) {
            high = low;
            low = 0;
            ea -= 64;
        }
        const int n = std::countl_zero(high);
        if (n != 0) {
            high = (high << n) | (low >> (64 - n));
            low <<= n;
            ea -= n;
        }
    }
    return RoundPack(sign, ea, high, low);
}

Bits AddFinite(bool sa, int ea, U64 ma, bool sb, int eb, U64 mb)
{
    if (ea < eb || (ea == eb && ma < mb)) {  // the larger magnitude first
        std::swap(sa, sb);
        std::swap(ea, eb);
        std::swap(ma, mb);
    }
    if (sa == sb) return AddMagnitudes(sa, ea, ma, eb, mb);
    if (ea == eb && ma == mb) return Zero(false);  // x - x = +0 when rounding to nearest
    return SubMagnitudes(sa, ea, ma, eb, mb);
}

// 64 x 64 -> 128-bit product from 32-bit halves.
void Multiply(U64 a, U64 b, U64& high, U64& low)
{
    const U64 a0 = a & kLow32;
    const U64 a1 = a >> 32;
    const U64 b0 = b & kLow32;
    const U64 b1 = b >> 32;
    const U64 p00 = a0 * b0;
    const U64 p01 = a0 * b1;
    const U64 p10 = a1 * b0;
    const U64 p11 = a1 * b1;
    const U64 middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    low = (middle << 32) | (p00 & kLow32);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

Bits MulFinite(bool sign, int ea, U64 ma, int eb, U64 mb)
{
    U64 high;
    U64 low;
    Multiply(ma, mb, high, low);  // in [2^126, 2^128)
    int exp = ea + eb - kBias + 1;
    if ((high & kIntegerBit) == 0) {  // below 2^127: one shift left
        high = (high << 1) | (low >> 63);
        low <<= 1;
        --exp;
    }
    return RoundPack(sign, exp, high, low);
}

// (u1 : u0) / v for v with bit 63 set and u1 < v, so the quotient fits in 64
// bits: two steps, each dividing by the divisor's top 32 bits with the
// hardware's 64-bit divide and correcting the estimate (at most twice).
U64 DivideNormalized(U64 u1, U64 u0, U64 v, U64& remainder)
{
    constexpr U64 kDigit = U64{1} << 32;
    const U64 v1 = v >> 32;
    const U64 v0 = v & kLow32;
    const U64 u0High = u0 >> 32;
    const U64 u0Low = u0 & kLow32;

    U64 q1 = u1 / v1;
    U64 rhat = u1 - q1 * v1;
    while (q1 >= kDigit || q1 * v0 > ((rhat << 32) | u0High)) {
        --q1;
        rhat += v1;
        if (rhat >= kDigit) break;
    }
    const U64 u21 = (u1 << 32) + u0High - q1 * v;  // the partial remainder, < v

    U64 q0 = u21 / v1;
    rhat = u21 - q0 * v1;
    while (q0 >= kDigit || q0 * v0 > ((rhat << 32) | u0Low)) {
        --q0;
        rhat += v1;
        if (rhat >= kDigit) break;
    }
    remainder = (u21 << 32) + u0Low - q0 * v;
    return (q1 << 32) | q0;
}

// The bits below a quotient or root, from how the remainder compares with
// half the divisor: exactly 0, exactly half, above or below half.
U64 TailFromRemainder(U64 remainder, U64 divisor)
{
    if (remainder == 0) return 0;
    const U64 rest = divisor - remainder;
    if (remainder == rest) return kIntegerBit;
    return remainder > rest ? kIntegerBit | 1 : 1;
}

Bits DivFinite(bool sign, int ea, U64 ma, int eb, U64 mb)
{
    // Scale the dividend so the quotient has its bit 63 set.
    U64 u1;
    U64 u0;
    int exp;
    if (ma < mb) {
        u1 = ma;
        u0 = 0;
        exp = ea - eb + kBias - 1;
    } else {
        u1 = ma >> 1;
        u0 = ma << 63;
        exp = ea - eb + kBias;
    }
    U64 remainder;
    const U64 q = DivideNormalized(u1, u0, mb, remainder);
    return RoundPack(sign, exp, q, TailFromRemainder(remainder, mb));
}

// Starting points for the integer square root: for each top eight bits i of
// a radicand (high word in [2^62, 2^64)), ceil(sqrt((i + 1) * 2^120)), never
// below the root and at most 0.8 % above it.
constexpr U64 CeilSqrt(U64 n)  // n < 2^62, at compile time only
{
    U64 root = 0;
    for (U64 bit = U64{1} << 30; bit != 0; bit >>= 1) {
        if ((root + bit) * (root + bit) <= n) root += bit;
    }
    return root * root == n ? root : root + 1;
}

constexpr std::array<U64, 256> kRootStart = [] {
    std::array<U64, 256> table{};
    for (U64 i = 64; i < 256; ++i) {
        const U64 c = CeilSqrt((i + 1) << 54);  // sqrt((i + 1) * 2^120) = sqrt((i + 1) * 2^54) * 2^33
        table[i] = c >= (U64{1} << 31) ? ~U64{0} : c << 33;
    }
    return table;
}();

// floor(sqrt(high : low)) for high >= 2^62, by Newton's iteration from above.
// Every step stays at or above the floor of the root and the error squares,
// so once a step moves less than 2^32 the next is within a unit or two: that
// last one is settled by comparing squares instead of by another division.
U64 IntegerSqrt(U64 high, U64 low)
{
    U64 x = kRootStart[high >> 56];
    for (;;) {
        // x >= the root's floor >= 2^63. If high >= x, the quotient would
        // not be below x, so x is already the floor.
        if (high >= x) return x;
        U64 unused;
        const U64 q = DivideNormalized(high, low, x, unused);
        const U64 next = (x >> 1) + (q >> 1) + (x & q & 1);  // (x + q) / 2 without overflow
        if (next >= x) return x;
        const bool close = x - next < (U64{1} << 32);
        x = next;
        if (close) break;
    }
    for (;;) {
        U64 squareHigh;
        U64 squareLow;
        Multiply(x, x, squareHigh, squareLow);
        if (squareHigh < high || (squareHigh == high && squareLow <= low)) return x;
        --x;
    }
}

Bits SqrtFinite(int exp, U64 m)
{
    // Radicand n with an even power of two: value = n * 2^(2k), root = sqrt(n) * 2^k.
    const int e = exp - kBias;
    U64 high;
    U64 low;
    int resultExp;
    if ((e & 1) != 0) {
        high = m;
        low = 0;
        resultExp = (e - 1) / 2;
    } else {
        high = m >> 1;
        low = m << 63;
        resultExp = e / 2;
    }
    const U64 root = IntegerSqrt(high, low);
    // remainder = n - root^2, in [0, 2 * root]. The root is never exactly
    // half-way: sqrt(n) > root + 1/2 exactly when remainder > root.
    U64 squareHigh;
    U64 squareLow;
    Multiply(root, root, squareHigh, squareLow);
    const U64 remLow = low - squareLow;
    const U64 remHigh = high - squareHigh - (low < squareLow ? 1u : 0u);
    U64 tail = 0;
    if (remHigh != 0 || remLow > root) {
        tail = kIntegerBit | 1;
    } else if (remLow != 0) {
        tail = 1;
    }
    return RoundPack(false, resultExp + kBias, root, tail);
}

// How the x87 reads an operand.
enum class Kind { Zero, Finite, Infinity, NaN, Invalid };

struct Operand {
    Kind kind;
    bool sign;
    int exp;  // for Finite
    U64 sig;  // for Finite: normalized
};

Operand Classify(Bits x)
{
    const bool sign = SignOf(x);
    const int field = FieldOf(x);
    const U64 sig = x.significand;
    if (field == kMaxField) {
        if ((sig & kIntegerBit) == 0) return {Kind::Invalid, sign, 0, 0};  // pseudo-infinity, pseudo-NaN
        return {(sig << 1) == 0 ? Kind::Infinity : Kind::NaN, sign, 0, 0};
    }
    if (field == 0) {
        if (sig == 0) return {Kind::Zero, sign, 0, 0};
        // Denormal, or pseudo-denormal (bit 63 set), both worth sig * 2^-16445.
        const int n = std::countl_zero(sig);
        return {Kind::Finite, sign, 1 - n, sig << n};
    }
    if ((sig & kIntegerBit) == 0) return {Kind::Invalid, sign, 0, 0};  // unnormal, pseudo-zero
    return {Kind::Finite, sign, field, sig};
}

// A NaN result from operands of which at least one is a NaN and none is an
// invalid encoding: the x87 returns the NaN with the larger significand (so a
// quiet NaN before a signalling one), the positive one if the significands are
// equal, quieted.
Bits PropagateNaN(Bits a, Kind ka, Bits b, Kind kb)
{
    Bits r = ka == Kind::NaN ? a : b;
    if (ka == Kind::NaN && kb == Kind::NaN) {
        if (b.significand > a.significand || (b.significand == a.significand && !SignOf(b))) r = b;
    }
    r.significand |= kQuietBit;
    return r;
}

// Any operand the arithmetic cannot take: invalid encodings first (they beat
// a NaN operand), then NaNs. Returns true with the result set if so.
bool SpecialOperands(Bits a, const Operand& oa, Bits b, const Operand& ob, Bits& result)
{
    if (oa.kind == Kind::Invalid || ob.kind == Kind::Invalid) {
        result = kIndefinite;
        return true;
    }
    if (oa.kind == Kind::NaN || ob.kind == Kind::NaN) {
        result = PropagateNaN(a, oa.kind, b, ob.kind);
        return true;
    }
    return false;
}

// Re-encodes a finite operand as the x87 would store it (a pseudo-denormal
// becomes the normal of the same value).
Bits Repack(const Operand& x) { return RoundPack(x.sign, x.exp, x.sig, 0); }

Bits AddSlow(Bits a, Bits b, bool negateB)
{
    Operand oa = Classify(a);
    Operand ob = Classify(b);
    Bits result;
    if (SpecialOperands(a, oa, b, ob, result)) return result;
    ob.sign = ob.sign != negateB;
    if (oa.kind == Kind::Infinity) {
        if (ob.kind == Kind::Infinity && ob.sign != oa.sign) return kIndefinite;
        return Infinity(oa.sign);
    }
    if (ob.kind == Kind::Infinity) return Infinity(ob.sign);
    if (oa.kind == Kind::Zero) {
        if (ob.kind == Kind::Zero) return Zero(oa.sign && ob.sign);
        return Repack(ob);
    }
    if (ob.kind == Kind::Zero) return Repack(oa);
    return AddFinite(oa.sign, oa.exp, oa.sig, ob.sign, ob.exp, ob.sig);
}

Bits AddOrSub(Bits a, Bits b, bool negateB)
{
    if (IsNormal(a) && IsNormal(b)) [[likely]] {
        return AddFinite(SignOf(a), FieldOf(a), a.significand, SignOf(b) != negateB, FieldOf(b), b.significand);
    }
    return AddSlow(a, b, negateB);
}

}  // namespace

Bits Add(Bits a, Bits b) { return AddOrSub(a, b, false); }

Bits Sub(Bits a, Bits b) { return AddOrSub(a, b, true); }

Bits Mul(Bits a, Bits b)
{
    const bool sign = SignOf(a) != SignOf(b);
    if (IsNormal(a) && IsNormal(b)) [[likely]] {
        return MulFinite(sign, FieldOf(a), a.significand, FieldOf(b), b.significand);
    }
    const Operand oa = Classify(a);
    const Operand ob = Classify(b);
    Bits result;
    if (SpecialOperands(a, oa, b, ob, result)) return result;
    if (oa.kind == Kind::Infinity || ob.kind == Kind::Infinity) {
        if (oa.kind == Kind::Zero || ob.kind == Kind::Zero) return kIndefinite;  // 0 * inf
        return Infinity(sign);
    }
    if (oa.kind == Kind::Zero || ob.kind == Kind::Zero) return Zero(sign);
    return MulFinite(sign, oa.exp, oa.sig, ob.exp, ob.sig);
}

Bits Div(Bits a, Bits b)
{
    const bool sign = SignOf(a) != SignOf(b);
    if (IsNormal(a) && IsNormal(b)) [[likely]] {
        return DivFinite(sign, FieldOf(a), a.significand, FieldOf(b), b.significand);
    }
    const Operand oa = Classify(a);
    const Operand ob = Classify(b);
    Bits result;
    if (SpecialOperands(a, oa, b, ob, result)) return result;
    if (oa.kind == Kind::Infinity) return ob.kind == Kind::Infinity ? kIndefinite : Infinity(sign);
    if (ob.kind == Kind::Infinity) return Zero(sign);
    if (ob.kind == Kind::Zero) return oa.kind == Kind::Zero ? kIndefinite : Infinity(sign);  // 0/0; x/0
    if (oa.kind == Kind::Zero) return Zero(sign);
    return DivFinite(sign, oa.exp, oa.sig, ob.exp, ob.sig);
}

Bits Sqrt(Bits x)
{
    const Operand o = Classify(x);
    switch (o.kind) {
    case Kind::Invalid:
        return kIndefinite;
    case Kind::NaN:
        return Bits{x.signAndExponent, x.significand | kQuietBit};
    case Kind::Zero:
        return x;  // sqrt(-0) = -0
    case Kind::Infinity:
        return o.sign ? kIndefinite : x;
    case Kind::Finite:
        break;
    }
    if (o.sign) return kIndefinite;
    return SqrtFinite(o.exp, o.sig);
}

}  // namespace soft
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
