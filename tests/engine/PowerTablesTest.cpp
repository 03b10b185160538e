// The power-of-ten tables must hold the extended reals nearest to 10^k; this
// checks every entry against an exact big-integer computation.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "EngineTest.h"
#include "Float80.h"
#include "NumberText.h"

namespace {

// Little-endian base 2^32 natural number, just enough for the check.
struct Natural {
    std::vector<std::uint32_t> limbs;

    static Natural From(std::uint64_t v)
    {
        Natural n;
        while (v) {
            n.limbs.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
        return n;
    }
    void MultiplySmall(std::uint32_t f)
    {
        std::uint64_t carry = 0;
        for (auto& l : limbs) {
            const std::uint64_t t = std::uint64_t{l} * f + carry;
            l = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    void ShiftLeft(int bits)
    {
        for (int i = 0; i < bits; ++i) MultiplySmall(2);
    }
    void Trim()
    {
        while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    }
};

int Compare(Natural a, Natural b)
{
    a.Trim();
    b.Trim();
    if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
    for (std::size_t i = a.limbs.size(); i-- > 0;)
        if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
    return 0;
}

// a - b for a >= b.
Natural Subtract(Natural a, const Natural& b)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs.size(); ++i) {
        std::int64_t t = std::int64_t{a.limbs[i]} - borrow - (i < b.limbs.size() ? std::int64_t{b.limbs[i]} : 0);
        borrow = t < 0;
        a.limbs[i] = static_cast<std::uint32_t>(t + (borrow ? (std::int64_t{1} << 32) : 0));
    }
    return a;
}

// True when value (= mantissa * 2^exponent) is the extended real nearest to
// 10^k, ties to even: |10^k - m 2^e| < 2^(e-1), or equal with m even. Both
// sides are scaled by 2^t so that everything is a whole number.
::testing::AssertionResult IsNearestPowerOfTen(phasorix::Extended value, int k)
{
    // value = mantissa * 2^e
    const std::uint64_t mantissa = value.Significand();
    const int e = static_cast<int>(phasorix::float80::ExponentField(value.ToBits())) - phasorix::float80::kBias - 63;
    if (value.SignBit()) return ::testing::AssertionFailure() << "negative";
    if ((mantissa >> 63) != 1) return ::testing::AssertionFailure() << "not normalised";
    const int t = e >= 1 ? 0 : 1 - e;

    Natural power = Natural::From(1);
    for (int i = 0; i < k; ++i) power.MultiplySmall(10);
    power.ShiftLeft(t);
    Natural candidate = Natural::From(mantissa);
    candidate.ShiftLeft(e + t);
    Natural halfUlp = Natural::From(1);
    halfUlp.ShiftLeft(e - 1 + t);

    const int order = Compare(power, candidate);
    const Natural distance = order >= 0 ? Subtract(power, candidate) : Subtract(candidate, power);
    const int against = Compare(distance, halfUlp);
    if (against < 0 || (against == 0 && mantissa % 2 == 0)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "10^" << k << " is not rounded to nearest: mantissa " << std::hex
                                         << mantissa << std::dec << " exponent " << e;
}

TEST(PowerTables, EveryEntryIsTheNearestExtendedReal)
{
    using namespace phasorix::detail;
    for (int k = 0; k < 32; ++k) EXPECT_TRUE(IsNearestPowerOfTen(kPowersSmall[k], k));
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(IsNearestPowerOfTen(kPowersMedium[i], 32 * (i + 1)));
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(IsNearestPowerOfTen(kPowersLarge[i], 512 * (i + 1)));
}

TEST(PowerTables, PowersUpTo27AreExact)
{
    using phasorix::test::I;
    phasorix::Extended exact = I(1);
    for (int k = 0; k <= 27; ++k, exact = phasorix::Mul(exact, I(10))) {
        SCOPED_TRACE(k);
        EXPECT_BITS(exact, phasorix::detail::kPowersSmall[k]);
    }
}

TEST(PowerTables, ScalingRoundsAtEachStep)
{
    using namespace phasorix;
    using namespace phasorix::detail;
    using phasorix::test::I;
    // 10^1000 = T(8) x T(32 x 15) x T(512): three roundings in that order.
    EXPECT_BITS(Mul(Mul(Mul(I(3), kPowersSmall[8]), kPowersMedium[14]), kPowersLarge[0]), ScaleByPowerOfTen(I(3), 1000));
    EXPECT_BITS(Div(Div(Div(I(3), kPowersSmall[8]), kPowersMedium[14]), kPowersLarge[0]),
                ScaleByPowerOfTen(I(3), -1000));
    EXPECT_BITS(I(7), ScaleByPowerOfTen(I(7), 0));
    EXPECT_BITS(I(0), ScaleByPowerOfTen(I(7), -5120));
    EXPECT_BITS(Mul(I(7), kPowersMedium[1]), ScaleByPowerOfTen(I(7), 64));
}

}  // namespace
