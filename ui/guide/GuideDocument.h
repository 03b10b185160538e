// The guide's document: what the help window, its browser and its printed
// copy do to a page of the guide as Qt's Markdown reader leaves it.
#pragma once

#include <QHash>
#include <QString>

class QTextDocument;
class QUrl;

namespace phasorix {

// The guide's language of a page's path ("guide.ru.md": "ru"), empty for none.
QString LanguageOfPath(const QString& path);

// The anchor a heading gets where the guide is read on the web (see the
// source); `seen` numbers repeated headings.
QString HeadingAnchor(const QString& heading, QHash<QString, int>& seen);
QString HeadingAnchor(const QString& heading);

// What Qt's Markdown reader leaves for the web reader's sake, made good:
// headings get the anchors the web gives them; a "|" in a table cell, which
// Markdown must write as "\|", loses its backslash; and every text takes its
// size from the document's font (code spans and code blocks too, which the
// reader gives a fixed size), headings keeping their heading size and weight
// through the code they hold, so the whole page follows the text size.
void FinishGuideDocument(QTextDocument* document);

// Lays `document` out whole, where Qt is still laying it out in steps: a
// page is changed only once its layout is finished.
void FinishLayout(QTextDocument* document);

// Each picture of `document` (a page of the guide at `source`) at its own
// size, or narrower, whole, where it is wider than `room`.
void FitPicturesTo(QTextDocument* document, const QUrl& source, int room);

}  // namespace phasorix
