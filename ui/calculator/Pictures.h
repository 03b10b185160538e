// The program's picture, drawn here rather than shipped as a file.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace phasorix {

// A phasor on the complex plane, in the 16 colours of the classic palette,
// drawn square at `size` pixels: 16 for the window icon, 16, 32 and 48 for
// the icon files the desktop shows.
QPixmap ProgramPicture(int size);

// The same picture stretched to `pixels` device pixels, for a box on a
// screen of the given scale: drawn there pixel for pixel, it stays crisp.
QPixmap ProgramPicture(QSize pixels, qreal devicePixelRatio);

// The icon every window of the program carries (the About box's own
// picture, its ProgramIcon control, is ProgramPicture at its box's size).
QIcon WindowIcon();

}  // namespace phasorix
