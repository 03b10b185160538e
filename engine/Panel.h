// What the actions need from the windows: the texts of a number panel and the
// Format settings. The windows implement these over their own controls; tests
// use plain holders.
#pragma once

#include <string>

#include "NumberText.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// The four texts of a number panel.
enum class Field {
    Abs,   // edAbs: modulus
    Pwr,   // edPwr: argument, in degrees or radians
    Real,  // edReal: real part
    Img,   // edImg: imaginary part
};

class NumberPanel {
public:
    virtual ~NumberPanel() = default;
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, const std::string& text) = 0;
};

// Read anew at every use: changing a setting rewrites no field, and an action
// may read a setting more than once.
class FormatSettings {
public:
    virtual ~FormatSettings() = default;
    virtual bool Degrees() const = 0;
    virtual int Precision() const = 0;
    virtual int Digits() const = 0;
    virtual Separators LocaleSeparators() const = 0;
};

// Parses one field of a panel, raising EConvertError for a text that is not a number.
Extended ReadField(const NumberPanel& panel, Field field, const FormatSettings& settings);

// Formats a result (Digits read first, then Precision) and writes it into a field.
void WriteField(NumberPanel& panel, Field field, Extended value, const FormatSettings& settings);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
