#include "Guide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

namespace phasorix {

namespace {

// The guide's language for a reader: the user's languages are taken in the
// user's order (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), as Qt's own
// translations are, and the first of them with a guide decides. Anyone else
// reads the English one.
QString GuideLanguage(const QLocale& locale)
{
    for (const QString& name : locale.uiLanguages()) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian) return QStringLiteral("ru");
        if (language == QLocale::English) return QStringLiteral("en");
    }
    return QStringLiteral("en");
}

}  // namespace

std::optional<QString> GuideFile(const QString& programDirectory, const QLocale& locale)
{
    const QString name = QStringLiteral("guide.%1.md").arg(GuideLanguage(locale));
    const QDir program(programDirectory);
    for (const char* folder : {"../share/doc/phasorix", "doc"}) {
        const QFileInfo file(program.filePath(QLatin1String(folder) + u'/' + name));
        if (file.isFile()) return QDir::cleanPath(file.absoluteFilePath());
    }
    return std::nullopt;
}

void WatchGuideKey(QWidget* window)
{
    // An application shortcut: F1 works wherever the focus is, in an edit or a
    // spin edit too, which have no use for the key themselves.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, window, [] {
        // Read at the press: the user may have installed the guide since.
        // A viewer that fails to start is the desktop's business; the
        // calculator carries on as before.
        if (const std::optional<QString> file = GuideFile(QCoreApplication::applicationDirPath(), QLocale::system()))
            QDesktopServices::openUrl(QUrl::fromLocalFile(*file));
    });
}

}  // namespace phasorix
