#include "HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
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
#include <QTextLayout>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>
#include <QWheelEvent>
#include <QWindow>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Application.h"
#include "Guide.h"
#include "Paper.h"
#include "WorkLog.h"

namespace phasorix {

namespace {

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
    const char16_t* pdfName;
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
    u"Phasorix — руководство.pdf",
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
    u"Phasorix — guide.pdf",
};

const Words& WordsFor(const QString& language)
{
    return language == u"ru" ? kRussian : kEnglish;
}

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The page's colours for the find bar's marks: every match, and the current one.
const QColor kMatch(0xff, 0xe8, 0x5c);
const QColor kCurrentMatch(0xff, 0x96, 0x32);

}  // namespace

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

// The narrowest the page is shown.
constexpr int kNarrowestPage = 360;

// The window's buttons: the way about the guide at the left, what is done
// with it at the right, on one row where the window has room for both, and
// the second under the first where it has not, so that the guide can stand
// beside the calculator on a screen 1024 pixels wide.
class ButtonRows : public QLayout {
public:
    ButtonRows(QLayout* first, QLayout* second)
    {
        for (QLayout* group : {first, second}) {
            addChildLayout(group);
            groups_.append(group);
        }
    }
    ~ButtonRows() override { qDeleteAll(groups_); }

    void addItem(QLayoutItem*) override {}
    int count() const override { return int(groups_.size()); }
    QLayoutItem* itemAt(int index) const override { return groups_.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < groups_.size() ? groups_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arranged(width).height(); }
    QSize sizeHint() const override { return Arranged(OneRowWidth()); }
    // As narrow as two rows let it be; as high as two rows need.
    QSize minimumSize() const override { return Arranged(0); }

    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        if (groups_.size() < 2) return;
        const QRect inside = rect.marginsRemoved(contentsMargins());
        const QSize first = groups_[0]->sizeHint(), second = groups_[1]->sizeHint();
        if (rect.width() >= OneRowWidth()) {
            const int height = qMax(first.height(), second.height());
            const int secondWidth = qMin(second.width(), inside.width());
            groups_[0]->setGeometry({inside.topLeft(), QSize(inside.width() - secondWidth - spacing(), height)});
            groups_[1]->setGeometry({QPoint(inside.right() + 1 - secondWidth, inside.top()), QSize(secondWidth, height)});
        } else {
            groups_[0]->setGeometry({inside.topLeft(), QSize(inside.width(), first.height())});
            groups_[1]->setGeometry(
                {QPoint(inside.left(), inside.top() + first.height() + spacing()), QSize(inside.width(), second.height())});
        }
    }

private:
    // The row's width where both groups stand side by side.
    int OneRowWidth() const
    {
        const QMargins margins = contentsMargins();
        int width = margins.left() + margins.right();
        for (const QLayoutItem* group : groups_) width += group->sizeHint().width();
        return width + spacing() * int(groups_.size() - 1);
    }

    // The rows' size at `width`: one row from the width both need, else two.
    QSize Arranged(int width) const
    {
        const QMargins margins = contentsMargins();
        QSize size;
        if (groups_.size() == 2 && width >= OneRowWidth()) {
            size = QSize(OneRowWidth() - margins.left() - margins.right(),
                         qMax(groups_[0]->sizeHint().height(), groups_[1]->sizeHint().height()));
        } else {
            for (const QLayoutItem* group : groups_) {
                size.setWidth(qMax(size.width(), group->minimumSize().width()));
                size.setHeight(size.height() + group->sizeHint().height());
            }
            size.rheight() += spacing() * int(groups_.size() - 1);
        }
        return size.grownBy(margins);
    }

    QList<QLayoutItem*> groups_;
};

}  // namespace

THelpWindow::THelpWindow(TWorkLog& log) : QWidget(nullptr, Qt::Window), log_(log), scale_(int(kTextScales.indexOf(100)))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing the guide never ends the program, and closing the main window
    // ends it even while the guide is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    MakeControls();
    MakeKeys();
    MeasureLanguages();
    resize(720, 640);
}

void THelpWindow::MakeControls()
{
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
    auto* way = new QHBoxLayout;
    auto* work = new QHBoxLayout;
    for (QHBoxLayout* group : {way, work}) {
        group->setContentsMargins(0, 0, 0, 0);
        group->setSpacing(2);
    }
    for (QToolButton* button : {btBack, btForward, btContents, btLanguage}) way->addWidget(button);
    way->addStretch(1);
    work->addStretch(1);
    for (QToolButton* button : {btFind, btPrint, btPdf}) work->addWidget(button);
    auto* buttons = new ButtonRows(way, work);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->setSpacing(2);
    // Qt built without printing has no print dialog; the PDF is the
    // program's own and stays.
    btPrint->setVisible(kCanPrint);

    Browser = new TGuideBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    // Links are followed here: the guide's own parts in this window, the
    // examples' set-up in the main window, the web in the user's browser.
    Browser->setOpenLinks(false);
    // A word longer than the page (a long code span at a large text size)
    // breaks where it must rather than widen the page past the window.
    Browser->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // So everything of the page wraps or is fitted to it (the pictures);
    // what is left past the edge is the pixel a table's columns round up
    // to, no reason for a scroll bar.
    Browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no scroll bar, the page is never narrower than the narrowest the
    // desk makes a tool, where its tables and code are known to fit: beside
    // another tool in the workbench too, though its buttons need less.
    Browser->setMinimumWidth(kNarrowestPage);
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
    connect(btPrint, &QToolButton::clicked, this, [this] { Dispatch(this, [this] { Print(); }); });
    connect(btPdf, &QToolButton::clicked, this, [this] { Dispatch(this, [this] { SaveAsPdf(); }); });
}

void THelpWindow::MakeKeys()
{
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
    if (kCanPrint) key({QKeySequence(Qt::CTRL | Qt::Key_P)}, &THelpWindow::Print);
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
    // A tool's example: the Format settings here, the tool's own fields
    // filled by whoever makes the tool.
    static const QString tool = QStringLiteral("tool-");
    if (samePage && target.fragment().startsWith(tool)) {
        static const QList<GuideToolExample> examples = GuideToolExamples();
        const QString name = target.fragment().mid(tool.size());
        const GuideToolExample* example = FindToolExample(examples, name, language_);
        if (!example) {
            // One the tool sets up itself: TOOL-NAME.
            const qsizetype dash = name.indexOf(u'-');
            if (dash > 0) emit ToolExampleNamed(name.left(dash), name.mid(dash + 1));
            return;
        }
        SetUpToolFormat(*example, log_.Format());
        QList<GuideAssignment> fields = example->set;
        fields.removeIf([](const GuideAssignment& assignment) {
            return assignment.control == u"chDeg" || assignment.control == u"spPre" || assignment.control == u"spDig";
        });
        emit ToolExampleAsked(example->tool, fields);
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

namespace {

// A heading of a guide and what tells it apart across the languages: its
// number ("## 5."), the worked examples it sets up and the pictures it
// shows (each language's picture of the same name), the title and the
// contents.
struct Section {
    int level = 0;
    QStringList keys;
    QString anchor;
};

QList<Section> SectionsOf(const QTextDocument& document, const QString& contents)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+)\\."));
    static const QRegularExpression language(QStringLiteral("(^|/)[a-z]{2}-"));
    QList<Section> sections;
    QHash<QString, int> seen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const int level = block.blockFormat().headingLevel(); level > 0) {
            Section section{level, {}, HeadingAnchor(block.text(), seen)};
            const QRegularExpressionMatch numbered = number.match(block.text());
            if (numbered.hasMatch()) section.keys << QStringLiteral("number ") + numbered.captured(1);
            if (level == 1) section.keys << QStringLiteral("title");
            if (block.text() == contents) section.keys << QStringLiteral("contents");
            sections << section;
            continue;
        }
        if (sections.isEmpty()) continue;
        QStringList& keys = sections.last().keys;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            QString key;
            if (format.isImageFormat())
                key = QStringLiteral("picture ") + QString(format.toImageFormat().name()).replace(language, QStringLiteral("\\1"));
            else if (format.anchorHref().startsWith(QLatin1String("#setup-")) ||
                     format.anchorHref().startsWith(QLatin1String("#diagram-")) ||
                     format.anchorHref().startsWith(QLatin1String("#tool-")))
                key = QStringLiteral("example ") + format.anchorHref().mid(1);
            if (!key.isEmpty() && !keys.contains(key)) keys << key;
        }
    }
    return sections;
}

// For each section of `from`, the section of `to` that corresponds to it
// (-1: none does), by the best alignment of the two in order: sections of
// one level that share a key match, as do two of one level that have none;
// a section the other guide lacks stands alone.
QList<int> Align(const QList<Section>& from, const QList<Section>& to)
{
    const qsizetype n = from.size(), m = to.size();
    const auto weight = [&](qsizetype i, qsizetype j) {
        const Section &a = from.at(i), &b = to.at(j);
        if (a.level != b.level) return -1;
        if (a.keys.isEmpty() && b.keys.isEmpty()) return 1;
        for (const QString& key : a.keys)
            if (b.keys.contains(key)) return 3;
        return -1;
    };
    std::vector<std::vector<int>> best(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            int score = std::max(best[i - 1][j], best[i][j - 1]);
            if (const int w = weight(i - 1, j - 1); w > 0) score = std::max(score, best[i - 1][j - 1] + w);
            best[i][j] = score;
        }
    QList<int> match(n, -1);
    for (qsizetype i = n, j = m; i > 0 && j > 0;) {
        const int w = weight(i - 1, j - 1);
        if (w > 0 && best[i][j] == best[i - 1][j - 1] + w) {
            match[i - 1] = int(j - 1);
            --i;
            --j;
        } else if (best[i][j] == best[i - 1][j]) {
            --i;
        } else {
            --j;
        }
    }
    return match;
}

}  // namespace

void THelpWindow::ShowOtherLanguage()
{
    const QString other = language_ == u"ru" ? QStringLiteral("en") : QStringLiteral("ru");
    // The section the reader is in: the one a link led to while its heading
    // is still in sight (at the end of the page it may stand low), else the
    // heading at the top of the page shown or the last one above it; at the
    // top of the page, none.
    QTextDocument* shown = Browser->document();
    FinishLayout(shown);
    const QList<Section> from = SectionsOf(*shown, Text(WordsFor(language_).contents));
    const QScrollBar* scroll = Browser->verticalScrollBar();
    int here = -1;
    int heading = -1;
    for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) continue;
        ++heading;
        if (heading >= from.size() || from.at(heading).anchor != Browser->source().fragment()) continue;
        const qreal top = shown->documentLayout()->blockBoundingRect(block).top() - scroll->value();
        if (top >= 0 && top < Browser->viewport()->height()) here = heading;
        break;
    }
    if (here < 0 && scroll->value() > 0)
        for (QTextBlock block = Browser->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
             block = block.previous())
            if (block.blockFormat().headingLevel() > 0) {
                for (QTextBlock before = block.previous(); before.isValid(); before = before.previous())
                    if (before.blockFormat().headingLevel() > 0) ++here;
                ++here;
                break;
            }
    QString target = QStringLiteral("qrc") + GuidePath(other);
    if (here > 0 && LanguageOfPath(Browser->source().path()) == language_) {
        QFile markdown(GuidePath(other));
        QTextDocument guide;
        if (markdown.open(QIODevice::ReadOnly)) guide.setMarkdown(QString::fromUtf8(markdown.readAll()));
        const QList<Section> to = SectionsOf(guide, Text(WordsFor(other).contents));
        const QList<int> match = Align(from, to);
        // The nearest section before it where the other guide has none of its own.
        for (int i = std::min(here, int(match.size()) - 1); i >= 0; --i)
            if (match.at(i) >= 0) {
                if (match.at(i) > 0) target += u'#' + to.at(match.at(i)).anchor;
                break;
            }
    }
    Go(QUrl(target));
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
    Label(language);
}

QSize THelpWindow::minimumSizeHint() const
{
    // As narrow as the widest language allows, so that a switch of language
    // never asks the window it stands in for more room.
    QSize least = QWidget::minimumSizeHint();
    for (const QSize& other : leastByLanguage_) least = least.expandedTo(other);
    return least;
}

void THelpWindow::MeasureLanguages()
{
    ensurePolished();
    for (const char* language : {"ru", "en"}) {
        Label(QLatin1String(language));
        if (layout()) layout()->invalidate();
        leastByLanguage_ << QWidget::minimumSizeHint();
    }
}

void THelpWindow::Label(const QString& language)
{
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
    const int top = Browser->TopPosition();
    QFont font = Browser->font();
    font.setPointSizeF(normalPointSize_ * kTextScales.at(scale_) / 100);
    Browser->setFont(font);
    Browser->ShowAtTop(top);
}

namespace {

// A set-up link only works in the window: on paper it is the words alone.
void PlainSetUpLinks(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            const QString target = format.anchorHref();
            if (!target.startsWith(QLatin1String("#setup-")) && !target.startsWith(QLatin1String("#diagram-")) &&
                !target.startsWith(QLatin1String("#tool-")))
                continue;
            format.setAnchor(false);
            format.clearProperty(QTextFormat::AnchorHref);
            format.clearProperty(QTextFormat::ForegroundBrush);
            format.clearProperty(QTextFormat::TextUnderlineStyle);
            format.setFontUnderline(false);
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
}

// The top and bottom of the `count`-th line (from 1) of `block` in the
// document's coordinates; the block's last where it has fewer.
std::pair<qreal, qreal> LineSpan(const QAbstractTextDocumentLayout* layout, const QTextBlock& block, int count)
{
    const QRectF bounds = layout->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() == 0) return {bounds.top(), bounds.bottom()};
    // The block's rectangle starts at its layout's position (a line the
    // pages pushed down keeps its own place below it).
    const QTextLine line = lines->lineAt(std::min(count, lines->lineCount()) - 1);
    return {bounds.top() + line.y(), bounds.top() + line.y() + line.height()};
}

// The page margins, 2 cm, in the document's own units (the layout scales
// them to the device it is laid out for).
qreal PageMargin(bool vertical)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dotsPerInch = !screen ? 96 : vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
    return std::round(2 / 2.54 * dotsPerInch);
}

// Lays `document` out in the pages of `device`, within margins of 2 cm.
void LayOutInPages(QTextDocument* document, QPagedPaintDevice& device)
{
    document->documentLayout()->setPaintDevice(&device);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setLeftMargin(PageMargin(false));
    frame.setRightMargin(PageMargin(false));
    frame.setTopMargin(PageMargin(true));
    frame.setBottomMargin(PageMargin(true));
    document->rootFrame()->setFrameFormat(frame);
    document->setPageSize(QSizeF(device.width(), device.height()));
    FinishLayout(document);
}

// Each heading starts a new page where it would otherwise stand on the last
// lines of one, apart from the text it heads: it keeps the first two lines
// of that text on its page. `document` is
// laid out in pages.
void KeepHeadingsWithText(QTextDocument* document)
{
    const QAbstractTextDocumentLayout* layout = document->documentLayout();
    const qreal page = document->pageSize().height();
    const auto pageOf = [page](qreal y) { return int(std::floor(y / page)); };
    for (QTextBlock heading = document->begin(); heading.isValid(); heading = heading.next()) {
        if (heading.blockFormat().headingLevel() == 0) continue;
        // The foot of the second line of text after the heading, in
        // whichever blocks it stands.
        qreal foot = -1;
        int lines = 0;
        for (QTextBlock text = heading.next(); text.isValid() && lines < 2; text = text.next()) {
            if (text.length() <= 1 || !text.layout()) continue;
            const int taken = std::min(2 - lines, text.layout()->lineCount());
            if (taken == 0) continue;
            lines += taken;
            foot = LineSpan(layout, text, taken).second;
        }
        if (lines == 0) break;
        const int headingPage = pageOf(LineSpan(layout, heading, 1).first);
        if (pageOf(foot - 1) == headingPage) continue;
        // A heading that starts its page already, over a picture taller than
        // the page, has nowhere better to go.
        const QTextBlock before = heading.previous();
        if (!before.isValid() || pageOf(layout->blockBoundingRect(before).bottom() - 1) < headingPage) continue;
        QTextBlockFormat breaking;
        breaking.setPageBreakPolicy(heading.blockFormat().pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(heading).mergeBlockFormat(breaking);
        FinishLayout(document);
    }
}

// Paints `document`, laid out in the pages of `device`, page by page, each
// with its number at the foot, right, as QTextDocument::print numbers them.
bool PaintPages(QTextDocument* document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QSizeF page = document->pageSize();
    const qreal scale = device.logicalDpiY() / (PageMargin(true) / (2 / 2.54));
    const QFont numbers(document->defaultFont(), &device);
    const QPointF numberAt(page.width() - PageMargin(false) * scale,
                           page.height() - PageMargin(true) * scale + QFontMetricsF(numbers).ascent() +
                               5 * device.logicalDpiY() / 72.0);
    for (int index = 0; index < document->pageCount(); ++index) {
        if (index > 0 && !device.newPage()) return false;
        const QRectF view(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black on white paper, whatever the screen's text colour.
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(numbers);
        const QString number = QString::number(index + 1);
        painter.drawText(QPointF(numberAt.x() - QFontMetricsF(numbers).horizontalAdvance(number), numberAt.y()),
                         number);
    }
    return painter.end();
}

}  // namespace

bool THelpWindow::PaintGuide(QPagedPaintDevice& device)
{
    // At the normal text size whatever the screen's, without the find bar's marks.
    const std::unique_ptr<QTextDocument> copy(Browser->document()->clone(Browser->document()));
    QFont font = Browser->font();
    font.setPointSizeF(normalPointSize_);
    copy->setDefaultFont(font);
    PlainSetUpLinks(copy.get());
    // The pictures at their own size, as the page has room for, whatever
    // width the window narrowed them to.
    FitPicturesTo(copy.get(), Browser->source(), std::numeric_limits<int>::max());
    LayOutInPages(copy.get(), device);
    KeepHeadingsWithText(copy.get());
    return PaintPages(copy.get(), device);
}
void THelpWindow::Print()
{
    phasorix::Print(this, language_, windowTitle(), [this](QPagedPaintDevice& device) { return PaintGuide(device); });
}

void THelpWindow::SaveAsPdf()
{
    const Words& words = WordsFor(language_);
    phasorix::SaveAs(this, language_, Text(words.pdfTitle), Text(words.pdfName), {FileKind::Pdf},
                     [this](const QString& path, FileKind) { return WritePdf(path); });
}

SaveOutcome THelpWindow::WritePdf(const QString& path)
{
    return phasorix::WritePdf(path, windowTitle(), [this](QPagedPaintDevice& device) { return PaintGuide(device); });
}

}  // namespace phasorix
