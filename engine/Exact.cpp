#include "Exact.h"

#include <cstdint>
#include <utility>

// Declares the intmax_t functions (mpfr_get_uj): a 64-bit significand then
// comes out whole, even where long has 32 bits.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "Failures.h"

namespace phasorix::exact {

namespace {

using float80::Bits;
using float80::kBias;
using float80::kDenormalScale;
using float80::kExponentMask;
using float80::kIndefinite;
using float80::kIntegerBit;
using float80::kSignBit;
using float80::kSignificandBits;

// MPFR writes a value as m 2^e with 1/2 <= m < 1. The format's values run from
// the smallest denormal 2^-16445 = 1/2 2^-16444 to just under 2^16384; with this
// range and precision 64, mpfr_subnormalize rounds tiny results once more onto
// the denormal grid without rounding twice.
constexpr mpfr_exp_t kEmin = 1 - kDenormalScale;
constexpr mpfr_exp_t kEmax = float80::kMaxExponent + 1;
constexpr mpfr_prec_t kPrecision = kSignificandBits;

// Sets MPFR's exponent range and puts back the caller's range and flags when
// the scope ends, so no MPFR state outside the engine's call changes.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax)
        : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save())
    {
        Set(emin, emax);
    }
    ~ExponentRange()
    {
        Set(emin_, emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

    // The format's range, for the last rounding.
    static void SetFormat() { Set(kEmin, kEmax); }
    // The widest MPFR has, for exact or extra-precise steps before it.
    static void SetWidest() { Set(mpfr_get_emin_min(), mpfr_get_emax_max()); }

private:
    static void Set(mpfr_exp_t emin, mpfr_exp_t emax)
    {
        // Widen first, so neither call sees an empty range.
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }

    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_flags_t flags_;
};

// Exact for a value already rounded to the format (precision 64, subnormalized,
// within the format's range).
Bits FromMpfr(mpfr_srcptr value)
{
    if (mpfr_nan_p(value)) return kIndefinite;
    const std::uint16_t sign = mpfr_signbit(value) ? kSignBit : 0;
    if (mpfr_inf_p(value)) return {static_cast<std::uint16_t>(sign | kExponentMask), kIntegerBit};
    if (mpfr_zero_p(value)) return {sign, 0};

    // |value| lies in [2^(e-1), 2^e): a normal number has exponent field e - 1 + bias.
    // The range keeps e <= 16384, so the field stays below 32767.
    const mpfr_exp_t e = mpfr_get_exp(value);
    const long field = static_cast<long>(e) - 1 + kBias;
    // The significand as a whole number: leading bit at 63 for a normal number,
    // the count of 2^-16445 for a denormal. A power-of-two scaling, so exact.
    MPFR_DECL_INIT(whole, kPrecision);
    mpfr_mul_2si(whole, value, field >= 1 ? kSignificandBits - static_cast<long>(e) : kDenormalScale, MPFR_RNDN);
    mpfr_abs(whole, whole, MPFR_RNDN);
    const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(whole, MPFR_RNDN));
    return {static_cast<std::uint16_t>(sign | (field >= 1 ? field : 0)), significand};
}

// An MPFR value of a given precision, cleared on every path out.
class Real {
public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Real() { mpfr_clear(value_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    operator mpfr_ptr() { return value_; }

private:
    mpfr_t value_;
};

// A whole number from 64 bits, whatever the width of long.
void SetWhole(mpz_ptr out, std::uint64_t value)
{
    mpz_import(out, 1, 1, sizeof value, 0, 0, &value);
}

// A value computed exactly or with certain rounding in the widest range, at
// precision 64, with its ternary value: brought into the format's range and
// onto its denormal grid in one rounding.
Rounding Finish(mpfr_ptr value, int ternary)
{
    ExponentRange::SetFormat();
    mpfr_clear_flags();
    ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
    ternary = mpfr_subnormalize(value, ternary, MPFR_RNDN);
    Rounding rounding{FromMpfr(value)};
    if (mpfr_inf_p(value)) {
        rounding.range = Range::TooLarge;
    } else if (mpfr_zero_p(value) && ternary != 0) {
        rounding.range = Range::TooSmall;
    }
    return rounding;
}

Bits Checked(const Rounding& rounding)
{
    if (rounding.range == Range::TooLarge) throw EOverflow();
    return rounding.bits;
}

// A zero divisor, by the calculator's rules for Div.
[[noreturn]] void ThrowDivisionByZero(bool dividendIsZero)
{
    if (dividendIsZero) throw EInvalidOp();
    throw EZeroDivide();
}

// Ziv's strategy: `approximate` computes the value at a working precision
// with an error below 2^(E - (precision - slack)), E the exponent of what it
// computed; the precision grows until the rounding to the format's 64 bits is
// certain. The value must not be a 64-bit number or halfway between two, which
// the callers guarantee (it is irrational there), or the loop would not end.
template <class Approximate>
Rounding ZivRounded(Approximate approximate, mpfr_prec_t slack)
{
    const ExponentRange caller(mpfr_get_emin(), mpfr_get_emax());
    for (mpfr_prec_t precision = 2 * kPrecision;; precision *= 2) {
        ExponentRange::SetWidest();
        Real approximation(precision);
        approximate(static_cast<mpfr_ptr>(approximation), precision);
        // Rounded to nearest, with one bit more than the target, so the
        // direction it rounded in is certain too.
        if (mpfr_can_round(approximation, precision - slack, MPFR_RNDN, MPFR_RNDZ, kPrecision + 1)) {
            Real result(kPrecision);
            const int ternary = mpfr_set(result, approximation, MPFR_RNDN);
            return Finish(result, ternary);
        }
    }
}

}  // namespace

Rational::Rational()
{
    mpq_init(value_);
}

Rational::Rational(float80::Bits x)
{
    if (float80::IsNaN(x) || float80::IsInfinite(x)) throw EInvalidOp();
    mpq_init(value_);
    SetWhole(mpq_numref(value_), x.significand);
    const int exponent = float80::UnitExponent(x);
    if (exponent >= 0) {
        mpz_mul_2exp(mpq_numref(value_), mpq_numref(value_), static_cast<mp_bitcnt_t>(exponent));
    } else {
        mpq_div_2exp(value_, value_, static_cast<mp_bitcnt_t>(-exponent));
    }
    if (float80::SignOf(x)) mpq_neg(value_, value_);
}

Rational Rational::Fraction(long numerator, unsigned long denominator)
{
    if (denominator == 0) ThrowDivisionByZero(numerator == 0);
    Rational x;
    mpq_set_si(x.value_, numerator, denominator);
    mpq_canonicalize(x.value_);
    return x;
}

Rational Rational::Parse(const std::string& text)
{
    Rational x;
    if (text.empty() || mpq_set_str(x.value_, text.c_str(), 0) != 0) throw EInvalidOp();
    if (mpz_sgn(mpq_denref(x.value_)) == 0) ThrowDivisionByZero(mpz_sgn(mpq_numref(x.value_)) == 0);
    mpq_canonicalize(x.value_);
    return x;
}

Rational::Rational(const Rational& other)
{
    mpq_init(value_);
    mpq_set(value_, other.value_);
}

Rational::Rational(Rational&& other) noexcept
{
    mpq_init(value_);
    mpq_swap(value_, other.value_);
}

Rational& Rational::operator=(const Rational& other)
{
    mpq_set(value_, other.value_);
    return *this;
}

Rational& Rational::operator=(Rational&& other) noexcept
{
    mpq_swap(value_, other.value_);
    return *this;
}

Rational::~Rational()
{
    mpq_clear(value_);
}

std::string Rational::ToString() const
{
    std::string text(mpz_sizeinbase(mpq_numref(value_), 10) + mpz_sizeinbase(mpq_denref(value_), 10) + 3, '\0');
    mpq_get_str(text.data(), 10, value_);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

Rational Rational::operator-() const
{
    Rational x;
    mpq_neg(x.value_, value_);
    return x;
}

Rational& Rational::operator+=(const Rational& b)
{
    mpq_add(value_, value_, b.value_);
    return *this;
}

Rational& Rational::operator-=(const Rational& b)
{
    mpq_sub(value_, value_, b.value_);
    return *this;
}

Rational& Rational::operator*=(const Rational& b)
{
    mpq_mul(value_, value_, b.value_);
    return *this;
}

Rational& Rational::operator/=(const Rational& b)
{
    if (b.IsZero()) ThrowDivisionByZero(IsZero());
    mpq_div(value_, value_, b.value_);
    return *this;
}

Complex Complex::FromBits(float80::Bits realPart, float80::Bits imaginaryPart)
{
    return {Rational(realPart), Rational(imaginaryPart)};
}

Complex operator+(const Complex& a, const Complex& b)
{
    return {a.real + b.real, a.imaginary + b.imaginary};
}

Complex operator-(const Complex& a, const Complex& b)
{
    return {a.real - b.real, a.imaginary - b.imaginary};
}

Complex operator*(const Complex& a, const Complex& b)
{
    return {a.real * b.real - a.imaginary * b.imaginary, a.real * b.imaginary + a.imaginary * b.real};
}

Complex operator/(const Complex& a, const Complex& b)
{
    if (b.IsZero()) ThrowDivisionByZero(a.IsZero());
    // a b* / |b|^2: the divisor's squared modulus is a nonzero rational.
    const Rational norm = b.real * b.real + b.imaginary * b.imaginary;
    return {(a.real * b.real + a.imaginary * b.imaginary) / norm,
            (a.imaginary * b.real - a.real * b.imaginary) / norm};
}

Rounding RoundedInRange(const Rational& x)
{
    // An exact zero is +0, whatever signs the steps before it had.
    if (x.IsZero()) return {float80::Zero(false)};
    const ExponentRange caller(mpfr_get_emin(), mpfr_get_emax());
    // Rounded to 64 bits first in the widest range, where no quotient of the
    // format's values underflows or overflows, then into the format's range:
    // mpfr_check_range and mpfr_subnormalize use the first rounding's
    // direction, so the two steps are one rounding.
    ExponentRange::SetWidest();
    Real value(kPrecision);
    const int ternary = mpfr_set_q(value, x.get(), MPFR_RNDN);
    return Finish(value, ternary);
}

Bits Rounded(const Rational& x)
{
    return Checked(RoundedInRange(x));
}

ComplexBits Rounded(const Complex& z)
{
    return {Rounded(z.real), Rounded(z.imaginary)};
}

Bits Modulus(const Complex& z)
{
    Rational square = z.real * z.real + z.imaginary * z.imaginary;
    // A rational square root is exact: a numerator and a denominator that
    // are both squares. Rounded once as any rational, ties included.
    if (mpz_perfect_square_p(mpq_numref(square.get())) && mpz_perfect_square_p(mpq_denref(square.get()))) {
        mpz_sqrt(mpq_numref(square.get()), mpq_numref(square.get()));
        mpz_sqrt(mpq_denref(square.get()), mpq_denref(square.get()));
        return Rounded(square);
    }
    // Otherwise the root is irrational, never a 64-bit number nor a tie.
    // The square rounded to the working precision is within half an ulp; the
    // root halves that and adds half an ulp of its own: under 2^(E - p + 1).
    return Checked(ZivRounded(
        [&](mpfr_ptr root, mpfr_prec_t precision) {
            Real rounded(precision);
            mpfr_set_q(rounded, square.get(), MPFR_RNDN);
            mpfr_sqrt(root, rounded, MPFR_RNDN);
        },
        2));
}

Bits Argument(const Complex& z)
{
    const int realSign = z.real.Sign();
    if (z.imaginary.IsZero()) {
        if (realSign >= 0) return float80::Zero(false);
        return float80::kPi;
    }
    // atan2 of two nonzero rationals (or of a nonzero one and 0, +-pi/2) is
    // transcendental, never a 64-bit number nor a tie. Each part rounded to
    // the working precision moves the angle by at most 2^-p sin 2theta <=
    // 2^(1-p) |theta|, atan2 adds half an ulp: under 2^(E - p + 2).
    return Checked(ZivRounded(
        [&](mpfr_ptr angle, mpfr_prec_t precision) {
            Real x(precision), y(precision);
            mpfr_set_q(x, z.real.get(), MPFR_RNDN);
            mpfr_set_q(y, z.imaginary.get(), MPFR_RNDN);
            mpfr_atan2(angle, y, x, MPFR_RNDN);
        },
        3));
}

}  // namespace phasorix::exact
