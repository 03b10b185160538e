#include "Panel.h"

namespace phasorix {

long double ReadField(const NumberPanel& panel, Field field, const FormatSettings& settings)
{
    return ParseNumber(panel.Text(field), settings.LocaleSeparators());
}

void WriteField(NumberPanel& panel, Field field, long double value, const FormatSettings& settings)
{
    const int digits = settings.Digits();
    const int precision = settings.Precision();
    panel.SetText(field, FormatNumber(value, precision, digits, settings.LocaleSeparators()));
}

}  // namespace phasorix
