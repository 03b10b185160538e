#include "Failures.h"

namespace phasorix {

std::string ErrorBoxText(const std::string& message)
{
    // Compared as an unsigned byte: the last byte of a multi-byte UTF-8
    // character (a Cyrillic letter, say) is above 0x2E, so it gains the period
    // just as a Latin letter does.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E)
        return message + '.';
    return message;
}

}  // namespace phasorix
