// What the engine tests share: values built the same way on every processor,
// comparisons of extended reals bit for bit, the check that MPFR's state is
// left as a caller set it, and the guard of the floating-point state around
// every test.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include <mpfr.h>

#include "Extended.h"
#include "Float80.h"
#include "FloatState.h"
#include "HardOperands.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// "sign:exponent:significand" in hexadecimal, so a failing row shows the bits.
inline std::string Hex(Extended x)
{
    return float80::Hex(x.ToBits());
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
inline Extended ExtendedOf(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return Extended::FromBits({signAndExponent, significand});
}

// A count or seed from the environment, or the fallback where it is unset.
inline std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// How many operands per function the differential tests run, and from which
// seed: a million from 20261215 unless PHASORIX_DIFF_OPERATIONS and
// PHASORIX_DIFF_SEED say otherwise.
inline const std::uint64_t kDiffOperations = FromEnvironment("PHASORIX_DIFF_OPERATIONS", 1000000);
inline const std::uint64_t kDiffSeed = FromEnvironment("PHASORIX_DIFF_SEED", 20261215);

// A differential run stops after this many failures.
inline constexpr int kMaxReports = 10;

// The differential runner: the first `count` hard operands of `operation`
// from `seed` (HardOperands.h), each given to `check`, which returns what went
// wrong or nothing. Each failure is reported with the operands and where they
// came from, so it can be run again alone. Returns how many failed.
template <class Check>
int RunHardOperands(const char* name, hard_operands::Operation operation, std::uint64_t seed, std::uint64_t count,
                    Check check)
{
    int reports = 0;
    for (std::uint64_t i = 0; i < count && reports < kMaxReports; ++i) {
        const hard_operands::Operands operands = hard_operands::Generate(operation, seed, i);
        const std::string failure = check(operands);
        if (failure.empty()) continue;
        ++reports;
        ADD_FAILURE() << name << " #" << i << " (" << operands.kind << ", seed " << seed << ") of "
                      << float80::Hex(operands.a)
                      << (operation == hard_operands::Operation::Sqrt ? std::string() : " and " + float80::Hex(operands.b))
                      << ": " << failure;
    }
    return reports;
}

inline ::testing::AssertionResult SameBits(const char* expectedText, const char* actualText, Extended expected,
                                           Extended actual)
{
    if (expected.ToBits() == actual.ToBits())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " is " << Hex(actual) << ", expected " << expectedText
                                         << " = " << Hex(expected);
}

// Runs `work` with MPFR's global state set as a caller of its own might have
// it (the exponent range -100 to 100, the range flag raised) and expects
// that state unchanged after it: the engine sets the range it needs for its
// own steps and puts back the caller's range and flags, even where it ends
// in a fault. MPFR's own range is put back afterwards, its flags cleared.
template <class Work>
void ExpectMpfrStateKept(Work work)
{
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-100);
    mpfr_set_emax(100);
    mpfr_clear_flags();
    mpfr_set_erangeflag();
    work();
    EXPECT_EQ(mpfr_get_emin(), -100);
    EXPECT_EQ(mpfr_get_emax(), 100);
    EXPECT_EQ(mpfr_flags_save(), static_cast<mpfr_flags_t>(MPFR_FLAGS_ERANGE));
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_clear_flags();
}

// Checks the floating-point state (FloatState.h) before and after every test:
// each starts in the state the program computes in, and leaves it so, and
// leaves the environment the C library sees (its fault flags and rounding)
// as clean as it found it, whichever back end computes. A test that leaves
// either changed fails, and everything is put back (fesetenv to the
// environment at start) so the next one is judged on its own: in one process
// a test's leftovers would otherwise fail another.
class FloatStateGuard : public ::testing::EmptyTestEventListener {
public:
    explicit FloatStateGuard(float_state::State established) : established_(established)
    {
        std::fegetenv(&environment_);
    }

    void OnTestStart(const ::testing::TestInfo&) override { Check("before the test"); }
    void OnTestEnd(const ::testing::TestInfo&) override { Check("after the test"); }

private:
    void Check(const char* when) const
    {
        const float_state::State now = float_state::Read();
        const float_state::Environment environment = float_state::ReadEnvironment();
        if (now == established_ && float_state::IsEstablished(now) && float_state::IsClean(environment)) return;
        ADD_FAILURE() << "floating-point state " << when << ": " << float_state::Describe(now) << ", "
                      << float_state::DescribeEnvironment(environment) << "; expected "
                      << float_state::Describe(established_) << ", no fault pending, rounding to nearest";
        std::fesetenv(&environment_);
        float_state::Restore(established_);
    }

    float_state::State established_;
    std::fenv_t environment_;
};

// Puts the program's state in and installs the guard ahead of the result
// printer, so that a failure it finds is reported with the test it ends.
inline void GuardFloatState()
{
    EstablishFloatEnvironment();
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new FloatStateGuard(float_state::Read()));
    if (printer != nullptr) listeners.Append(printer);
}

}  // namespace test
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix

// Bit for bit: +0 and -0 differ, as do two NaNs with different payloads.
#define EXPECT_BITS(expected, actual) EXPECT_PRED_FORMAT2(::phasorix::test::SameBits, expected, actual)
