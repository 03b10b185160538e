// A system of n linear equations in n complex unknowns (n from 2 to 8), as
// the mesh-current and node-potential methods give it, solved exactly and
// rounded once: the coefficients are exact complex values (the cells' 80-bit
// numbers combined exactly), each row is scaled to Gaussian integers, and
// fraction-free (Bareiss) elimination with row exchanges keeps every step an
// exact integer until one division at the end. Each part of each unknown is
// then the exact solution rounded once to the format (to nearest, ties to
// even, denormals in the same rounding, an exact zero +0), on every processor
// and with either back end. The windows see only bits and texts here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Engine.h"
#include "Exact.h"
#include "Float80.h"

namespace phasorix {

inline constexpr std::size_t kMinSystemOrder = 2;
inline constexpr std::size_t kMaxSystemOrder = 8;
// The determinants are shown, as courses teach Cramer's rule, up to this order.
inline constexpr std::size_t kMaxCramerOrder = 3;

// A x = b: A row by row (order x order values), b one value per equation.
struct LinearSystem {
    std::size_t order = 0;
    std::vector<exact::Complex> coefficients;
    std::vector<exact::Complex> rightHandSides;
};

// One exact complex value as the solver shows it: each part rounded once,
// with where it lies against the format, and the exponential form as "<<"
// converts the rounded parts.
struct SolvedValue {
    float80::Bits real, imaginary;
    exact::Range realRange = exact::Range::Inside, imaginaryRange = exact::Range::Inside;
    // Where both parts are in range and "<<" does not overflow (parts beyond
    // about 1e2466 overflow in the modulus's squares): the modulus and the
    // argument, in degrees or radians as the settings say.
    bool exponentialInRange = false;
    float80::Bits modulus, argument;
    // The parts' texts as FormatNumber writes them with the settings'
    // Precision, Digits and separators: empty for a part past the range (and
    // the exponential form's where it is not in range). A part too small to
    // show is written as the zero it rounds to; its range says so.
    std::string realText, imaginaryText, modulusText, argumentText;

    bool InRange() const { return realRange != exact::Range::TooLarge && imaginaryRange != exact::Range::TooLarge; }
    // Not zero, yet a part of it rounds to zero: never to be shown as "0".
    bool TooSmall() const { return realRange == exact::Range::TooSmall || imaginaryRange == exact::Range::TooSmall; }
};

// One equation with the rounded solution put back: its left side (the sum of
// its coefficients times the rounded unknowns, exact, rounded once) and its
// right side.
struct EquationCheck {
    SolvedValue left, right;
};

struct SystemSolution {
    // False where the determinant is exactly 0: no single solution, and
    // nothing else is filled in.
    bool single = false;
    std::vector<SolvedValue> unknowns;
    // For an order up to kMaxCramerOrder: the determinant and those with each
    // column replaced by the right-hand sides, each exact and rounded once,
    // past the range or too small to show as they fall (the solve goes on).
    std::optional<SolvedValue> determinant;
    std::vector<SolvedValue> cramerDeterminants;
    std::vector<EquationCheck> check;
};

inline namespace PHASORIX_BACKEND {

// Solves the system. An order outside 2..8, or tables of the wrong size, is
// std::invalid_argument (the caller's mistake). An unknown past the format's
// range is EOverflow; a determinant of exactly 0 is no fault but a solution
// that says so. Reads Digits, Precision, Degrees and the separators from
// `settings` for the texts and the arguments.
SystemSolution Solve(const LinearSystem& system, const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
