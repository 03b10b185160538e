// What the engine tests share: values built the same way on every processor,
// and comparisons of extended reals bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "Extended.h"
#include "Float80.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// "sign:exponent:significand" in hexadecimal, so a failing row shows the bits.
inline std::string Hex(Extended x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(x.SignAndExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

// How GoogleTest prints an extended real.
inline void PrintTo(const Extended& x, std::ostream* out)
{
    *out << Hex(x);
}

namespace test {

// Test values, built by exact or correctly rounded operations, so they are the
// same bits with either back end and on every processor (a decimal literal
// would be read by the compiler into its own long double).
inline Extended I(std::int64_t n)
{
    return Extended::FromInteger(n);
}

// n / d rounded once: the extended real nearest to the fraction.
inline Extended Q(std::int64_t n, std::int64_t d)
{
    return Div(I(n), I(d));
}

// 2^e, within the normal range.
inline Extended Pow2(int e)
{
    return Extended::FromBits(float80::Normal(false, e, float80::kIntegerBit));
}

// A pattern written out as data, sign and exponent first.
inline Extended Bits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return Extended::FromBits({signAndExponent, significand});
}

inline ::testing::AssertionResult SameBits(const char* expectedText, const char* actualText, Extended expected,
                                           Extended actual)
{
    if (expected.ToBits() == actual.ToBits())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " is " << Hex(actual) << ", expected " << expectedText
                                         << " = " << Hex(expected);
}

}  // namespace test
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix

// Bit for bit: +0 and -0 differ, as do two NaNs with different payloads.
#define EXPECT_BITS(expected, actual) EXPECT_PRED_FORMAT2(::phasorix::test::SameBits, expected, actual)
