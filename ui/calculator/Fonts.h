// The fonts the windows are designed with, the free stand-ins that take their
// place where they are missing, and fonts given by pixel height.
#pragma once

#include <QFont>
#include <QString>

namespace phasorix {

// The two families the windows are designed with.
inline const QString kComicSansMs = QStringLiteral("Comic Sans MS");
inline const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// Names the stand-ins for the designed families; called once, as the
// application starts, before any window asks for a font.
void SubstituteFonts();

// Fonts are given by the pixel height of their characters.
QFont PixelFont(const QString& family, int pixelHeight);

}  // namespace phasorix
