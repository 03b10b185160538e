#include "Solver.h"

#include <gmp.h>

#include <stdexcept>
#include <utility>

#include "Extended.h"
#include "Failures.h"
#include "NumberText.h"
#include "Panel.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

using exact::Complex;
using exact::Range;
using exact::Rational;

// A whole number, owning its GMP value.
class Integer {
public:
    Integer() { mpz_init(value_); }
    Integer(const Integer& other) { mpz_init_set(value_, other.value_); }
    Integer(Integer&& other) noexcept
    {
        mpz_init(value_);
        mpz_swap(value_, other.value_);
    }
    Integer& operator=(const Integer& other)
    {
        mpz_set(value_, other.value_);
        return *this;
    }
    Integer& operator=(Integer&& other) noexcept
    {
        mpz_swap(value_, other.value_);
        return *this;
    }
    ~Integer() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_;
};

// a + bi with whole a and b.
struct Gaussian {
    Integer real, imaginary;

    bool IsZero() const { return mpz_sgn(real.get()) == 0 && mpz_sgn(imaginary.get()) == 0; }
};

// out = x y - u v, every term a Gaussian integer; out may be any of them.
void MulSub(Gaussian& out, const Gaussian& x, const Gaussian& y, const Gaussian& u, const Gaussian& v)
{
    Integer re, im, t;
    mpz_mul(re.get(), x.real.get(), y.real.get());
    mpz_submul(re.get(), x.imaginary.get(), y.imaginary.get());
    mpz_mul(t.get(), u.real.get(), v.real.get());
    mpz_sub(re.get(), re.get(), t.get());
    mpz_addmul(re.get(), u.imaginary.get(), v.imaginary.get());

    mpz_mul(im.get(), x.real.get(), y.imaginary.get());
    mpz_addmul(im.get(), x.imaginary.get(), y.real.get());
    mpz_submul(im.get(), u.real.get(), v.imaginary.get());
    mpz_submul(im.get(), u.imaginary.get(), v.real.get());
    out.real = std::move(re);
    out.imaginary = std::move(im);
}

Gaussian One()
{
    Gaussian one;
    mpz_set_ui(one.real.get(), 1);
    return one;
}

// sum += x y.
void AddProduct(Gaussian& sum, const Gaussian& x, const Gaussian& y)
{
    mpz_addmul(sum.real.get(), x.real.get(), y.real.get());
    mpz_submul(sum.real.get(), x.imaginary.get(), y.imaginary.get());
    mpz_addmul(sum.imaginary.get(), x.real.get(), y.imaginary.get());
    mpz_addmul(sum.imaginary.get(), x.imaginary.get(), y.real.get());
}

// x / d where d divides x exactly in the Gaussian integers (Bareiss's
// divisions always do): x conj(d) / |d|^2, each part an exact division.
void DivideExactly(Gaussian& x, const Gaussian& d)
{
    if (mpz_sgn(d.imaginary.get()) == 0) {
        mpz_divexact(x.real.get(), x.real.get(), d.real.get());
        mpz_divexact(x.imaginary.get(), x.imaginary.get(), d.real.get());
        return;
    }
    Integer norm, re, im;
    mpz_mul(norm.get(), d.real.get(), d.real.get());
    mpz_addmul(norm.get(), d.imaginary.get(), d.imaginary.get());
    mpz_mul(re.get(), x.real.get(), d.real.get());
    mpz_addmul(re.get(), x.imaginary.get(), d.imaginary.get());
    mpz_mul(im.get(), x.imaginary.get(), d.real.get());
    mpz_submul(im.get(), x.real.get(), d.imaginary.get());
    mpz_divexact(x.real.get(), re.get(), norm.get());
    mpz_divexact(x.imaginary.get(), im.get(), norm.get());
}

// x / d as an exact complex, d not zero: the one division of the solve.
Complex Quotient(const Gaussian& x, const Gaussian& d)
{
    Integer norm;
    mpz_mul(norm.get(), d.real.get(), d.real.get());
    mpz_addmul(norm.get(), d.imaginary.get(), d.imaginary.get());
    Complex q;
    mpz_ptr re = mpq_numref(q.real.get());
    mpz_ptr im = mpq_numref(q.imaginary.get());
    mpz_mul(re, x.real.get(), d.real.get());
    mpz_addmul(re, x.imaginary.get(), d.imaginary.get());
    mpz_mul(im, x.imaginary.get(), d.real.get());
    mpz_submul(im, x.real.get(), d.imaginary.get());
    mpz_set(mpq_denref(q.real.get()), norm.get());
    mpz_set(mpq_denref(q.imaginary.get()), norm.get());
    mpq_canonicalize(q.real.get());
    mpq_canonicalize(q.imaginary.get());
    return q;
}

// One row of the system scaled to Gaussian integers: multiplied by the least
// common multiple of its denominators (a power of two where the cells are
// plain 80-bit values) and divided by the greatest common divisor of what
// results, so the integers are no longer than they must be. `scale` is the
// positive rational the row was multiplied by.
std::vector<Gaussian> ScaledRow(const Complex* values, std::size_t count, Rational& scale)
{
    Integer multiple, divisor;
    mpz_set_ui(multiple.get(), 1);
    for (std::size_t j = 0; j < count; ++j) {
        mpz_lcm(multiple.get(), multiple.get(), mpq_denref(values[j].real.get()));
        mpz_lcm(multiple.get(), multiple.get(), mpq_denref(values[j].imaginary.get()));
    }
    std::vector<Gaussian> row(count);
    for (std::size_t j = 0; j < count; ++j) {
        const auto whole = [&](mpz_ptr out, mpq_srcptr part) {
            mpz_divexact(out, multiple.get(), mpq_denref(part));
            mpz_mul(out, out, mpq_numref(part));
            mpz_gcd(divisor.get(), divisor.get(), out);
        };
        whole(row[j].real.get(), values[j].real.get());
        whole(row[j].imaginary.get(), values[j].imaginary.get());
    }
    // A row of zeros keeps its zeros (and makes the determinant 0).
    if (mpz_sgn(divisor.get()) != 0) {
        for (Gaussian& value : row) {
            mpz_divexact(value.real.get(), value.real.get(), divisor.get());
            mpz_divexact(value.imaginary.get(), value.imaginary.get(), divisor.get());
        }
    } else {
        mpz_set_ui(divisor.get(), 1);
    }
    mpz_set(mpq_numref(scale.get()), multiple.get());
    mpz_set(mpq_denref(scale.get()), divisor.get());
    mpq_canonicalize(scale.get());
    return row;
}

// A part's text, or none past the range.
std::string PartText(const float80::Bits& bits, Range range, const FormatSettings& settings, const Separators& separators)
{
    if (range == Range::TooLarge) return {};
    return FormatNumber(Extended::FromBits(bits), settings.Precision(), settings.Digits(), separators);
}

// An exact value as the solver shows it: each part rounded once; its
// exponential form as "<<" computes it from the rounded parts.
SolvedValue Shown(const Complex& z, const FormatSettings& settings, const Separators& separators)
{
    SolvedValue shown;
    const exact::Rounding real = exact::RoundedInRange(z.real);
    const exact::Rounding imaginary = exact::RoundedInRange(z.imaginary);
    shown.real = real.bits;
    shown.imaginary = imaginary.bits;
    shown.realRange = real.range;
    shown.imaginaryRange = imaginary.range;
    shown.realText = PartText(real.bits, real.range, settings, separators);
    shown.imaginaryText = PartText(imaginary.bits, imaginary.range, settings, separators);
    if (!shown.InRange()) return shown;
    const Extended re = Extended::FromBits(real.bits);
    const Extended im = Extended::FromBits(imaginary.bits);
    try {
        const Extended modulus = Modulus(re, im);
        const Extended argument = RadToUnits(Atan2(im, re), settings);
        shown.modulus = modulus.ToBits();
        shown.argument = argument.ToBits();
        shown.exponentialInRange = true;
    } catch (const EOverflow&) {
        return shown;
    }
    shown.modulusText = PartText(shown.modulus, Range::Inside, settings, separators);
    shown.argumentText = PartText(shown.argument, Range::Inside, settings, separators);
    return shown;
}

}  // namespace

SystemSolution Solve(const LinearSystem& system, const FormatSettings& settings)
{
    const std::size_t n = system.order;
    if (n < kMinSystemOrder || n > kMaxSystemOrder || system.coefficients.size() != n * n ||
        system.rightHandSides.size() != n)
        throw std::invalid_argument("a system of 2 to 8 equations, each with a coefficient per unknown");

    // The augmented matrix [A | b], each row scaled to Gaussian integers.
    std::vector<std::vector<Gaussian>> m(n);
    Rational scales(Rational::Fraction(1, 1));  // the product of the rows' scales
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<Complex> row(system.coefficients.begin() + static_cast<std::ptrdiff_t>(i * n),
                                 system.coefficients.begin() + static_cast<std::ptrdiff_t>((i + 1) * n));
        row.push_back(system.rightHandSides[i]);
        Rational scale;
        m[i] = ScaledRow(row.data(), row.size(), scale);
        scales *= scale;
    }

    // Bareiss: after step k every entry below and right of the pivot is a
    // minor of order k + 2 of the matrix, so the division by the previous
    // pivot is exact and the integers grow only as the determinants do. A
    // zero pivot is exchanged for a row below with a nonzero entry there;
    // none means the determinant is exactly 0.
    bool negated = false;
    Gaussian previous = One();
    for (std::size_t k = 0; k < n; ++k) {
        if (m[k][k].IsZero()) {
            std::size_t pivot = k + 1;
            while (pivot < n && m[pivot][k].IsZero()) ++pivot;
            if (pivot == n) return {};
            std::swap(m[k], m[pivot]);
            negated = !negated;
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            for (std::size_t j = k + 1; j <= n; ++j) {
                MulSub(m[i][j], m[k][k], m[i][j], m[i][k], m[k][j]);
                DivideExactly(m[i][j], previous);
            }
        }
        previous = m[k][k];
    }
    // The last pivot is the scaled matrix's determinant (up to the exchanges'
    // sign); back substitution gives each unknown times it, Cramer's
    // numerators, as Gaussian integers, with exact divisions by the pivots.
    const Gaussian& last = m[n - 1][n - 1];
    std::vector<Gaussian> numerators(n);
    for (std::size_t i = n; i-- > 0;) {
        Gaussian sum;  // the sum of m[i][j] y_j over j > i
        for (std::size_t j = i + 1; j < n; ++j) AddProduct(sum, m[i][j], numerators[j]);
        MulSub(numerators[i], last, m[i][n], sum, One());
        DivideExactly(numerators[i], m[i][i]);
    }

    SystemSolution solution;
    solution.single = true;
    const Separators separators = settings.LocaleSeparators();
    std::vector<Complex> exactUnknowns;
    exactUnknowns.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        exactUnknowns.push_back(Quotient(numerators[i], last));
        // An unknown past the range ends the solve as the calculator's overflow.
        exact::Rounded(exactUnknowns.back());
    }
    for (const Complex& x : exactUnknowns) solution.unknowns.push_back(Shown(x, settings, separators));

    if (n <= kMaxCramerOrder) {
        // The scaled determinant divided by the rows' scales; Cramer's
        // numerators Δk = Δ xk.
        Complex determinant = Quotient(last, One());
        determinant.real /= scales;
        determinant.imaginary /= scales;
        if (negated) determinant = -determinant;
        solution.determinant = Shown(determinant, settings, separators);
        for (const Complex& x : exactUnknowns)
            solution.cramerDeterminants.push_back(Shown(determinant * x, settings, separators));
    }

    // Each equation with the rounded unknowns put back.
    std::vector<Complex> rounded;
    rounded.reserve(n);
    for (const SolvedValue& x : solution.unknowns) rounded.push_back(Complex::FromBits(x.real, x.imaginary));
    for (std::size_t i = 0; i < n; ++i) {
        Complex left;
        for (std::size_t j = 0; j < n; ++j) left = left + system.coefficients[i * n + j] * rounded[j];
        solution.check.push_back({Shown(left, settings, separators), Shown(system.rightHandSides[i], settings, separators)});
    }
    return solution;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
