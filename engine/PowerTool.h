// The power tool's engine as the windows see it: Power.h's computations on
// the 80-bit algebraic parts of the tool's inputs, their results as bits.
// No extended real is in sight, so the windows may include this where
// Power.h and Reactance.h are the engine's own. Every function ends as the
// computation it runs ends: a result past the format's range is EOverflow.
#pragma once

#include <optional>
#include <vector>

#include "Backend.h"
#include "Exact.h"
#include "Float80.h"

namespace phasorix {

// A voltage and a current, and what the tool shows of them.
struct PowerOfPair {
    // I*: the imaginary part's sign flipped, a zero's too, so 3 − j0 gives
    // 3 + j0 and 3 + j0 gives 3 − j0, as the conjugate of the operations'
    // table writes it.
    exact::ComplexBits conjugate{};
    exact::ComplexBits power{};       // S = U·I*, each part rounded once
    float80::Bits active{}, reactive{}, apparent{};  // P, Q (rounded once), |S| (correctly rounded)
    std::optional<float80::Bits> powerFactor;        // cos φ, none where S = 0
};

// One row of the balance sheet, with the two values it is made of.
enum class BalanceRowKind {
    EmfAlong,       // an EMF E and its current I in the EMF's direction: S = E·I*
    EmfAgainst,     // an EMF E and its current I against it: S = −E·I*
    CurrentSource,  // a current source J and its voltage U: S = U·J*
    LoadImpedance,  // an impedance Z and its current I: S = |I|²·Z
    LoadVoltage,    // a load's voltage U and current I: S = U·I*
};
constexpr bool IsSource(BalanceRowKind kind)
{
    return kind == BalanceRowKind::EmfAlong || kind == BalanceRowKind::EmfAgainst ||
           kind == BalanceRowKind::CurrentSource;
}

struct BalanceRow {
    BalanceRowKind kind = BalanceRowKind::LoadImpedance;
    // In the order the formula names them: E and I, J and U, Z and I, U and I.
    exact::ComplexBits first{}, second{};
};

struct BalanceSheet {
    std::vector<exact::ComplexBits> rows;  // each row's S, rounded once
    exact::ComplexBits sources{}, loads{}, difference{};  // exact totals and sources − loads, rounded once
    // (sources − loads)/sources × 100 of P and of Q, with its range; none
    // where the sources' part is exactly 0.
    std::optional<exact::Rounding> activePercent, reactivePercent;
    bool withinTolerance = false;
};

// i(t) = I_m·sin(ωt + ψ) of a phasor at a frequency.
struct InstantaneousValue {
    float80::Bits amplitude{}, omega{}, phase{};
};

// The phasor back from an amplitude and a phase.
struct PhasorOfWave {
    float80::Bits modulus{};       // the RMS value I_m/√2, or I_m itself
    exact::ComplexBits algebraic{};  // modulus∠ψ as ">>" converts it
};

struct CorrectionBits {
    float80::Bits reactivePower{}, capacitance{};  // Q_C (вар), C (Ф)
};

inline namespace PHASORIX_BACKEND {

//   (230 + j0, 3 − j4) -> I* = 3 + j4, S = 690 + j920, P 690, Q 920, |S| 1150, cos φ 0.6
PowerOfPair WorkPower(const exact::ComplexBits& voltage, const exact::ComplexBits& current);

// The sheet, its totals exact; tolerance in per cent.
BalanceSheet WorkBalance(const std::vector<BalanceRow>& rows, float80::Bits tolerancePercent);

// The amplitude (I·√2 for an RMS phasor, |I| for an amplitude one), ω = 2πf
// and ψ in degrees in (−180, 180] or radians in (−π, π].
InstantaneousValue WorkInstantaneous(const exact::ComplexBits& phasor, bool rms, float80::Bits frequency,
                                     bool degrees);

// The phasor of I_m·sin(ωt + ψ): its modulus I_m/√2 (`rms`) or I_m, at ψ
// in degrees or radians, converted to the algebraic form as ">>" converts
// a panel (EOverflow where it does).
//   (2, 45°, rms) -> modulus √2, 1 + j1 (as the conversion rounds it)
PhasorOfWave WorkPhasorOfWave(float80::Bits amplitude, float80::Bits phase, bool degrees, bool rms);

// PowerFactorCorrection (Power.h).
CorrectionBits WorkCorrection(float80::Bits activePower, float80::Bits cosine1, float80::Bits cosine2,
                              float80::Bits voltage, float80::Bits frequency);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
