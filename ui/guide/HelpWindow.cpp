#include "HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
// Qt's print support, where this Qt has it: the Qt the Windows build makes
// for itself may be built without the module, or with the module but
// without printing.
#if __has_include(<QtPrintSupport/qtprintsupportglobal.h>)
#include <QtPrintSupport/qtprintsupportglobal.h>
#define PHASORIX_PRINTING (QT_CONFIG(printer) && QT_CONFIG(printdialog))
#else
#define PHASORIX_PRINTING 0
#endif
#if PHASORIX_PRINTING
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <memory>

#include "Application.h"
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

// The window's own texts, in the language of the guide it shows.
struct Words {
    const char16_t* title;
    const char16_t* back;
    const char16_t* backTip;
    const char16_t* forward;
    const char16_t* forwardTip;
    const char16_t* contents;  // also the heading of the guide's table of contents
    const char16_t* contentsTip;
    const char16_t* language;
    const char16_t* languageTip;
    const char16_t* find;
    const char16_t* findTip;
    const char16_t* print;
    const char16_t* printTip;
    const char16_t* pdf;
    const char16_t* pdfTip;
    const char16_t* findField;
    const char16_t* previousTip;
    const char16_t* nextTip;
    const char16_t* closeTip;
    const char16_t* matches;  // "%1 of %2"
    const char16_t* notFound;
    const char16_t* pdfTitle;
    const char16_t* pdfFilter;
    const char16_t* pdfName;
    const char16_t* pdfFailed;
};

constexpr Words kRussian = {
    u"Phasorix — руководство",
    u"Назад",
    u"Назад (Alt+Влево)",
    u"Вперёд",
    u"Вперёд (Alt+Вправо)",
    u"Содержание",
    u"Содержание руководства (Alt+Home)",
    u"English",
    u"The guide in English",
    u"Найти",
    u"Найти на странице (Ctrl+F)",
    u"Печать…",
    u"Напечатать руководство (Ctrl+P)",
    u"PDF…",
    u"Сохранить руководство как PDF",
    u"Найти на странице",
    u"Предыдущее совпадение (Shift+Enter)",
    u"Следующее совпадение (Enter)",
    u"Закрыть поиск (Escape)",
    u"%1 из %2",
    u"Не найдено",
    u"Сохранить руководство как PDF",
    u"Документ PDF (*.pdf)",
    u"Phasorix — руководство.pdf",
    u"Не удалось сохранить руководство в %1.",
};

constexpr Words kEnglish = {
    u"Phasorix — guide",
    u"Back",
    u"Back (Alt+Left)",
    u"Forward",
    u"Forward (Alt+Right)",
    u"Contents",
    u"The guide's contents (Alt+Home)",
    u"Русский",
    u"Руководство на русском языке",
    u"Find",
    u"Find in the page (Ctrl+F)",
    u"Print…",
    u"Print the guide (Ctrl+P)",
    u"PDF…",
    u"Save the guide as PDF",
    u"Find in the page",
    u"Previous match (Shift+Enter)",
    u"Next match (Enter)",
    u"Close the find bar (Escape)",
    u"%1 of %2",
    u"Not found",
    u"Save the guide as PDF",
    u"PDF document (*.pdf)",
    u"Phasorix — guide.pdf",
    u"Could not save the guide to %1.",
};

const Words& WordsFor(const QString& language)
{
    return language == u"ru" ? kRussian : kEnglish;
}

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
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

// The page's colours for the find bar's marks: every match, and the current one.
const QColor kMatch(0xff, 0xe8, 0x5c);
const QColor kCurrentMatch(0xff, 0x96, 0x32);

}  // namespace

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
    const int room = qMax(120, viewport()->width() - int(2 * document()->documentMargin()) - 48);
    QList<QPair<QTextFragment, QTextImageFormat>> fitted;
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
            fitted << qMakePair(fragment, picture);
        }
    // Most resizes change no picture, and leave Qt's layout in steps alone.
    if (fitted.isEmpty()) return;
    FinishLayout(document());
    for (const auto& [fragment, picture] : fitted) {
        QTextCursor cursor(document());
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture);
    }
}

const QList<int> THelpWindow::kTextScales = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

namespace {

QToolButton* MakeButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // Reached by its shortcut; Tab stays between the guide and the find bar.
    button->setFocusPolicy(Qt::NoFocus);
    if (icon != QStyle::SP_CustomBase) {
        button->setIcon(parent->style()->standardIcon(icon, nullptr, button));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return button;
}

}  // namespace

THelpWindow::THelpWindow(TWorkLog& log) : QWidget(nullptr, Qt::Window), log_(log), scale_(int(kTextScales.indexOf(100)))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing the guide never ends the program, and closing the main window
    // ends it even while the guide is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->setSpacing(2);
    btBack = MakeButton(this, "btBack", QStyle::SP_ArrowBack);
    btForward = MakeButton(this, "btForward", QStyle::SP_ArrowForward);
    // The arrows alone, as in a web browser: with the other buttons in
    // words, the row still fits the narrowest window beside the main one.
    btBack->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btForward->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btContents = MakeButton(this, "btContents");
    btLanguage = MakeButton(this, "btLanguage");
    btFind = MakeButton(this, "btFind");
    btPrint = MakeButton(this, "btPrint");
    btPdf = MakeButton(this, "btPdf");
    for (QToolButton* button : {btBack, btForward, btContents, btLanguage}) buttons->addWidget(button);
    buttons->addStretch(1);
    for (QToolButton* button : {btFind, btPrint, btPdf}) buttons->addWidget(button);
#if !PHASORIX_PRINTING
    // Qt built without printing (the Windows build's, for now) has no
    // print dialog and no PDF printer: the guide is read on the screen only.
    btPrint->hide();
    btPdf->hide();
#endif

    Browser = new TGuideBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    // Links are followed here: the guide's own parts in this window, the
    // examples' set-up in the main window, the web in the user's browser.
    Browser->setOpenLinks(false);
    // The application's font may be set in pixels; the text size steps in points.
    normalPointSize_ = QFontInfo(Browser->font()).pointSizeF();

    FindBar = new QWidget(this);
    FindBar->setObjectName(QStringLiteral("FindBar"));
    auto* find = new QHBoxLayout(FindBar);
    find->setContentsMargins(4, 2, 4, 2);
    find->setSpacing(2);
    edFind = new QLineEdit(FindBar);
    edFind->setObjectName(QStringLiteral("edFind"));
    edFind->setClearButtonEnabled(true);
    btFindPrevious = MakeButton(FindBar, "btFindPrevious", QStyle::SP_ArrowUp);
    btFindNext = MakeButton(FindBar, "btFindNext", QStyle::SP_ArrowDown);
    btFindPrevious->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btFindNext->setToolButtonStyle(Qt::ToolButtonIconOnly);
    lbMatches = new QLabel(FindBar);
    lbMatches->setObjectName(QStringLiteral("lbMatches"));
    btFindClose = MakeButton(FindBar, "btFindClose", QStyle::SP_TitleBarCloseButton);
    btFindClose->setToolButtonStyle(Qt::ToolButtonIconOnly);
    find->addWidget(edFind, 1);
    find->addWidget(btFindPrevious);
    find->addWidget(btFindNext);
    find->addWidget(lbMatches);
    find->addWidget(btFindClose);
    FindBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(Browser, 1);
    layout->addWidget(FindBar);

    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::FollowLink);
    connect(Browser, &TGuideBrowser::PageShown, this, &THelpWindow::Loaded);
    connect(Browser, &TGuideBrowser::ZoomAsked, this, [this](int steps) { ScaleText(scale_ + steps); });
    connect(btBack, &QToolButton::clicked, this, &THelpWindow::Back);
    connect(btForward, &QToolButton::clicked, this, &THelpWindow::Forward);
    connect(btContents, &QToolButton::clicked, this, &THelpWindow::ShowContents);
    connect(btLanguage, &QToolButton::clicked, this, &THelpWindow::ShowOtherLanguage);
    connect(btFind, &QToolButton::clicked, this, &THelpWindow::OpenFindBar);
    connect(edFind, &QLineEdit::textChanged, this, &THelpWindow::Search);
    connect(btFindPrevious, &QToolButton::clicked, this, &THelpWindow::FindPrevious);
    connect(btFindNext, &QToolButton::clicked, this, &THelpWindow::FindNext);
    connect(btFindClose, &QToolButton::clicked, this, &THelpWindow::CloseFindBar);
    // Enter in the find field goes to the next match, Shift+Enter to the
    // one before; a field's own Enter would do neither.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* next = new QShortcut(key, edFind, nullptr, nullptr, Qt::WidgetShortcut);
        connect(next, &QShortcut::activated, this, &THelpWindow::FindNext);
    }
    for (const QKeySequence& key :
         {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)}) {
        auto* previous = new QShortcut(key, edFind, nullptr, nullptr, Qt::WidgetShortcut);
        connect(previous, &QShortcut::activated, this, &THelpWindow::FindPrevious);
    }
#if PHASORIX_PRINTING
    connect(btPrint, &QToolButton::clicked, this, [this] { Dispatch(this, [this] { Print(); }); });
    connect(btPdf, &QToolButton::clicked, this, [this] { Dispatch(this, [this] { SaveAsPdf(); }); });
#endif

    // The window's keys, as help windows and web browsers have them. F3 is
    // left free: it opens another of the program's windows.
    const auto key = [this](QList<QKeySequence> sequences, void (THelpWindow::*action)()) {
        for (const QKeySequence& sequence : sequences) {
            // The window's own keys act where the keyboard is in it, so that
            // beside other tools in one window each keeps its own.
            auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, action] { Dispatch(this, [&] { (this->*action)(); }); });
        }
    };
    key({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)}, &THelpWindow::Back);
    key({QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_Forward)}, &THelpWindow::Forward);
    key({QKeySequence(Qt::ALT | Qt::Key_Home)}, &THelpWindow::ShowContents);
    key({QKeySequence(Qt::CTRL | Qt::Key_F)}, &THelpWindow::OpenFindBar);
    key({QKeySequence(Qt::Key_Escape)}, &THelpWindow::Escape);
    // Ctrl++ is Ctrl+Shift+= on most keyboards, and Ctrl+= is taken for it too.
    key({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, &THelpWindow::Enlarge);
    key({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &THelpWindow::Reduce);
    key({QKeySequence(Qt::CTRL | Qt::Key_0)}, &THelpWindow::NormalSize);
#if PHASORIX_PRINTING
    key({QKeySequence(Qt::CTRL | Qt::Key_P)}, &THelpWindow::Print);
#endif
    resize(720, 640);
}

void THelpWindow::ShowGuide(const QString& language)
{
    Go(QUrl(QStringLiteral("qrc") + GuidePath(language)));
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
    Go(target);
}

THelpWindow::Place THelpWindow::Here() const
{
    return {Browser->source(), Browser->verticalScrollBar()->value()};
}

void THelpWindow::Go(const QUrl& target)
{
    // The place shown asked for again (Contents twice) is no new place to return from.
    if (!Browser->source().isEmpty() && target != Browser->source()) {
        back_ << Here();
        forward_.clear();
    }
    Browser->setSource(target);
}

void THelpWindow::Return(QList<Place>& from, QList<Place>& to)
{
    if (from.isEmpty()) return;
    to << Here();
    const Place place = from.takeLast();
    Browser->setSource(place.source);
    // Where the reader left the page, which the whole page's layout gives.
    Browser->document()->documentLayout()->documentSize();
    Browser->verticalScrollBar()->setValue(place.scroll);
}

void THelpWindow::Back()
{
    Return(back_, forward_);
}

void THelpWindow::Forward()
{
    Return(forward_, back_);
}

void THelpWindow::ShowContents()
{
    Go(QUrl(QStringLiteral("qrc") + GuidePath(language_) + u'#' + HeadingAnchor(Text(WordsFor(language_).contents))));
}

void THelpWindow::ShowOtherLanguage()
{
    ShowGuide(language_ == u"ru" ? QStringLiteral("en") : QStringLiteral("ru"));
}

void THelpWindow::Loaded()
{
    btBack->setEnabled(CanGoBack());
    btForward->setEnabled(CanGoForward());
    const QString path = Browser->source().path();
    const QString language = LanguageOfPath(path);
    if (language.isEmpty()) return;
    if (path != shownPath_) {
        shownPath_ = path;
        // A new page: the marks of the one before mean nothing here.
        if (FindBar->isVisible()) {
            matches_.clear();
            current_ = -1;
            Search();
        }
    }
    if (language == language_) return;
    language_ = language;
    const Words& words = WordsFor(language);
    setWindowTitle(Text(words.title));
    Browser->setAccessibleName(Text(words.title));
    const auto label = [](QWidget* widget, const char16_t* text, const char16_t* tip) {
        // An arrow's button shows its icon alone; its text is what a screen
        // reader says.
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            button->setText(Text(text));
            button->setAccessibleName(Text(text));
        }
        widget->setToolTip(Text(tip));
    };
    label(btBack, words.back, words.backTip);
    label(btForward, words.forward, words.forwardTip);
    label(btContents, words.contents, words.contentsTip);
    label(btLanguage, words.language, words.languageTip);
    label(btFind, words.find, words.findTip);
    label(btPrint, words.print, words.printTip);
    label(btPdf, words.pdf, words.pdfTip);
    edFind->setPlaceholderText(Text(words.findField));
    edFind->setAccessibleName(Text(words.findField));
    label(btFindPrevious, words.previousTip, words.previousTip);
    label(btFindNext, words.nextTip, words.nextTip);
    label(btFindClose, words.closeTip, words.closeTip);
    ShowMatchCount();
}

void THelpWindow::Escape()
{
    // The find bar closes first, as in a web browser; then the window.
    if (FindBar->isVisible())
        CloseFindBar();
    else
        close();
}

void THelpWindow::OpenFindBar()
{
    FindBar->show();
    edFind->setFocus(Qt::ShortcutFocusReason);
    edFind->selectAll();
    Search();
}

void THelpWindow::CloseFindBar()
{
    FindBar->hide();
    matches_.clear();
    current_ = -1;
    MarkMatches();
    Browser->setFocus(Qt::OtherFocusReason);
}

void THelpWindow::Search()
{
    matches_.clear();
    current_ = -1;
    const QString text = edFind->text();
    const QTextDocument* document = Browser->document();
    if (!text.isEmpty())
        for (QTextCursor match = document->find(text); !match.isNull(); match = document->find(text, match))
            matches_ << match;
    // The first match from the top of the page shown on, as the reader reads on.
    if (!matches_.isEmpty()) {
        const int top = Browser->cursorForPosition(QPoint(0, 0)).position();
        current_ = 0;
        while (current_ < matches_.size() && matches_.at(current_).selectionStart() < top) ++current_;
        if (current_ == matches_.size()) current_ = 0;
    }
    MarkMatches();
}

void THelpWindow::FindNext()
{
    if (matches_.isEmpty()) return;
    current_ = current_ < 0 ? 0 : (current_ + 1) % int(matches_.size());
    MarkMatches();
}

void THelpWindow::FindPrevious()
{
    if (matches_.isEmpty()) return;
    current_ = current_ <= 0 ? int(matches_.size()) - 1 : current_ - 1;
    MarkMatches();
}

void THelpWindow::MarkMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    for (int i = 0; i < matches_.size(); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = matches_.at(i);
        mark.format.setBackground(i == current_ ? kCurrentMatch : kMatch);
        mark.format.setForeground(Qt::black);
        marks << mark;
    }
    Browser->setExtraSelections(marks);
    if (current_ >= 0) {
        // The cursor at the match, without a selection of its own, which
        // would hide the current match's mark.
        QTextCursor at(Browser->document());
        at.setPosition(matches_.at(current_).selectionStart());
        Browser->setTextCursor(at);
        Browser->ensureCursorVisible();
    }
    ShowMatchCount();
}

void THelpWindow::ShowMatchCount()
{
    const Words& words = WordsFor(language_);
    if (edFind->text().isEmpty())
        lbMatches->clear();
    else if (matches_.isEmpty())
        lbMatches->setText(Text(words.notFound));
    else
        lbMatches->setText(Text(words.matches).arg(current_ + 1).arg(matches_.size()));
}

void THelpWindow::Enlarge()
{
    ScaleText(scale_ + 1);
}

void THelpWindow::Reduce()
{
    ScaleText(scale_ - 1);
}

void THelpWindow::NormalSize()
{
    ScaleText(int(kTextScales.indexOf(100)));
}

int THelpWindow::TextScale() const
{
    return kTextScales.at(scale_);
}

void THelpWindow::ScaleText(int index)
{
    index = qBound(0, index, int(kTextScales.size()) - 1);
    if (index == scale_) return;
    scale_ = index;
    // The text at the top of the page stays there.
    const int top = Browser->cursorForPosition(QPoint(0, 0)).position();
    QFont font = Browser->font();
    font.setPointSizeF(normalPointSize_ * kTextScales.at(scale_) / 100);
    Browser->setFont(font);
    QTextCursor at(Browser->document());
    at.setPosition(top);
    Browser->document()->documentLayout()->documentSize();
    QScrollBar* scroll = Browser->verticalScrollBar();
    scroll->setValue(scroll->value() + Browser->cursorRect(at).top());
}

void THelpWindow::PrintOn(QPrinter& printer)
{
#if PHASORIX_PRINTING
    // At the normal text size whatever the screen's, without the find bar's marks.
    const std::unique_ptr<QTextDocument> copy(Browser->document()->clone(Browser->document()));
    QFont font = Browser->font();
    font.setPointSizeF(normalPointSize_);
    copy->setDefaultFont(font);
    copy->print(&printer);
#else
    Q_UNUSED(printer);
#endif
}

void THelpWindow::Print()
{
#if PHASORIX_PRINTING
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(btPrint->toolTip());
    if (dialog.exec() != QDialog::Accepted) return;
    PrintOn(printer);
#endif
}

void THelpWindow::SaveAsPdf()
{
    const Words& words = WordsFor(language_);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, Text(words.pdfTitle), folder + u'/' + Text(words.pdfName),
                                                Text(words.pdfFilter));
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    if (!WritePdf(path))
        Application()->ShowBox(Text(words.pdfFailed).arg(path), QMessageBox::Warning, this);
}

bool THelpWindow::WritePdf(const QString& path)
{
#if PHASORIX_PRINTING
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(windowTitle());
    printer.setCreator(QStringLiteral("Phasorix"));
    PrintOn(printer);
    // QPrinter says nothing of a file it could not write.
    return QFileInfo(path).size() > 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

}  // namespace phasorix
