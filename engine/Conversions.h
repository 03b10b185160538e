// The two conversions of a number panel.
#pragma once

#include <array>
#include <string_view>

#include "Engine.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// ">>": modulus and argument to real and imaginary part.
void ExponentialToAlgebraic(NumberPanel& panel, const FormatSettings& settings);

// "<<": real and imaginary part to modulus and argument.
void AlgebraicToExponential(NumberPanel& panel, const FormatSettings& settings);

// One conversion: the fields it reads and then writes, in that order. The
// number panel says which of its buttons runs which (ui/calculator/Unit2).
struct Conversion {
    std::string_view name;    // "ToAlgebraic", "ToExponential"
    std::string_view symbol;  // as the record writes it, the caption of its button: ">>" or "<<"
    void (*action)(NumberPanel& panel, const FormatSettings& settings);
    std::array<Field, 2> reads, writes;
};

extern const std::array<Conversion, 2> kConversions;

// The row named `name`; null where there is none.
const Conversion* ConversionNamed(std::string_view name);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
