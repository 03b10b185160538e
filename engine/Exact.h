// Exact complex arithmetic on the calculator's values, for the tools that
// combine many of them (the system of equations, the elements, the power):
// rationals held by GMP, made exactly from 80-bit values (every finite one is
// an integer times a power of two), combined with no rounding at all, and
// rounded once to the format at the end. So a tool's answer is the exact
// answer of its 80-bit inputs rounded once, the same on every processor and
// with either back end. No back end is involved.
#pragma once

#include <gmp.h>

#include <string>
#include <utility>

#include "Float80.h"

namespace phasorix::exact {

// An exact rational number, owning its GMP value.
class Rational {
public:
    Rational();  // 0
    // Exactly the value of x; a zero of either sign is 0. NaNs, infinities and
    // the encodings the x87 refuses are no number: EInvalidOp.
    explicit Rational(float80::Bits x);
    // numerator / denominator in lowest terms; a zero denominator is EZeroDivide
    // (EInvalidOp for 0/0), as Div's.
    static Rational Fraction(long numerator, unsigned long denominator);
    // A fraction "n/d" or a whole "n", in decimal or with a "0x" prefix in
    // hexadecimal; the tests' references are written so. A text that is not
    // one is EInvalidOp.
    static Rational Parse(const std::string& text);

    Rational(const Rational& other);
    Rational(Rational&& other) noexcept;
    Rational& operator=(const Rational& other);
    Rational& operator=(Rational&& other) noexcept;
    ~Rational();

    int Sign() const { return mpq_sgn(value_); }
    bool IsZero() const { return Sign() == 0; }
    // "n/d" (or "n") in decimal, for messages.
    std::string ToString() const;

    mpq_srcptr get() const { return value_; }
    mpq_ptr get() { return value_; }

    Rational operator-() const;
    Rational& operator+=(const Rational& b);
    Rational& operator-=(const Rational& b);
    Rational& operator*=(const Rational& b);
    // Division by 0 is EZeroDivide, 0 / 0 EInvalidOp, as the calculator's Div.
    Rational& operator/=(const Rational& b);
    friend Rational operator+(Rational a, const Rational& b) { return a += b; }
    friend Rational operator-(Rational a, const Rational& b) { return a -= b; }
    friend Rational operator*(Rational a, const Rational& b) { return a *= b; }
    friend Rational operator/(Rational a, const Rational& b) { return a /= b; }
    friend bool operator==(const Rational& a, const Rational& b) { return mpq_equal(a.value_, b.value_) != 0; }

private:
    mpq_t value_;
};

// An exact complex number.
struct Complex {
    Rational real, imaginary;

    Complex() = default;
    Complex(Rational realPart, Rational imaginaryPart)
        : real(std::move(realPart)), imaginary(std::move(imaginaryPart))
    {
    }
    // Exactly the two parts (each as Rational's constructor takes it).
    static Complex FromBits(float80::Bits realPart, float80::Bits imaginaryPart);

    bool IsZero() const { return real.IsZero() && imaginary.IsZero(); }
    Complex Conjugate() const { return {real, -imaginary}; }
    Complex operator-() const { return {-real, -imaginary}; }
    friend Complex operator+(const Complex& a, const Complex& b);
    friend Complex operator-(const Complex& a, const Complex& b);
    friend Complex operator*(const Complex& a, const Complex& b);
    // Division by exactly 0 is EZeroDivide, 0 / 0 EInvalidOp, as the calculator's Div.
    friend Complex operator/(const Complex& a, const Complex& b);
    friend bool operator==(const Complex& a, const Complex& b) = default;
};

// Where an exact value lies against the format.
enum class Range {
    Inside,    // a finite value of the format, or an exact zero
    TooLarge,  // rounds past the largest finite value (its bits are the infinity)
    TooSmall,  // not zero, yet rounds to a zero (its bits are that zero, with the value's sign)
};

struct Rounding {
    float80::Bits bits;
    Range range = Range::Inside;
};

// x rounded once to the format: to nearest, ties to even, onto the denormal
// grid below 2^-16382 in the same one rounding; an exact zero is +0, a value
// too small for the smallest denormal a zero of its own sign. Never throws.
//   1/3 -> 3FFD:AAAAAAAAAAAAAAAB   2^63 + 1/2 -> 403E:8000000000000000 (the tie to even)
Rounding RoundedInRange(const Rational& x);

// The same, where a value past the range is the calculator's overflow: EOverflow.
float80::Bits Rounded(const Rational& x);

struct ComplexBits {
    float80::Bits real, imaginary;
    friend bool operator==(const ComplexBits&, const ComplexBits&) = default;
};

// Each part rounded once, as Rounded (EOverflow where either part is past the range).
ComplexBits Rounded(const Complex& z);

// |z| correctly rounded once to the format (EOverflow past its range), and
// arg z in radians in (-pi, pi], correctly rounded once; the argument of
// exactly 0 is +0, of a negative real the extended real nearest to pi.
// MPFR computes each with more precision than the format, raising it until
// the rounding is certain.
float80::Bits Modulus(const Complex& z);
float80::Bits Argument(const Complex& z);

}  // namespace phasorix::exact
