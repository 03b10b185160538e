// The language a message of the engine is written in. A header of its own,
// with no back end behind it, so a window that shows an engine's words (a
// refused cell of the system of equations) can name the language without
// seeing the engine's arithmetic.
#pragma once

namespace phasorix {

enum class Language { Russian, English };

}  // namespace phasorix
