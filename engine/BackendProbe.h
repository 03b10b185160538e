// One back end of the engine, as a program that links both sees it: each
// operation on the 80 bits, with the fault it raised. BackendProbe.cpp is
// compiled once for each back end (where the x87 computes), so the tests and
// the benchmark can set the x87 and the portable arithmetic side by side.
#pragma once

#include <array>
#include <string>

#include "Float80.h"

namespace phasorix::probe {

using float80::Bits;

enum class Fault { None, ZeroDivide, InvalidOp, Overflow, ConvertError };

// A result, or the fault that ended the operation instead.
struct Outcome {
    Bits value;
    Fault fault = Fault::None;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The four texts of a number panel: modulus, argument, real and imaginary part.
using PanelTexts = std::array<std::string, 4>;

struct Probe {
    const char* name;
    Outcome (*add)(Bits a, Bits b);
    Outcome (*sub)(Bits a, Bits b);
    Outcome (*mul)(Bits a, Bits b);
    Outcome (*div)(Bits a, Bits b);
    Outcome (*sqrt)(Bits x);
    Outcome (*sin)(Bits x);
    Outcome (*cos)(Bits x);
    Outcome (*atan2)(Bits y, Bits x);
    // With "." as decimal separator and "," as thousands separator.
    std::string (*format)(Bits value, int precision, int digits);
    // With "." as decimal separator; the fault is ConvertError for a rejected text.
    Outcome (*parse)(const std::string& text);
    // The actions, at Precision 12 and Digits 12 with Degrees on: ">>" and
    // "<<" rewrite the panel, the parallel sum writes the answer's real and
    // imaginary part. Each returns the fault that ended it, or None.
    Fault (*toAlgebraic)(PanelTexts& panel);
    Fault (*toExponential)(PanelTexts& panel);
    Fault (*parallelSum)(const PanelTexts& number1, const PanelTexts& number2, PanelTexts& answer);
};

const Probe& X87Backend();
const Probe& PortableBackend();

}  // namespace phasorix::probe
