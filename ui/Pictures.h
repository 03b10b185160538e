// The program's picture, drawn here rather than shipped as a file.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace phasorix {

// A phasor on the complex plane, in the 16 colours of the classic palette:
// 16 x 16 for the window icon, 32 x 32 for the About dialog.
QPixmap ProgramPicture(int size);

QIcon ProgramIcon();

}  // namespace phasorix
