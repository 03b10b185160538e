#include "Exact.h"

#include <cstdint>
#include <utility>

#include "Failures.h"
#include "MpfrFormat.h"

namespace phasorix::exact {

namespace {

using float80::Bits;
namespace mpfr_format = phasorix::mpfr_format;

// A whole number from 64 bits, whatever the width of long.
void SetWhole(mpz_ptr out, std::uint64_t value)
{
    mpz_import(out, 1, 1, sizeof value, 0, 0, &value);
}

// A value rounded to 64 bits in the widest range, with its ternary value:
// brought into the format's range and onto its denormal grid by that
// direction, so in one rounding with the first.
Rounding Finish(mpfr_ptr value, int ternary)
{
    const mpfr_format::FormatRange range;
    ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
    ternary = mpfr_subnormalize(value, ternary, MPFR_RNDN);
    Rounding rounding{mpfr_format::FromMpfr(value)};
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
    // Rounded to 64 bits first in the widest range, where no quotient of the
    // format's values underflows or overflows, then into the format's range.
    const mpfr_format::WideRange wide;
    mpfr_format::Number value(float80::kSignificandBits);
    const int ternary = mpfr_set_q(value.get(), x.get(), MPFR_RNDN);
    return Finish(value.get(), ternary);
}

Bits Rounded(const Rational& x)
{
    return Checked(RoundedInRange(x));
}

ComplexBits Rounded(const Complex& z)
{
    return {Rounded(z.real), Rounded(z.imaginary)};
}

// The result of mpfr_format::RoundOnce, where past the range is the overflow.
Bits CheckedRounding(Bits bits)
{
    if (float80::IsInfinite(bits)) throw EOverflow();
    return bits;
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
    // Otherwise the root is irrational, never a 64-bit number nor a tie, and
    // the precision raised until the rounding is certain ends. The square
    // rounded to the working precision p is within 2^-p of it relatively,
    // the root halves that and adds 2^-p of its own: under 2^(2 - p).
    const mpfr_format::WideRange wide;
    return CheckedRounding(mpfr_format::RoundOnce(3, [&](mpfr_ptr root) {
        mpfr_format::Number rounded(mpfr_get_prec(root));
        mpfr_set_q(rounded.get(), square.get(), MPFR_RNDN);
        mpfr_sqrt(root, rounded.get(), MPFR_RNDN);
    }));
}

Bits Argument(const Complex& z)
{
    if (z.imaginary.IsZero()) {
        if (z.real.Sign() >= 0) return float80::Zero(false);
        return float80::kPi;
    }
    // atan2 of two nonzero rationals (or of a nonzero one and 0, +-pi/2) is
    // transcendental, never a 64-bit number nor a tie. Each part rounded to
    // the working precision p moves the angle by at most 2^-p sin 2theta <=
    // 2^(1-p) |theta|, atan2 adds 2^-p of it: under 2^(2 - p) relatively.
    const mpfr_format::WideRange wide;
    return CheckedRounding(mpfr_format::RoundOnce(3, [&](mpfr_ptr angle) {
        const mpfr_prec_t precision = mpfr_get_prec(angle);
        mpfr_format::Number x(precision), y(precision);
        mpfr_set_q(x.get(), z.real.get(), MPFR_RNDN);
        mpfr_set_q(y.get(), z.imaginary.get(), MPFR_RNDN);
        mpfr_atan2(angle, y.get(), x.get(), MPFR_RNDN);
    }));
}

}  // namespace phasorix::exact
