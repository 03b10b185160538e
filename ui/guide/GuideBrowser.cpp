#include "GuideBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>

#include "GuideDocument.h"

namespace phasorix {

TGuideBrowser::TGuideBrowser(QWidget* parent) : QTextBrowser(parent) {}

void TGuideBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    const QString language = LanguageOfPath(name.path());
    if (name.scheme() == u"qrc" && !QFile::exists(u':' + name.path())) {
        // Said in words, in the reader's language, rather than an empty page.
        const bool russian = language == u"ru" || LanguageOfPath(source().path()) == u"ru";
        setPlainText(russian ? QStringLiteral("Не удалось открыть %1: в программе нет такой части руководства.")
                                   .arg(name.path())
                             : QStringLiteral("Could not open %1: the program holds no such part of the guide.")
                                   .arg(name.path()));
        return;
    }
    QTextBrowser::doSetSource(name, name.path().endsWith(QLatin1String(".md")) ? QTextDocument::MarkdownResource : type);
    // Finishing twice changes nothing, so a link that only scrolls may too.
    // The headings' anchors exist only now, so the scroll to one is made here.
    FinishGuideDocument(document());
    FitPictures();
    if (!name.fragment().isEmpty()) scrollToAnchor(name.fragment());
    emit PageShown();
}

int TGuideBrowser::TopPosition() const
{
    return cursorForPosition(QPoint(0, 0)).position();
}

void TGuideBrowser::ShowAtTop(int position)
{
    QTextCursor at(document());
    at.setPosition(qBound(0, position, document()->characterCount() - 1));
    document()->documentLayout()->documentSize();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(at).top());
}

void TGuideBrowser::resizeEvent(QResizeEvent* event)
{
    // Narrowed or widened (a tool docked beside it, the window resized), the
    // page reflows: the scroll bar's value alone would then show another
    // part of the guide.
    const bool reflows = event->oldSize().width() != event->size().width() && verticalScrollBar()->value() > 0;
    const int top = reflows ? TopPosition() : 0;
    QTextBrowser::resizeEvent(event);
    FitPictures();
    if (reflows) ShowAtTop(top);
}

void TGuideBrowser::keyPressEvent(QKeyEvent* event)
{
    // Qt's own history behind Alt+Left, Alt+Right and Alt+Up shows a page
    // again without finishing it; the window keeps the history, and its
    // shortcuts have these keys.
    if ((event->modifiers() & Qt::AltModifier) &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)) {
        event->ignore();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void TGuideBrowser::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextBrowser::wheelEvent(event);
        return;
    }
    // A wheel's notch is 120 eighths of a degree; a touchpad sends smaller
    // turns, which add up to one.
    wheelTurned_ += event->angleDelta().y();
    const int steps = wheelTurned_ / 120;
    wheelTurned_ -= steps * 120;
    if (steps != 0) emit ZoomAsked(steps);
    event->accept();
}

void TGuideBrowser::FitPictures()
{
    // A list item's indent and the document's margins take their share too.
    FitPicturesTo(document(), source(), qMax(120, viewport()->width() - int(2 * document()->documentMargin()) - 48));
}

}  // namespace phasorix
