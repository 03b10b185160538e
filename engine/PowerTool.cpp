/*
 * Carries the tool's inputs from 80-bit values into exact rationals, runs the power formulas on
 * them and hands the results back as bits. Each call stands alone and keeps no state between
 * calls. A phasor enters through ExactOf and a rounded complex result leaves through BitsOf, so
 * rounding comes after the exact products and sums. The balance sheet goes row by row through
 * RowPower, then totals the unrounded powers. Failures raised by the formulas pass straight
 * through to the caller.
 */
#include "PowerTool.h"

#include "Extended.h"
#include "Power.h"
#include "QuantityNumber.h"
#include "Reactance.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

exact::Complex ExactOf(const exact::ComplexBits& z)
{
    return exact::Complex::FromBits(z.real, z.imaginary);
}

exact::ComplexBits BitsOf(const RoundedComplex& z)
{
    return {z.real.ToBits(), z.imaginary.ToBits()};
}

exact::Complex RowPower(const BalanceRow& row)
{
    const exact::Complex a = ExactOf(row.first), b = ExactOf(row.second);
    switch (row.kind) {
    case BalanceRowKind::EmfAlong: return ComplexPower(a, b);
    case BalanceRowKind::EmfAgainst: return -ComplexPower(a, b);
    // J and U: S = U·J*.
    case BalanceRowKind::CurrentSource: return ComplexPower(b, a);
    case BalanceRowKind::LoadImpedance: return LoadPower(b, a);
    case BalanceRowKind::LoadVoltage: return ComplexPower(a, b);
    }
    return {};
}

}  // namespace

PowerOfPair WorkPower(const exact::ComplexBits& voltage, const exact::ComplexBits& current)
{
    PowerOfPair pair;
    // The sign flip is exact and never faults; the exact rationals below
    // know no signed zero, the conjugate's text does.
    pair.conjugate = {current.real, float80::Negate(current.imaginary)};
    const exact::Complex power = ComplexPower(ExactOf(voltage), ExactOf(current));
    const PowerParts parts = PartsOf(power);
    pair.power = BitsOf(RoundedOf(power));
    pair.active = parts.active.ToBits();
    pair.reactive = parts.reactive.ToBits();
    pair.apparent = parts.apparent.ToBits();
    if (parts.powerFactor) pair.powerFactor = parts.powerFactor->ToBits();
    return pair;
}

BalanceSheet WorkBalance(const std::vector<BalanceRow>& rows, float80::Bits tolerancePercent)
{
    BalanceSheet sheet;
    std::vector<exact::Complex> sources, loads;
    for (const BalanceRow& row : rows) {
        exact::Complex power = RowPower(row);
        // Rounded for display before the exact value is moved out below. The totals add the exact
        // powers, so they can differ in the last digit from a sum of the rows shown.
        sheet.rows.push_back(BitsOf(RoundedOf(power)));
        (IsSource(row.kind) ? sources : loads).push_back(std::move(power));
    }
    const Balance balance = BalanceOf(sources, loads, Extended::FromBits(tolerancePercent));
    sheet.sources = BitsOf(balance.sourcesRounded);
    sheet.loads = BitsOf(balance.loadsRounded);
    sheet.difference = BitsOf(balance.differenceRounded);
    sheet.activePercent = balance.activePercent;
    sheet.reactivePercent = balance.reactivePercent;
    sheet.withinTolerance = balance.withinTolerance;
    return sheet;
}

InstantaneousValue WorkInstantaneous(const exact::ComplexBits& phasor, bool rms, float80::Bits frequency,
                                     bool degrees)
{
    const exact::Complex value = ExactOf(phasor);
    return {Amplitude(value, rms).ToBits(), Omega(Extended::FromBits(frequency)).ToBits(),
            InitialPhase(value, degrees).ToBits()};
}

PhasorOfWave WorkPhasorOfWave(float80::Bits amplitude, float80::Bits phase, bool degrees, bool rms)
{
    PhasorOfWave wave;
    // An amplitude phasor keeps its bits untouched. For RMS, 2 is halved and the modulus of 1 + j1
    // gives √2, already rounded when the conversion below starts from it.
    wave.modulus = rms ? RmsOf(Extended::FromBits(amplitude)).ToBits() : amplitude;
    QuantityNumber number;
    number.texts.form = NumberForm::Exponential;
    number.degrees = degrees;
    number.first = wave.modulus;
    number.second = phase;
    wave.algebraic = AlgebraicParts(number);
    return wave;
}

CorrectionBits WorkCorrection(float80::Bits activePower, float80::Bits cosine1, float80::Bits cosine2,
                              float80::Bits voltage, float80::Bits frequency)
{
    // Inputs are checked before the shortcut for a zero result, so U = 0 raises EZeroDivide even
    // when both cosines are equal.
    const Correction correction =
        PowerFactorCorrection(Extended::FromBits(activePower), Extended::FromBits(cosine1),
                              Extended::FromBits(cosine2), Extended::FromBits(voltage), Extended::FromBits(frequency));
    return {correction.reactivePower.ToBits(), correction.capacitance.ToBits()};
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
