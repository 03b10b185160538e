// The guard every engine test runs under: it fails the test that leaves a
// fault pending or the rounding changed, says what it found, and puts the
// state back for the next test; what stays silent (underflow, inexact) it
// lets be.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cfenv>

#include "EngineTest.h"

namespace {

using phasorix::test::FloatStateGuard;
namespace float_state = phasorix::float_state;

// What a test body might leave behind, and what the guard then says.
struct Leftover {
    const char* name;
    void (*leave)();
    const char* said;
};

const Leftover kLeftovers[] = {
    {"overflow", [] { std::feraiseexcept(FE_OVERFLOW); }, "faults pending: overflow"},
    {"invalid operation", [] { std::feraiseexcept(FE_INVALID); }, "faults pending: invalid operation"},
    {"division by zero", [] { std::feraiseexcept(FE_DIVBYZERO); }, "faults pending: division by zero"},
    {"two faults", [] { std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW); }, "division by zero, overflow"},
    {"rounding upward", [] { std::fesetround(FE_UPWARD); }, "rounding not to nearest"},
};

TEST(FloatStateGuard, FailsTheTestThatLeavesTheStateDirtyAndPutsItBack)
{
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    for (const Leftover& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.name);
        FloatStateGuard guard(float_state::Read());
        EXPECT_NONFATAL_FAILURE(
            {
                leftover.leave();
                guard.OnTestEnd(info);
            },
            leftover.said);
        EXPECT_EQ(std::fetestexcept(float_state::kFaultExceptions), 0);
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
        EXPECT_TRUE(float_state::IsEstablished(float_state::Read()));
    }
}

TEST(FloatStateGuard, LetsTheSilentFlagsBe)
{
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    FloatStateGuard guard(float_state::Read());
    std::feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
    guard.OnTestEnd(info);  // a failure here fails this test
    std::feclearexcept(FE_UNDERFLOW | FE_INEXACT);
}

}  // namespace
