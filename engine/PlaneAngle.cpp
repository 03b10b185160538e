// The value of the marked angle (engine/Plane.h): from the two arrows'
// 80-bit parts, exact where the angle is a rational number of the unit and
// correctly rounded once where it is not, so the label's last digit is the
// angle's own and not that of the doubles the arrows are drawn with.
#include "Plane.h"

#include <algorithm>
#include <vector>

#include "Exact.h"
#include "MpfrFormat.h"
#include "Power.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

using exact::Complex;
using exact::Rational;
using float80::Bits;
using mpfr_format::Number;

// An angle in radians written as  a + b·π + Σ ±atan2(y, x)  with rational
// a, b and points (x, y): the difference of two arguments, each exactly as
// its arrow holds it. An argument in degrees is a rational number of half
// turns, one in radians a rational number of radians, and the argument of an
// algebraic form a rational multiple of π where the point lies on an axis or
// a diagonal, an arc tangent of a rational otherwise.
struct AngleTerms {
    Rational radians;    // a
    Rational halfTurns;  // b
    struct Argument {
        Complex point;
        bool negated = false;
    };
    std::vector<Argument> arguments;
};

Rational Whole(long n)
{
    return Rational::Fraction(n, 1);
}

// Adds (or, `negated`, takes away) an arrow's argument.
void AddArgument(AngleTerms& terms, const PlaneReading& reading, bool degrees, bool negated)
{
    const Rational sign = Whole(negated ? -1 : 1);
    if (reading.polar) {
        // A negative modulus points the other way: half a turn more.
        if (float80::SignOf(reading.a)) terms.halfTurns += sign;
        const Rational argument(reading.b);
        if (degrees) terms.halfTurns += sign * argument / Whole(180);
        else terms.radians += sign * argument;
        return;
    }
    const Rational x(reading.a), y(reading.b);
    Rational halfTurns;
    if (y.IsZero()) {
        if (x.Sign() < 0) halfTurns = Whole(1);
    } else if (x.IsZero()) {
        halfTurns = Rational::Fraction(y.Sign(), 2);
    } else if (x == y || x == -y) {
        halfTurns = Rational::Fraction(y.Sign() * (x.Sign() > 0 ? 1 : 3), 4);
    } else {
        terms.arguments.push_back({Complex(x, y), negated});
        return;
    }
    terms.halfTurns += sign * halfTurns;
}

// a + c·π + Σ ±atan2(y, x) at out's precision p, each term and each sum
// rounded to nearest. Returns e with every term below 2^e in magnitude
// (MPFR's smallest exponent where all are zero). Each term is within
// 2^(2 - p) of its own value relatively (atan2 of rounded parts included,
// as exact::Argument works out) and each of the at most three sums adds
// 2^-p of at most three terms: out is within 2^(e + 5 - p) of the angle.
mpfr_exp_t Approximate(mpfr_ptr out, const AngleTerms& terms, const Rational& halfTurns)
{
    const mpfr_prec_t precision = mpfr_get_prec(out);
    Number term(precision), pi(precision), x(precision), y(precision);
    mpfr_exp_t largest = mpfr_get_emin_min();
    mpfr_set_zero(out, 1);
    const auto add = [&] {
        if (mpfr_zero_p(term.get())) return;
        largest = std::max(largest, mpfr_get_exp(term.get()));
        mpfr_add(out, out, term.get(), MPFR_RNDN);
    };
    mpfr_set_q(term.get(), terms.radians.get(), MPFR_RNDN);
    add();
    if (!halfTurns.IsZero()) {
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_mul_q(term.get(), pi.get(), halfTurns.get(), MPFR_RNDN);
        add();
    }
    for (const AngleTerms::Argument& argument : terms.arguments) {
        mpfr_set_q(x.get(), argument.point.real.get(), MPFR_RNDN);
        mpfr_set_q(y.get(), argument.point.imaginary.get(), MPFR_RNDN);
        mpfr_atan2(term.get(), y.get(), x.get(), MPFR_RNDN);
        if (argument.negated) mpfr_neg(term.get(), term.get(), MPFR_RNDN);
        add();
    }
    return largest;
}

// The whole turns k that bring the angle into (−π, π]: the integer nearest
// angle / 2π, which is never halfway between two (the angle would be an odd
// multiple of π, and an arc tangent of a rational other than 0 and ±1, or a
// nonzero rational, plus a rational multiple of π never is). Found with the
// precision raised until the error bound decides it.
void WholeTurns(mpz_t k, const AngleTerms& terms)
{
    for (mpfr_prec_t precision = 96;; precision += precision / 2) {
        Number angle(precision), turns(precision), twoPi(precision), apart(precision), bound(precision);
        const mpfr_exp_t largest = Approximate(angle.get(), terms, terms.halfTurns);
        mpfr_const_pi(twoPi.get(), MPFR_RNDN);
        mpfr_mul_2ui(twoPi.get(), twoPi.get(), 1, MPFR_RNDN);
        mpfr_div(turns.get(), angle.get(), twoPi.get(), MPFR_RNDN);
        // angle's error over 2π (under 2^(e + 3 - p)), and the division's
        // own and 2π's rounding (under 2^(2 - p) of turns), doubled for slack.
        const mpfr_exp_t own = mpfr_zero_p(turns.get()) ? largest : mpfr_get_exp(turns.get());
        mpfr_set_ui_2exp(bound.get(), 1, std::max(largest + 3, own + 2) + 1 - precision, MPFR_RNDN);
        mpfr_get_z(k, turns.get(), MPFR_RNDN);
        mpfr_sub_z(apart.get(), turns.get(), k, MPFR_RNDN);
        mpfr_abs(apart.get(), apart.get(), MPFR_RNDN);
        mpfr_mul_2ui(bound.get(), bound.get(), 1, MPFR_RNDN);
        mpfr_add(apart.get(), apart.get(), bound.get(), MPFR_RNDU);
        if (mpfr_cmp_ui_2exp(apart.get(), 1, -1) < 0) return;
    }
}

// a + c·π + Σ ±atan2(y, x), known to be irrational, in the unit, rounded
// once: the precision raised until the error bound (relative, so it grows
// where the terms cancel) lets mpfr_can_round decide.
Bits RoundedOnce(const AngleTerms& terms, const Rational& halfTurns, bool degrees)
{
    for (mpfr_prec_t precision = 96;; precision += precision / 2) {
        Number angle(precision), pi(precision);
        const mpfr_exp_t largest = Approximate(angle.get(), terms, halfTurns);
        // Under 2^(e + 5 - p) from the angle; where |angle| is at least twice
        // that, the angle itself is at least half of |angle| >= 2^(f - 2).
        if (mpfr_zero_p(angle.get()) || mpfr_get_exp(angle.get()) < largest + 7 - precision) continue;
        int guardBits = int(largest - mpfr_get_exp(angle.get())) + 7;
        if (degrees) {
            // × 180 / π: three more roundings of 2^-p each.
            mpfr_const_pi(pi.get(), MPFR_RNDN);
            mpfr_mul_ui(angle.get(), angle.get(), 180, MPFR_RNDN);
            mpfr_div(angle.get(), angle.get(), pi.get(), MPFR_RNDN);
            guardBits = std::max(guardBits, 2);
        }
        ++guardBits;
        Bits rounded;
        if (guardBits < precision && mpfr_format::TryRound(angle.get(), guardBits, rounded)) return rounded;
    }
}

}  // namespace

Bits AngleFromTo(const PlaneArrow& from, const PlaneArrow& to, bool degrees)
{
    // Two algebraic forms: the argument of to × conj(from), which lies in
    // (−π, π] already, from the exact product.
    if (!from.drawn.polar && !to.drawn.polar) {
        const Complex product = Complex::FromBits(to.drawn.a, to.drawn.b) *
                                Complex::FromBits(from.drawn.a, from.drawn.b).Conjugate();
        return InitialPhase(product, degrees).ToBits();
    }
    AngleTerms terms;
    AddArgument(terms, to.drawn, to.degrees, false);
    AddArgument(terms, from.drawn, from.degrees, true);
    const mpfr_format::WideRange range;
    if (terms.radians.IsZero() && terms.arguments.empty()) {
        // A rational number of half turns b: less the even k nearest it,
        // into (−1, 1], a half turn +1: k = 2 ⌈(b − 1) / 2⌉.
        Rational half = (terms.halfTurns - Whole(1)) / Whole(2);
        mpz_t k;
        mpz_init(k);
        mpz_cdiv_q(k, mpq_numref(half.get()), mpq_denref(half.get()));
        mpz_mul_2exp(k, k, 1);
        Rational turns;
        mpq_set_z(turns.get(), k);
        mpz_clear(k);
        const Rational reduced = terms.halfTurns - turns;
        if (degrees) return exact::Rounded(reduced * Whole(180));
        if (reduced.IsZero()) return float80::Zero(false);
        return mpfr_format::RoundOnce(3, [&](mpfr_ptr out) {
            Number pi(mpfr_get_prec(out));
            mpfr_const_pi(pi.get(), MPFR_RNDN);
            mpfr_mul_q(out, pi.get(), reduced.get(), MPFR_RNDN);
        });
    }
    mpz_t k;
    mpz_init(k);
    WholeTurns(k, terms);
    Rational turns;
    mpq_set_z(turns.get(), k);
    mpz_clear(k);
    const Rational halfTurns = terms.halfTurns - turns * Whole(2);
    // Radians with no arc tangent and no π left: the rational a itself.
    if (!degrees && terms.arguments.empty() && halfTurns.IsZero()) return exact::Rounded(terms.radians);
    return RoundedOnce(terms, halfTurns, degrees);
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
