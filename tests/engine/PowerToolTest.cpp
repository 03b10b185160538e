// The power tool's engine as the windows call it, on bits: I* keeps a zero's
// sign, the balance's rows by their kind (an EMF along or against its
// current, a current source's U·J*, a load's |I|²·Z), the tolerance's edge,
// i(t) and the phasor back from an amplitude and a phase. References are
// exact rationals, or worked out with Python's decimal to 80 digits and
// rounded by hand.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Failures.h"
#include "FloatState.h"
#include "PowerTool.h"

namespace phasorix {
namespace {

using test::I;

float80::Bits B(std::int64_t n)
{
    return I(n).ToBits();
}

exact::ComplexBits C(std::int64_t real, std::int64_t imaginary)
{
    return {B(real), B(imaginary)};
}

std::string H(const float80::Bits& x)
{
    return float80::Hex(x);
}

TEST(PowerTool, ConjugateKeepsTheZerosSign)
{
    const PowerOfPair pair = WorkPower(C(230, 0), C(3, -4));
    EXPECT_EQ(pair.conjugate, C(3, 4));
    EXPECT_EQ(pair.power, C(690, 920));
    EXPECT_EQ(H(pair.active), H(B(690)));
    EXPECT_EQ(H(pair.reactive), H(B(920)));
    EXPECT_EQ(H(pair.apparent), H(B(1150)));
    ASSERT_TRUE(pair.powerFactor);
    EXPECT_EQ(H(*pair.powerFactor), "3FFE:999999999999999A");  // 0.6 rounded once
    // 3 + j0 -> 3 − j0 and 3 − j0 -> 3 + j0, as the conjugate writes them.
    EXPECT_EQ(H(WorkPower(C(1, 0), C(3, 0)).conjugate.imaginary), "8000:0000000000000000");
    EXPECT_EQ(H(WorkPower(C(1, 0), {B(3), float80::Zero(true)}).conjugate.imaginary), "0000:0000000000000000");
    // S = 0: no cos φ.
    EXPECT_FALSE(WorkPower(C(0, 0), C(3, 4)).powerFactor);
}

TEST(PowerTool, ProductPastTheRangeIsTheOverflow)
{
    const float80::Bits largest = float80::Make(false, 0x7FFE, 0xFFFFFFFFFFFFFFFF);
    float_state::Kept kept;
    EXPECT_THROW(WorkPower({largest, B(0)}, {B(2), B(0)}), EOverflow);
}

// E = 100, Z = 40 + j20, I = E/Z = 2 − j1: E·I* = 200 + j100 = |I|²·Z.
TEST(PowerTool, BalanceRowsByTheirKind)
{
    struct Row {
        const char* name;
        std::vector<BalanceRow> rows;
        exact::ComplexBits sources, loads, difference;
        bool within;
    };
    const BalanceRow emf{BalanceRowKind::EmfAlong, C(100, 0), C(2, -1)};
    const BalanceRow load{BalanceRowKind::LoadImpedance, C(40, 20), C(2, -1)};
    const Row rows[] = {
        {"agrees", {emf, load}, C(200, 100), C(200, 100), C(0, 0), true},
        // The same current against the EMF: the source takes power.
        {"against", {{BalanceRowKind::EmfAgainst, C(100, 0), C(2, -1)}, load}, C(-200, -100), C(200, 100),
         C(-400, -200), false},
        // J = 1 + j1 at U = 10: U·J* = 10 − j10 (J·U* would be 10 + j10);
        // a load by its voltage and current, U·I*.
        {"current source",
         {{BalanceRowKind::CurrentSource, C(1, 1), C(10, 0)}, {BalanceRowKind::LoadVoltage, C(10, 0), C(1, 1)}},
         C(10, -10), C(10, -10), C(0, 0), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BalanceSheet sheet = WorkBalance(row.rows, B(1));
        EXPECT_EQ(sheet.sources, row.sources);
        EXPECT_EQ(sheet.loads, row.loads);
        EXPECT_EQ(sheet.difference, row.difference);
        EXPECT_EQ(sheet.withinTolerance, row.within);
        ASSERT_EQ(sheet.rows.size(), row.rows.size());
        EXPECT_EQ(sheet.rows[0], row.sources);
    }
}

// Loads of 190 + j100 against 200 + j100: 5 % off in P, 0 in Q; within a
// tolerance of exactly 5 %, not of 4.
TEST(PowerTool, ToleranceIsAnEdgeThatCounts)
{
    const std::vector<BalanceRow> rows{{BalanceRowKind::EmfAlong, C(100, 0), C(2, -1)},
                                       {BalanceRowKind::LoadVoltage, C(190, 100), C(1, 0)}};
    const BalanceSheet sheet = WorkBalance(rows, B(4));
    EXPECT_EQ(sheet.difference, C(10, 0));
    ASSERT_TRUE(sheet.activePercent && sheet.reactivePercent);
    EXPECT_EQ(H(sheet.activePercent->bits), H(B(5)));
    EXPECT_EQ(H(sheet.reactivePercent->bits), H(B(0)));
    EXPECT_FALSE(sheet.withinTolerance);
    EXPECT_TRUE(WorkBalance(rows, B(5)).withinTolerance);
}

TEST(PowerTool, InstantaneousValueAndBack)
{
    // I = 1 + j1 RMS at 50 Гц: I_m = 2, ω = 100π, ψ = 45°.
    const InstantaneousValue wave = WorkInstantaneous(C(1, 1), true, B(50), true);
    EXPECT_EQ(H(wave.amplitude), H(B(2)));
    EXPECT_EQ(H(wave.omega), "4007:9D1462CEAA19D7B9");  // 314.159265358979323846…
    EXPECT_EQ(H(wave.phase), H(B(45)));
    EXPECT_EQ(H(WorkInstantaneous(C(1, 1), false, B(50), true).amplitude), "3FFF:B504F333F9DE6484");  // √2

    // Back: 2∠45° as an amplitude is √2 RMS.
    const PhasorOfWave back = WorkPhasorOfWave(B(2), B(45), true, true);
    EXPECT_EQ(H(back.modulus), "3FFF:B504F333F9DE6484");
    // An amplitude kept as it is, at 0 and at −90°: the conversion's exact cases.
    EXPECT_EQ(WorkPhasorOfWave(B(10), B(0), true, false).algebraic, C(10, 0));
    EXPECT_EQ(H(WorkPhasorOfWave(B(10), B(-90), true, false).algebraic.imaginary), H(B(-10)));
}

}  // namespace
}  // namespace phasorix
