// One back end of the engine, as a program that links both sees it: each
// operation on raw bits, with the fault it raised. BackendProbe.cpp is
// compiled once for each back end, so a test or the benchmark can set the x87
// and the portable arithmetic side by side.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace phasorix::test {

struct Raw {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;
    friend bool operator==(const Raw&, const Raw&) = default;
};

enum class Fault { None, ZeroDivide, InvalidOp, Overflow, ConvertError };

// A result, or the fault that ended the operation instead.
struct Outcome {
    Raw value;
    Fault fault = Fault::None;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The four texts of a number panel: modulus, argument, real and imaginary part.
using PanelTexts = std::array<std::string, 4>;

struct Probe {
    const char* name;
    Outcome (*add)(Raw a, Raw b);
    Outcome (*sub)(Raw a, Raw b);
    Outcome (*mul)(Raw a, Raw b);
    Outcome (*div)(Raw a, Raw b);
    Outcome (*sqrt)(Raw x);
    Outcome (*sin)(Raw x);
    Outcome (*cos)(Raw x);
    Outcome (*atan2)(Raw y, Raw x);
    // With "." as decimal separator and "," as thousands separator.
    std::string (*format)(Raw value, int precision, int digits);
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

}  // namespace phasorix::test
