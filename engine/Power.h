// The power of an AC circuit from its phasors, exactly where the arithmetic
// is rational and correctly rounded where it is not: S = U·I* and its parts,
// a load's |I|²·Z, the balance of the sources against the loads, and the
// instantaneous value's amplitude and phase. Every input is its 80-bit
// algebraic parts taken exactly (an exponential input converted once by the
// caller, as ">>" computes it); products, sums, the conjugate and the
// balance's totals are exact (Exact.h), each result rounded once to the
// format at the end. A result past the format's range is EOverflow.
#pragma once

#include <optional>
#include <vector>

#include "Exact.h"
#include "Extended.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// A phasor's algebraic parts as exact numbers; -0 is 0.
exact::Complex PhasorOf(Extended real, Extended imaginary);

// A complex result rounded once, part by part.
struct RoundedComplex {
    Extended real, imaginary;
};
RoundedComplex RoundedOf(const exact::Complex& z);

// S = U·I*, exactly.
exact::Complex ComplexPower(const exact::Complex& voltage, const exact::Complex& current);

// A load's power from its current and impedance: |I|²·Z (not the complex
// square I²·Z), exactly.
exact::Complex LoadPower(const exact::Complex& current, const exact::Complex& impedance);

// S's parts as the power tool shows them.
struct PowerParts {
    Extended active;    // P = Re S (Вт), rounded once
    Extended reactive;  // Q = Im S (вар), rounded once: > 0 inductive, < 0 capacitive
    Extended apparent;  // |S| (ВА), correctly rounded
    // cos φ = P/|S|, correctly rounded (the exact P and |S|, one rounding);
    // none where S = 0, where φ has no value.
    std::optional<Extended> powerFactor;
};
PowerParts PartsOf(const exact::Complex& power);

// The balance sheet: each source's S (±E·I* by its current's direction, or
// U·J* for a current source) and each load's (|I|²·Z or U·I*), given exact.
struct Balance {
    exact::Complex sources, loads, difference;  // the totals and sources − loads, exactly
    RoundedComplex sourcesRounded, loadsRounded, differenceRounded;
    // (sources − loads) / sources × 100 for P and for Q, exactly, rounded
    // once (its range said: a tiny total beside a huge difference can leave
    // the format); none where the sources' part is exactly 0.
    std::optional<exact::Rounding> activePercent, reactivePercent;
    // Whether both differences lie within `tolerance` per cent (|δ| ≤
    // tolerance, compared exactly); a part whose per cent is none is within
    // only where its difference is exactly 0.
    bool withinTolerance = false;
};
Balance BalanceOf(const std::vector<exact::Complex>& sources, const std::vector<exact::Complex>& loads,
                  Extended tolerancePercent);

// i(t) = I_m·sin(ωt + ψ) of a phasor: the amplitude, correctly rounded
// (I·√2 from an RMS phasor, |I| from an amplitude one), and the initial
// phase ψ = arg I, correctly rounded, in degrees in (−180, 180] or in
// radians in (−π, π]; a zero phasor has ψ = 0. ω is Omega(f) (Reactance.h).
Extended Amplitude(const exact::Complex& phasor, bool rms);
Extended InitialPhase(const exact::Complex& phasor, bool degrees);

// Back from i(t): the RMS value of an amplitude, I_m/√2, correctly rounded
// (|I_m/2·(1 + j)| exactly, one rounding); the phasor is then this modulus
// at the phase ψ, converted as ">>" converts an exponential number.
Extended RmsOf(Extended amplitude);

// Power-factor correction of a load of active power P at cos φ1, to cos φ2,
// at voltage U and frequency f, the load inductive (φ in [0°, 90°)):
//   Q_C = P·(tg φ1 − tg φ2)   C = Q_C/(ωU²), ω = 2πf
// each the exact value from the 80-bit inputs correctly rounded (tg φ1 −
// tg φ2 worked out as (cos²φ2 − cos²φ1)/(cos φ1 cos φ2 (sin φ1 cos φ2 +
// sin φ2 cos φ1)), so close values of cos φ lose nothing to cancellation).
// cos φ2 below cos φ1 gives a negative Q_C and C: the load needs no
// capacitor. A cos φ outside (0, 1] or a NaN is EInvalidOp; f = 0 or U = 0
// EZeroDivide; a result past the range EOverflow.
struct Correction {
    Extended reactivePower;  // Q_C, вар
    Extended capacitance;    // C, Ф
};
Correction PowerFactorCorrection(Extended activePower, Extended cosine1, Extended cosine2, Extended voltage,
                                 Extended frequency);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
