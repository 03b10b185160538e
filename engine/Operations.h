// The five operations on number 1 and number 2, writing the answer panel,
// and their table: what each one is, in one row, for every part of the
// program that runs, watches or draws an operation. Each writes only the two
// fields of its own form; every text is parsed at the moment its step comes,
// so a failure can leave the answer's first field new and its second old.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "Engine.h"

namespace phasorix {

// The number of operations, and so of operation buttons a panel has. Said
// here once: a table below with one row more does not compile.
inline constexpr std::size_t kOperationCount = 5;

// The panels of an operation: it reads number 1 and number 2 and writes the answer.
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

// One operation, all the program knows of it outside its arithmetic.
struct Operation {
    std::string_view name;    // "Product": how tests and the program's records name it
    std::string_view symbol;  // between the operands' names: "Число 1 × Число 2"
    OperationAction action;
    // Every field it reads and writes, in the order it does so; a failure
    // stops it at a step, and the fields written before that step keep
    // their new texts.
    std::array<FieldStep, 6> steps;
    Construction construction;
    // +1 where number 2 (or its argument) is added, -1 where it is
    // subtracted: the difference's parallelogram negates it, the ratio's
    // arcs subtract.
    int sign;
    // The main window's panel instance and button that run it, by the
    // controls' names.
    std::string_view frame, button;

    // Whether it reads and writes the exponential form (modulus and argument)
    // rather than the algebraic.
    bool Exponential() const { return steps[0].field == Field::Abs || steps[0].field == Field::Pwr; }
};

extern const std::array<Operation, kOperationCount> kOperations;

// The row of the operation run by button `button` of panel instance
// `frame`; null where that button runs none.
const Operation* OperationOfButton(std::string_view frame, std::string_view button);

// The row named `name`; null where there is none.
const Operation* OperationNamed(std::string_view name);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
