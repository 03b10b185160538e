#include "Power.h"

#include <initializer_list>

#include "Failures.h"
#include "MpfrFormat.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

using exact::Complex;
using exact::Rational;

Extended RoundedOnce(const Rational& x)
{
    return Extended::FromBits(exact::Rounded(x));
}

Extended Whole(long value)
{
    return Extended::FromInteger(value);
}

// The Ziv loop's result, where past the range is the overflow.
Extended Checked(float80::Bits bits)
{
    if (float80::IsInfinite(bits)) {
        EstablishFloatEnvironment();
        throw EOverflow();
    }
    return Extended::FromBits(bits);
}

// Each formula below takes at most seven steps rounded to nearest at the
// working precision: a relative error below 6 x 2^-precision.
constexpr int kGuardBits = 3;

// (sources − loads) / sources × 100, exactly, rounded once; none where
// the sources' part is 0.
std::optional<exact::Rounding> Percent(const Rational& sources, const Rational& difference)
{
    if (sources.IsZero()) return std::nullopt;
    return exact::RoundedInRange(difference / sources * Rational::Fraction(100, 1));
}

// |δ| ≤ tolerance, exactly; a part with no per cent is within only where
// its difference is 0.
bool Within(const Rational& sources, const Rational& difference, const Rational& tolerance)
{
    if (sources.IsZero()) return difference.IsZero();
    Rational share = difference / sources * Rational::Fraction(100, 1);
    if (share.Sign() < 0) share = -share;
    return mpq_cmp(share.get(), tolerance.get()) <= 0;
}

}  // namespace

exact::Complex PhasorOf(Extended real, Extended imaginary)
{
    return Complex::FromBits(real.ToBits(), imaginary.ToBits());
}

RoundedComplex RoundedOf(const exact::Complex& z)
{
    const exact::ComplexBits bits = exact::Rounded(z);
    return {Extended::FromBits(bits.real), Extended::FromBits(bits.imaginary)};
}

exact::Complex ComplexPower(const exact::Complex& voltage, const exact::Complex& current)
{
    return voltage * current.Conjugate();
}

exact::Complex LoadPower(const exact::Complex& current, const exact::Complex& impedance)
{
    const Rational square = current.real * current.real + current.imaginary * current.imaginary;
    return {square * impedance.real, square * impedance.imaginary};
}

PowerParts PartsOf(const exact::Complex& power)
{
    PowerParts parts;
    parts.active = RoundedOnce(power.real);
    parts.reactive = RoundedOnce(power.imaginary);
    parts.apparent = Extended::FromBits(exact::Modulus(power));
    if (power.IsZero()) return parts;
    // ±1 and 0 are exact, and no other value of P/|S| is a number of the
    // format or a midpoint between two: (P/|S|)² + (Q/|S|)² = 1 has no other
    // solution in fractions whose denominators are powers of two.
    if (power.imaginary.IsZero()) {
        parts.powerFactor = Whole(power.real.Sign());
    } else if (power.real.IsZero()) {
        parts.powerFactor = Extended();
    } else {
        const mpfr_format::WideRange range;
        parts.powerFactor = Checked(mpfr_format::RoundOnce(kGuardBits, [&](mpfr_ptr out) {
            const mpfr_prec_t precision = mpfr_get_prec(out);
            mpfr_format::Number p(precision), q(precision);
            mpfr_set_q(p.get(), power.real.get(), MPFR_RNDN);
            mpfr_set_q(q.get(), power.imaginary.get(), MPFR_RNDN);
            mpfr_hypot(out, p.get(), q.get(), MPFR_RNDN);
            mpfr_div(out, p.get(), out, MPFR_RNDN);
        }));
    }
    return parts;
}

Balance BalanceOf(const std::vector<exact::Complex>& sources, const std::vector<exact::Complex>& loads,
                  Extended tolerancePercent)
{
    Balance balance;
    for (const Complex& s : sources) balance.sources = balance.sources + s;
    for (const Complex& s : loads) balance.loads = balance.loads + s;
    balance.difference = balance.sources - balance.loads;
    balance.sourcesRounded = RoundedOf(balance.sources);
    balance.loadsRounded = RoundedOf(balance.loads);
    balance.differenceRounded = RoundedOf(balance.difference);
    balance.activePercent = Percent(balance.sources.real, balance.difference.real);
    balance.reactivePercent = Percent(balance.sources.imaginary, balance.difference.imaginary);
    const Rational tolerance(tolerancePercent.ToBits());
    balance.withinTolerance = Within(balance.sources.real, balance.difference.real, tolerance) &&
                              Within(balance.sources.imaginary, balance.difference.imaginary, tolerance);
    return balance;
}

Extended Amplitude(const exact::Complex& phasor, bool rms)
{
    // |I·(1 + j)| = |I|·√2 exactly, so the amplitude is one correctly
    // rounded modulus.
    if (!rms) return Extended::FromBits(exact::Modulus(phasor));
    const Complex onePlusJ{Rational::Fraction(1, 1), Rational::Fraction(1, 1)};
    return Extended::FromBits(exact::Modulus(phasor * onePlusJ));
}

Extended InitialPhase(const exact::Complex& phasor, bool degrees)
{
    if (!degrees) return Extended::FromBits(exact::Argument(phasor));
    const int x = phasor.real.Sign(), y = phasor.imaginary.Sign();
    // The multiples of 45° are whole; every other angle whose tangent is a
    // fraction is an irrational number of degrees (Niven), so no number of
    // the format and no midpoint.
    if (y == 0) return Whole(x < 0 ? 180 : 0);
    if (x == 0) return Whole(90 * y);
    Rational absX = phasor.real, absY = phasor.imaginary;
    if (x < 0) absX = -absX;
    if (y < 0) absY = -absY;
    if (absX == absY) return Whole(y * (x > 0 ? 45 : 135));
    const mpfr_format::WideRange range;
    return Checked(mpfr_format::RoundOnce(kGuardBits, [&](mpfr_ptr out) {
        const mpfr_prec_t precision = mpfr_get_prec(out);
        mpfr_format::Number re(precision), im(precision), pi(precision);
        mpfr_set_q(re.get(), phasor.real.get(), MPFR_RNDN);
        mpfr_set_q(im.get(), phasor.imaginary.get(), MPFR_RNDN);
        mpfr_atan2(out, im.get(), re.get(), MPFR_RNDN);
        mpfr_mul_ui(out, out, 180, MPFR_RNDN);
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_div(out, out, pi.get(), MPFR_RNDN);
    }));
}

Extended RmsOf(Extended amplitude)
{
    const Rational half = Rational(amplitude.ToBits()) / Rational::Fraction(2, 1);
    return Extended::FromBits(exact::Modulus(Complex{half, half}));
}

namespace {

template <class Fault>
[[noreturn]] void Raise()
{
    EstablishFloatEnvironment();
    throw Fault();
}

// The correction's formulas take up to twelve roundings at the working
// precision, every sum one of positive terms.
constexpr int kCorrectionGuardBits = 5;

// out = P (c2² − c1²) / (c1 c2 (s1 c2 + s2 c1)), s = √(1 − c²), at out's
// precision; `numerator` is P (c2² − c1²), exact.
void CorrectionPower(mpfr_ptr out, const Rational& numerator, const Rational& c1, const Rational& c2)
{
    const mpfr_prec_t precision = mpfr_get_prec(out);
    mpfr_format::Number n(precision), a(precision), b(precision), s1(precision), s2(precision), sum(precision);
    const Rational one = Rational::Fraction(1, 1);
    mpfr_set_q(n.get(), numerator.get(), MPFR_RNDN);
    mpfr_set_q(s1.get(), (one - c1 * c1).get(), MPFR_RNDN);
    mpfr_sqrt(s1.get(), s1.get(), MPFR_RNDN);
    mpfr_set_q(s2.get(), (one - c2 * c2).get(), MPFR_RNDN);
    mpfr_sqrt(s2.get(), s2.get(), MPFR_RNDN);
    mpfr_set_q(a.get(), c1.get(), MPFR_RNDN);
    mpfr_set_q(b.get(), c2.get(), MPFR_RNDN);
    mpfr_mul(sum.get(), s1.get(), b.get(), MPFR_RNDN);
    mpfr_mul(s2.get(), s2.get(), a.get(), MPFR_RNDN);
    mpfr_add(sum.get(), sum.get(), s2.get(), MPFR_RNDN);
    mpfr_mul(a.get(), a.get(), b.get(), MPFR_RNDN);
    mpfr_mul(sum.get(), sum.get(), a.get(), MPFR_RNDN);
    mpfr_div(out, n.get(), sum.get(), MPFR_RNDN);
}

}  // namespace

Correction PowerFactorCorrection(Extended activePower, Extended cosine1, Extended cosine2, Extended voltage,
                                 Extended frequency)
{
    for (const Extended x : {activePower, voltage, frequency})
        if (x.IsNaN() || x.IsInfinite()) Raise<EInvalidOp>();
    const Rational one = Rational::Fraction(1, 1);
    for (const Extended c : {cosine1, cosine2}) {
        if (c.IsNaN() || c.IsInfinite()) Raise<EInvalidOp>();
        const Rational exactCosine(c.ToBits());
        if (exactCosine.Sign() <= 0 || mpq_cmp(exactCosine.get(), one.get()) > 0) Raise<EInvalidOp>();
    }
    if (voltage.IsZero() || frequency.IsZero()) Raise<EZeroDivide>();
    const Rational c1(cosine1.ToBits()), c2(cosine2.ToBits());
    const Rational numerator = Rational(activePower.ToBits()) * (c2 * c2 - c1 * c1);
    // Zero where the two are equal or P is 0; otherwise Q_C has the square
    // roots of 1 − cos² in it, irrational for every cos φ of the format
    // below 1 (no fraction with a power of two below is the cosine of a
    // Pythagorean angle), and C has π besides.
    if (numerator.IsZero()) return {};
    const Rational u(voltage.ToBits()), f(frequency.ToBits());
    const mpfr_format::WideRange range;
    Correction correction;
    correction.reactivePower = Checked(mpfr_format::RoundOnce(kCorrectionGuardBits, [&](mpfr_ptr out) {
        CorrectionPower(out, numerator, c1, c2);
    }));
    correction.capacitance = Checked(mpfr_format::RoundOnce(kCorrectionGuardBits, [&](mpfr_ptr out) {
        CorrectionPower(out, numerator, c1, c2);
        mpfr_format::Number omegaU2(mpfr_get_prec(out));
        mpfr_const_pi(omegaU2.get(), MPFR_RNDN);
        mpfr_mul_2ui(omegaU2.get(), omegaU2.get(), 1, MPFR_RNDN);
        mpfr_format::Number factor(mpfr_get_prec(out));
        mpfr_set_q(factor.get(), (f * u * u).get(), MPFR_RNDN);
        mpfr_mul(omegaU2.get(), omegaU2.get(), factor.get(), MPFR_RNDN);
        mpfr_div(out, out, omegaU2.get(), MPFR_RNDN);
    }));
    return correction;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
