#include "HelpWindow.h"

#include <QDesktopServices>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "Guide.h"
#include "WorkLog.h"

namespace phasorix {

namespace {

QString LanguageOfPath(const QString& path)
{
    static const QRegularExpression guide(QStringLiteral("guide\\.([a-z]+)\\.md$"));
    const QRegularExpressionMatch match = guide.match(path);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString TitleFor(const QString& language)
{
    return language == u"ru" ? QStringLiteral("Phasorix — руководство") : QStringLiteral("Phasorix — guide");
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

// What Qt's Markdown reader leaves for the web reader's sake: headings carry
// no anchors to link to, and a "|" in a table cell, which Markdown must
// write as "\|", keeps its backslash inside code.
void FinishGuideDocument(QTextDocument* document)
{
    QHash<QString, int> seen;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({HeadingAnchor(block.text(), seen)});
        cursor.mergeCharFormat(anchor);
    }
    for (QTextCursor bar = document->find(QStringLiteral("\\|")); !bar.isNull();
         bar = document->find(QStringLiteral("\\|"), bar)) {
        if (!bar.currentTable()) continue;
        bar.setPosition(bar.selectionStart());
        bar.deleteChar();
    }
}

}  // namespace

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

void TGuideBrowser::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    FitPictures();
}

void TGuideBrowser::FitPictures()
{
    // A list item's indent and the document's margins take their share too.
    const int room = qMax(120, viewport()->width() - int(2 * document()->documentMargin()) - 48);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            const QUrl url = source().resolved(QUrl(picture.name()));
            const QSize natural = QImageReader(u':' + url.path()).size();
            if (!natural.isValid()) continue;
            const int width = qMin(natural.width(), room);
            if (qFuzzyCompare(picture.width(), qreal(width))) continue;
            picture.setWidth(width);
            picture.setHeight(qreal(natural.height()) * width / natural.width());
            QTextCursor cursor(document());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
}

THelpWindow::THelpWindow(TWorkLog& log) : QWidget(nullptr, Qt::Window), log_(log)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing the guide never ends the program, and closing the main window
    // ends it even while the guide is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    Browser = new TGuideBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    // Links are followed here: the guide's own parts in this window, the
    // examples' set-up in the main window, the web in the user's browser.
    Browser->setOpenLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::FollowLink);
    connect(Browser, &TGuideBrowser::PageShown, this, &THelpWindow::Loaded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(720, 640);
}

void THelpWindow::ShowGuide(const QString& language)
{
    Browser->setSource(QUrl(QStringLiteral("qrc") + GuidePath(language)));
}

void THelpWindow::FollowLink(const QUrl& link)
{
    const QString scheme = link.scheme();
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
        QDesktopServices::openUrl(link);
        return;
    }
    // The browser hands a clicked link over resolved against the page shown.
    const QUrl target = Browser->source().resolved(link);
    static const QString setUp = QStringLiteral("setup-");
    static const QString diagram = QStringLiteral("diagram-");
    const bool samePage = target.adjusted(QUrl::RemoveFragment) == Browser->source().adjusted(QUrl::RemoveFragment);
    const std::array<NumberPanel*, 3> panels{&log_.Panel(0), &log_.Panel(1), &log_.Panel(2)};
    if (samePage && target.fragment().startsWith(setUp)) {
        if (SetUpExample(target.fragment().mid(setUp.size()), language_, panels, log_.Format())) emit ExampleSetUp();
        return;
    }
    // The example's start, and its phasor diagram beside it, which then
    // follows each step the learner takes.
    if (samePage && target.fragment().startsWith(diagram)) {
        if (SetUpExample(target.fragment().mid(diagram.size()), language_, panels, log_.Format())) {
            emit ExampleSetUp();
            emit DiagramAsked();
        }
        return;
    }
    Browser->setSource(target);
}

void THelpWindow::Loaded()
{
    const QString language = LanguageOfPath(Browser->source().path());
    if (language.isEmpty()) return;
    language_ = language;
    setWindowTitle(TitleFor(language));
    Browser->setAccessibleName(TitleFor(language));
}

}  // namespace phasorix
