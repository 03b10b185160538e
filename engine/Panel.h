// A number panel's fields read and written as extended reals, and the angle
// units: what the operations and conversions build on. The engine's own; the
// windows hold the panels and settings through Engine.h.
#pragma once

#include "Engine.h"
#include "Extended.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// Parses one field of a panel, raising EConvertError for a text that is not a number.
Extended ReadField(const NumberPanel& panel, Field field, const FormatSettings& settings);

// Formats a result (Digits read first, then Precision) and writes it into a field.
void WriteField(NumberPanel& panel, Field field, Extended value, const FormatSettings& settings);

// The angle units, beside the conversions that use them most (Conversions.cpp).
// x * pi / 180 with Degrees on (multiplication first), x unchanged with it off.
Extended UnitsToRad(Extended x, const FormatSettings& settings);

// x / pi * 180 with Degrees on (division first), x unchanged with it off.
Extended RadToUnits(Extended x, const FormatSettings& settings);

// `settings`' digits and separators with the argument's unit `degrees` says:
// a number read or written in the unit it was made in (a pin, a quantity),
// whatever Градусы shows now.
class SettingsInUnit : public FormatSettings {
public:
    SettingsInUnit(const FormatSettings& settings, bool degrees) : settings_(settings), degrees_(degrees) {}
    bool Degrees() const override { return degrees_; }
    int Precision() const override { return settings_.Precision(); }
    int Digits() const override { return settings_.Digits(); }
    Separators LocaleSeparators() const override { return settings_.LocaleSeparators(); }

private:
    const FormatSettings& settings_;
    bool degrees_;
};

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
