#include "GuideDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace phasorix {

QString LanguageOfPath(const QString& path)
{
    static const QRegularExpression guide(QStringLiteral("guide\\.([a-z]+)\\.md$"));
    const QRegularExpressionMatch match = guide.match(path);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The anchor a heading gets where the guide is read on the web, so a link
// written for one reader works for the other: lower case, punctuation and
// symbols dropped, spaces made hyphens, and a repeated heading numbered
// ("…", "…-1").
QString HeadingAnchor(const QString& heading, QHash<QString, int>& seen)
{
    static const QRegularExpression dropped(QStringLiteral("[^\\p{L}\\p{M}\\p{N}\\p{Pc} \\-]"));
    QString anchor = heading.toLower().remove(dropped).replace(u' ', u'-');
    const int repeats = seen[anchor]++;
    if (repeats > 0) anchor += u'-' + QString::number(repeats);
    return anchor;
}

QString HeadingAnchor(const QString& heading)
{
    QHash<QString, int> seen;
    return HeadingAnchor(heading, seen);
}

void FinishLayout(QTextDocument* document)
{
    // Qt lays a long document out in steps, a screen or so at a time. A
    // change made to it between two steps leaves the text after the last
    // step unlaid, and so never drawn, while the layout takes itself for
    // finished (Qt 6.4); so every change to a page waits for the whole
    // layout.
    document->documentLayout()->documentSize();
}

void FinishGuideDocument(QTextDocument* document)
{
    FinishLayout(document);
    QHash<QString, int> seen;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A size of its own (the reader's fixed one for code) would keep a
        // text at it whatever the text size; the face stays.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontPointSize) && !format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            format.clearProperty(QTextFormat::FontPointSize);
            format.clearProperty(QTextFormat::FontPixelSize);
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
        // A code block (the record's lines, a worked step) wraps as the
        // text around it does, rather than widen the page past the window.
        if (block.blockFormat().nonBreakableLines()) {
            QTextBlockFormat wrapping = block.blockFormat();
            wrapping.setNonBreakableLines(false);
            QTextCursor(block).setBlockFormat(wrapping);
        }
        const int level = block.blockFormat().headingLevel();
        if (level == 0) continue;
        // The reader gives a heading's size and weight to its text up to the
        // first code span only; the whole heading gets them, as on the web.
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat heading;
        heading.setProperty(QTextFormat::FontSizeAdjustment, 4 - level);
        heading.setFontWeight(QFont::Bold);
        heading.setAnchor(true);
        heading.setAnchorNames({HeadingAnchor(block.text(), seen)});
        cursor.mergeCharFormat(heading);
    }
    for (QTextCursor bar = document->find(QStringLiteral("\\|")); !bar.isNull();
         bar = document->find(QStringLiteral("\\|"), bar)) {
        if (!bar.currentTable()) continue;
        bar.setPosition(bar.selectionStart());
        bar.deleteChar();
    }
}

// Each picture of `document` (a page of the guide at `source`) at its own
// size, or narrower, whole, where it is wider than `room`.
void FitPicturesTo(QTextDocument* document, const QUrl& source, int room)
{
    QList<QPair<QTextFragment, QTextImageFormat>> fitted;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            const QUrl url = source.resolved(QUrl(picture.name()));
            const QSize natural = QImageReader(u':' + url.path()).size();
            if (!natural.isValid()) continue;
            const int width = qMin(natural.width(), room);
            if (qFuzzyCompare(picture.width(), qreal(width))) continue;
            picture.setWidth(width);
            picture.setHeight(qreal(natural.height()) * width / natural.width());
            fitted << qMakePair(fragment, picture);
        }
    // Most resizes change no picture, and leave Qt's layout in steps alone.
    if (fitted.isEmpty()) return;
    FinishLayout(document);
    for (const auto& [fragment, picture] : fitted) {
        QTextCursor cursor(document);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture);
    }
}

}  // namespace phasorix
