// The operations on number 1 (and number 2), writing the answer panel, and
// their table: the arithmetic's facts about each, one row, for every part of
// the program that runs, watches or draws an operation. Which panel and
// button run one is the window's own business (ui/calculator/Unit1.h): the
// engine knows no buttons. Each writes only the two fields of its own form;
// every text is parsed at the moment its step comes, so a failure can leave
// the answer's first field new and its second old.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "Engine.h"

namespace phasorix {

// The number of operations in the table below: the five of the operation
// panels and the conjugate, which no button runs. A table with one row more
// does not compile; the window's table of buttons has a row for each.
inline constexpr std::size_t kOperationCount = 6;

// The panels of an operation: it reads number 1 (and number 2) and writes the answer.
enum class Operand { Number1, Number2, Answer };

// One step of an operation on the panels: a field read (of number 1 or 2)
// or written (of the answer).
struct FieldStep {
    Operand panel;
    Field field;
};

// What the phasor diagram draws for an operation, from the operands as the
// action read them and the answer it made.
enum class Construction {
    None,
    Parallelogram,  // sum and difference: number 1, number 2 (negated for the difference), completed to the answer
    Arguments,      // product and ratio: the arguments and their sum or difference, as arcs
    Branches,       // parallel sum: the two branches and the answer
};

inline namespace PHASORIX_BACKEND {

// Every operation takes both number panels; one of one operand reads number
// 1 alone and never touches `n2`.
using OperationAction = void (*)(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer,
                                 const FormatSettings& settings);

// Moduli multiplied, then arguments added (in the unit they are shown in).
void Product(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

// Moduli divided, then arguments subtracted.
void Ratio(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

// Sum for sign 1, difference for sign -1: a1 + a2 * k, then b1 + b2 * k.
void SumOrDifference(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, int sign,
                     const FormatSettings& settings);
void Sum(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);
void Difference(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

// Z1 * Z2 / (Z1 + Z2), computed in polar terms after all four parts are parsed.
void ParallelSum(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

// Number 1's complex conjugate, a1 - j b1: both parts parsed, then the real
// part written as it reads and the imaginary part with its sign flipped, a
// zero's too (0 becomes -0, which FormatNumber writes as it writes 0). The
// power tools need it for S = U * I*.
//   Conjugate(30 + j40) -> 30,0000 - j40,0000
void Conjugate(const NumberPanel& n1, const NumberPanel& n2, NumberPanel& answer, const FormatSettings& settings);

// One operation, all its arithmetic outside the function itself.
struct Operation {
    std::string_view name;         // "Product": how tests and the program's records name it
    std::string_view symbol;       // between the operands' names, "Число 1 × Число 2", or after
                                   // the one operand's, "Число 1*"
    std::string_view plainSymbol;  // the same in ASCII, for the record's plain notation: "*", "||", "-"
    int arity;                     // how many operands it reads: 2 (number 1 and 2), or 1 (number 1)
    OperationAction action;
    // Every field it reads and writes, in the order it does so; a failure
    // stops it at a step, and the fields written before that step keep
    // their new texts.
    std::span<const FieldStep> steps;
    Construction construction;
    // +1 where number 2 (or its argument) is added, -1 where it is
    // subtracted: the difference's parallelogram negates it, the ratio's
    // arcs subtract.
    int sign;

    // Whether it reads and writes the exponential form (modulus and argument)
    // rather than the algebraic.
    bool Exponential() const { return steps[0].field == Field::Abs || steps[0].field == Field::Pwr; }
};

extern const std::array<Operation, kOperationCount> kOperations;

// The row named `name`; null where there is none.
const Operation* OperationNamed(std::string_view name);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
