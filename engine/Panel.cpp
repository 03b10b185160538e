/*
 * Carries field texts through ParseNumber and FormatNumber, asking the settings for separators,
 * digits and precision on every call.
 */
#include "Panel.h"

#include "NumberText.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

Extended ReadField(const NumberPanel& panel, Field field, const FormatSettings& settings)
{
    return ParseNumber(panel.Text(field), settings.LocaleSeparators());
}

void WriteField(NumberPanel& panel, Field field, Extended value, const FormatSettings& settings)
{
    const int digits = settings.Digits();
    const int precision = settings.Precision();
    // FormatNumber takes precision before digits, the reverse of the order read above.
    panel.SetText(field, FormatNumber(value, precision, digits, settings.LocaleSeparators()));
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
