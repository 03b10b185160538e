#include "Fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace phasorix {

// The windows ask for "Comic Sans MS" and "MS Sans Serif", which Windows
// has. Elsewhere free fonts of the same character stand in; each must carry
// Cyrillic, since every caption is Russian.
void SubstituteFonts()
{
#ifndef Q_OS_WIN
    QFont::insertSubstitutions(kComicSansMs,
                               {QStringLiteral("Andika"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(kMsSansSerif,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
#endif
}

namespace {

// The family to ask for: the one the windows were designed with where it is
// installed, otherwise its first installed stand-in. Asking for a missing
// family makes Qt search for fallbacks each time a font is resolved, which
// shows in the start-up time; resolving once here avoids that.
QString InstalledFamily(const QString& family)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd()) return *known;
    QString chosen = family;
    if (!QFontDatabase::hasFamily(family)) {
        for (const QString& standIn : QFont::substitutes(family)) {
            if (QFontDatabase::hasFamily(standIn)) {
                chosen = standIn;
                break;
            }
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

}  // namespace

QFont PixelFont(const QString& family, int pixelHeight)
{
    QFont font(InstalledFamily(family));
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace phasorix
