/*
 * Computes reactances and resonance with MPFR, and combines R, L and C in exact rational
 * arithmetic. The four formulas share one order: refuse NaN and infinity, settle zero inputs,
 * evaluate in a callback that RoundOnce rounds to 80 bits, then turn an infinite result into
 * EOverflow. ElementsAt feeds the rounded reactances into exact series and parallel sums and
 * rounds those only when storing them.
 */
#include "Reactance.h"

#include <initializer_list>

#include "Failures.h"
#include "MpfrFormat.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

using mpfr_format::RoundOnce;
using mpfr_format::Number;

// Each formula below is at most five steps, each rounded to nearest at the
// working precision (π included): a relative error below 5.1 x 2^-precision,
// so 2^(3 - precision) bounds it with room to spare.
constexpr int kGuardBits = 3;

// The float environment is set up again before the throw, so the handler runs with it in place.
template <class Fault>
[[noreturn]] void Raise()
{
    EstablishFloatEnvironment();
    throw Fault();
}

// Runs ahead of the zero tests, so f = 0 with an infinite L is EInvalidOp and not a zero.
void RequireNumbers(std::initializer_list<Extended> inputs)
{
    for (const Extended x : inputs)
        if (x.IsNaN() || x.IsInfinite()) Raise<EInvalidOp>();
}

// The inputs are finite and zero divisors are already refused, so an infinity here means the
// result passed the format's range.
Extended Checked(float80::Bits result)
{
    if (float80::IsInfinite(result)) Raise<EOverflow>();
    return Extended::FromBits(result);
}

// The exact zero of a product, with the product's sign.
Extended ZeroOf(std::initializer_list<Extended> factors)
{
    // Signs combine by exclusive or: −0 and 2 give −0, −0 and −5 give +0.
    bool negative = false;
    for (const Extended x : factors) negative ^= x.SignBit();
    return Extended::FromBits(float80::Zero(negative));
}

// out = 2π at out's precision (doubling is exact).
void TwoPi(mpfr_ptr out)
{
    mpfr_const_pi(out, MPFR_RNDN);
    mpfr_mul_2ui(out, out, 1, MPFR_RNDN);
}

}  // namespace

Extended Omega(Extended frequency)
{
    RequireNumbers({frequency});
    if (frequency.IsZero()) return ZeroOf({frequency});
    // Named so that it lives until the return; an unnamed temporary would be gone before RoundOnce
    // runs.
    const mpfr_format::WideRange range;
    // The callback may run again at a higher precision, so it rebuilds its value from the inputs
    // each time and keeps nothing between runs.
    return Checked(RoundOnce(kGuardBits, [&](mpfr_ptr out) {
        Number f(frequency.ToBits());
        TwoPi(out);
        mpfr_mul(out, out, f.get(), MPFR_RNDN);
    }));
}

// Works from f and L directly, since multiplying the result of Omega by L would round twice.
Extended InductiveReactance(Extended frequency, Extended inductance)
{
    RequireNumbers({frequency, inductance});
    if (frequency.IsZero() || inductance.IsZero()) return ZeroOf({frequency, inductance});
    const mpfr_format::WideRange range;
    return Checked(RoundOnce(kGuardBits, [&](mpfr_ptr out) {
        Number f(frequency.ToBits()), l(inductance.ToBits());
        TwoPi(out);
        mpfr_mul(out, out, f.get(), MPFR_RNDN);
        mpfr_mul(out, out, l.get(), MPFR_RNDN);
    }));
}

Extended CapacitiveReactance(Extended frequency, Extended capacitance)
{
    RequireNumbers({frequency, capacitance});
    // Zero is an error here because the product is the divisor.
    if (frequency.IsZero() || capacitance.IsZero()) Raise<EZeroDivide>();
    const mpfr_format::WideRange range;
    return Checked(RoundOnce(kGuardBits, [&](mpfr_ptr out) {
        Number f(frequency.ToBits()), c(capacitance.ToBits());
        TwoPi(out);
        mpfr_mul(out, out, f.get(), MPFR_RNDN);
        mpfr_mul(out, out, c.get(), MPFR_RNDN);
        mpfr_ui_div(out, 1, out, MPFR_RNDN);
    }));
}

Extended ResonantFrequency(Extended inductance, Extended capacitance)
{
    RequireNumbers({inductance, capacitance});
    if (inductance.IsZero() || capacitance.IsZero()) Raise<EZeroDivide>();
    // Neither value is zero by now, so differing signs mean LC < 0. Two negative values pass,
    // their product being positive.
    if (inductance.SignBit() != capacitance.SignBit()) Raise<EInvalidOp>();
    const mpfr_format::WideRange range;
    return Checked(RoundOnce(kGuardBits, [&](mpfr_ptr out) {
        // π needs the precision of `out` for the kGuardBits bound to hold. This formula uses all
        // five steps: product, root, π, product and quotient.
        Number l(inductance.ToBits()), c(capacitance.ToBits()), pi(mpfr_get_prec(out));
        mpfr_mul(out, l.get(), c.get(), MPFR_RNDN);
        mpfr_sqrt(out, out, MPFR_RNDN);
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_mul(out, out, pi.get(), MPFR_RNDN);
        mpfr_mul_2ui(out, out, 1, MPFR_RNDN);
        mpfr_ui_div(out, 1, out, MPFR_RNDN);
    }));
}

ElementResults ElementsAt(const Elements& elements)
{
    using exact::Complex;
    using exact::Rational;
    ElementResults results;
    // Comes first, so a NaN or infinite frequency is refused even when no element is given.
    results.omega = Omega(elements.frequency);
    const Rational zero;
    Complex series, admittance;
    // One branch in parallel: its admittance, 1/Z; a zero Z has none.
    const auto addBranch = [&](const Complex& impedance) {
        if (impedance.IsZero()) Raise<EZeroDivide>();
        admittance = admittance + Complex{Rational::Fraction(1, 1), zero} / impedance;
    };
    if (elements.resistance) {
        const Complex r{Rational(elements.resistance->ToBits()), zero};
        series = series + r;
        addBranch(r);
    }
    if (elements.inductance) {
        results.inductiveReactance = InductiveReactance(elements.frequency, *elements.inductance);
        // Built from the rounded reactance, so the impedance agrees with the X_L reported beside
        // it.
        const Complex z{zero, Rational(results.inductiveReactance->ToBits())};
        results.inductorImpedance = exact::Rounded(z);
        series = series + z;
        addBranch(z);
    }
    if (elements.capacitance) {
        results.capacitiveReactance = CapacitiveReactance(elements.frequency, *elements.capacitance);
        const Complex z{zero, -Rational(results.capacitiveReactance->ToBits())};
        results.capacitorImpedance = exact::Rounded(z);
        series = series + z;
        addBranch(z);
    }
    results.seriesImpedance = exact::Rounded(series);
    // With X_L = X_C = 5 and no R, the branches give −0.2j and +0.2j, which cancel exactly and end
    // here.
    if (admittance.IsZero()) Raise<EZeroDivide>();
    results.parallelAdmittance = exact::Rounded(admittance);
    // Divides by the exact sum, not by the rounded admittance stored above. R = 5 with X_L = 10
    // gives Y = 0.2 − 0.1j and Z = 4 + 2j.
    results.parallelImpedance = exact::Rounded(Complex{Rational::Fraction(1, 1), zero} / admittance);
    // A zero L or C has already raised in its branch above. Opposite signs raise here, and the
    // results gathered so far are lost with the exception.
    if (elements.inductance && elements.capacitance)
        results.resonantFrequency = ResonantFrequency(*elements.inductance, *elements.capacitance);
    return results;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
