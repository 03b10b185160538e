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

// One conversion: the panel's button that runs it, and the fields it reads
// and then writes, in that order.
struct Conversion {
    std::string_view name;    // "ToAlgebraic", "ToExponential"
    std::string_view symbol;  // the button's caption, ">>" or "<<"
    void (*action)(NumberPanel& panel, const FormatSettings& settings);
    std::array<Field, 2> reads, writes;
    std::string_view button;  // the panel's button, by its control's name
};

extern const std::array<Conversion, 2> kConversions;

// The row of the conversion run by a panel's button `button`; null where it runs none.
const Conversion* ConversionOfButton(std::string_view button);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
