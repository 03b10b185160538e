#include "Application.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

#include "Controls.h"
#include "Failures.h"

namespace phasorix {

namespace {

// The windows are laid out to the pixel for the classic Windows look, whose
// group boxes put their caption on the frame line; Qt draws that look on
// every platform. Hints wake up half a second after the pointer comes to rest.
class TStyle : public QProxyStyle {
public:
    TStyle() : QProxyStyle(QStringLiteral("Windows")) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The windows ask for "Comic Sans MS" and "MS Sans Serif". Where those are
// missing, free fonts of the same character stand in; each must carry
// Cyrillic, since every caption is Russian.
void SubstituteFonts()
{
    QFont::insertSubstitutions(kComicSansMs,
                               {QStringLiteral("Andika"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(kMsSansSerif,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

// The user's locale for numbers. Qt reads the system locale once per process,
// so after a change we read the same variables again, in the same order, and
// look the name up in Qt's own locale data (the C library knows only the
// locales generated on this machine).
QLocale UserNumericLocale()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) return QLocale(QString::fromLocal8Bit(name));
    }
    return QLocale::c();
#else
    return QLocale::system();
#endif
}

// Messages are a line or two, but the conversion error quotes the whole field
// text, which may be a megabyte without a space or full of line breaks. Laid
// out in the box's label such a text makes the box wider and taller than the
// screen, with its OK button off it, and takes seconds to lay out. So a text
// that does not fit a label of moderate size goes into a read-only scrolling
// area instead; the box still carries the whole text as its own.
constexpr qsizetype kLongestLabelText = 2048;

bool FitsInLabel(const QString& text, const QFont& font, QSize room)
{
    if (text.size() > kLongestLabelText) return false;
    // Qt's label breaks lines only between words, and a word wider than the
    // box widens the box.
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), room.height()),
                                                         Qt::TextWordWrap, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The text cut into paragraphs of at most a few thousand characters, each
// wrapped anywhere by the area. One paragraph of a megabyte would take the
// text layout over a minute; these are laid out only as they scroll into
// view. The cuts fall between characters as the user sees them, never inside
// a surrogate pair or before a combining mark.
QString InParagraphs(const QString& text)
{
    constexpr qsizetype kParagraph = 4096;
    QString result;
    result.reserve(text.size() + text.size() / kParagraph + 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf(u'\n', start);
        qsizetype end = std::min(text.size(), start + kParagraph);
        if (newline >= 0 && newline < end) {
            end = newline + 1;
        } else if (end < text.size()) {
            characters.setPosition(end);
            if (!characters.isAtBoundary()) {
                const qsizetype previous = characters.toPreviousBoundary();
                if (previous > start) end = previous;
            }
        }
        result += QStringView(text).mid(start, end - start);
        if (end < text.size() && !result.endsWith(u'\n')) result += u'\n';
        start = end;
    }
    return result;
}

// Puts the text of a box into a scrolling area in place of its label, sized
// to leave the box well inside the screen.
void ShowInScrollingArea(QMessageBox& box, const QString& text, QSize room)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid) {
        box.setText(text);
        return;
    }
    // A selectable label would lay the whole text out even while hidden.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->hide();
    box.setText(text);

    auto* area = new QPlainTextEdit(&box);
    area->setObjectName(QStringLiteral("messageArea"));
    area->setReadOnly(true);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setFocusPolicy(Qt::ClickFocus);
    area->setPlainText(InParagraphs(text));
    area->setFixedSize(room);
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->addWidget(area, row, column, rows, columns);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SubstituteFonts();
    setStyle(new TStyle);
    installEventFilter(this);
    ReadLocaleSeparators();
}

void TApplication::ReadLocaleSeparators()
{
    const QLocale locale = UserNumericLocale();
    Separators separators;
    separators.decimal = LocaleSeparator(locale.decimalPoint().toStdString(), ".");
    separators.thousands = LocaleSeparator(locale.groupSeparator().toStdString(), ",");
    separators_ = std::move(separators);
}

QMessageBox::StandardButton TApplication::MessageBox(const QString& text, QMessageBox::Icon icon)
{
    const QPointer<QWidget> active = activeWindow();
    QMessageBox box(icon, title_, QString(), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // The text shows as it is: a field text such as "<b>1</b>" is quoted, not
    // drawn in bold.
    box.setTextFormat(Qt::PlainText);
    const QRect screen = (active ? active->screen() : primaryScreen())->availableGeometry();
    const QSize labelRoom(std::min(screen.width() / 2, 500), screen.height() / 3);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (FitsInLabel(text, label ? label->font() : box.font(), labelRoom))
        box.setText(text);
    else
        ShowInScrollingArea(box, text, QSize(std::min(screen.width() / 2, 560), screen.height() / 2));
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    if (active && active->isVisible()) active->activateWindow();
    return pressed;
}

void TApplication::HandleException(QObject* /*sender*/, const std::exception* failure)
{
    // A control that holds the mouse would keep it through the box and
    // swallow the clicks meant for it.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

    if (dynamic_cast<const EAbort*>(failure)) return;

    std::string message = "Unknown failure";
    if (const auto* ours = dynamic_cast<const Exception*>(failure))
        message = ours->Message();
    else if (failure)
        message = failure->what();
    MessageBox(QString::fromStdString(ErrorBoxText(message)), QMessageBox::Critical);
}

bool TApplication::event(QEvent* event)
{
    // Between actions only: events are handled one at a time.
    if (event->type() == QEvent::LocaleChange) ReadLocaleSeparators();
    return QApplication::event(event);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !showHint_) return true;
    return QApplication::eventFilter(watched, event);
}

TApplication* Application()
{
    return static_cast<TApplication*>(QCoreApplication::instance());
}

}  // namespace phasorix
