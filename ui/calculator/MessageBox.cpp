#include "MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace phasorix {

namespace {

// Messages are a line or two, but the conversion error quotes the whole field
// text, which may be a megabyte without a space or full of line breaks. Laid
// out in the box's label such a text makes the box wider and taller than the
// screen, with its OK button off it, and takes seconds to lay out. So a text
// that does not fit a label of moderate size goes into a scrolling area.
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

// The characters at which Qt's text document starts a new block.
bool BreaksTheLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

}  // namespace

TMessageBox::TMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* owner)
    : QMessageBox(icon, caption, QString(), Ok, owner)
{
    // The text shows as it is: a field text such as "<b>1</b>" is quoted, not
    // drawn in bold. Until it is known to fit, the label must not lay it out.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
    // The label that shows the text: QMessageBox gives no access to it, but
    // it is the one label that holds the text.
    if (!text.isEmpty()) {
        for (QLabel* label : findChildren<QLabel*>())
            if (label->text().size() == text.size() && label->text() == text) label_ = label;
    }

    const QRect screen = (owner ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize labelRoom(std::min(screen.width() / 2, 500), screen.height() / 3);
    if (label_ && !FitsInLabel(text, label_->font(), labelRoom))
        ShowInScrollingArea(QSize(std::min(screen.width() / 2, 560), screen.height() / 2));
    if (!area_) setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (label_) label_->installEventFilter(this);
}

void TMessageBox::ShowInScrollingArea(QSize room)
{
    // The area takes the label's place in the box's grid.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    const int index = grid ? grid->indexOf(label_) : -1;
    if (index < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    label_->hide();

    area_ = new TMessageArea(text(), this);
    area_->setObjectName(QStringLiteral("messageArea"));
    area_->setFixedSize(room);
    area_->installEventFilter(this);
    grid->addWidget(area_, row, column, rows, columns);
}

QString TMessageBox::CopiedText() const
{
    if (area_) {
        const QString selected = area_->SelectedText();
        if (!selected.isEmpty()) return selected;
    } else if (label_ && label_->hasSelectedText()) {
        return label_->selectedText();
    }
    return text();
}

void TMessageBox::keyPressEvent(QKeyEvent* event)
{
    // Qt copies a message box with Ctrl+C on Windows only.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopiedText());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void TMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    // Qt centres a box over the window it belongs to, which may stand at the
    // screen's edge: the box is kept whole on the screen, its OK button in reach.
    if (!screen()) return;
    const QRect room = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int x = std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y()) move(pos() + QPoint(x - frame.x(), y - frame.y()));
}

bool TMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    // In the label or the area too, where nothing selected would copy nothing.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopiedText());
        return true;
    }
    return QMessageBox::eventFilter(watched, event);
}

TMessageArea::TMessageArea(const QString& text, QWidget* parent) : QPlainTextEdit(parent), text_(text)
{
    constexpr qsizetype kLongestBlock = 4096;
    QString shown;
    shown.reserve(text.size() + text.size() / kLongestBlock + 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (;;) {
        blockStarts_ << start;
        const qsizetype limit = std::min(text.size(), start + kLongestBlock);
        qsizetype end = start;
        while (end < limit && !BreaksTheLine(text[end])) ++end;
        if (end == text.size()) {
            shown += QStringView(text).mid(start);
            break;
        }
        qsizetype next = end;
        if (BreaksTheLine(text[end])) {
            // "\r\n" is one line break, as the text document takes it.
            next = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        } else {
            characters.setPosition(end);
            if (!characters.isAtBoundary()) {
                const qsizetype previous = characters.toPreviousBoundary();
                if (previous > start) end = previous;
            }
            next = end;
        }
        shown += QStringView(text).mid(start, end - start);
        shown += u'\n';
        start = next;
    }

    setReadOnly(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFocusPolicy(Qt::ClickFocus);
    setPlainText(shown);
}

qsizetype TMessageArea::InMessage(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const int number = std::clamp(block.blockNumber(), 0, int(blockStarts_.size()) - 1);
    return std::min(text_.size(), blockStarts_[number] + (position - block.position()));
}

QString TMessageArea::SelectedText() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return QString();
    const qsizetype from = InMessage(cursor.selectionStart());
    return text_.mid(from, InMessage(cursor.selectionEnd()) - from);
}

QMimeData* TMessageArea::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(SelectedText());
    return data;
}

QMessageBox::StandardButton ShowMessage(const QString& caption, const QString& text, QMessageBox::Icon icon,
                                        QWidget* fallback)
{
    const QPointer<QWidget> active = QApplication::activeWindow() ? QApplication::activeWindow() : fallback;
    TMessageBox box(icon, caption, text, active);
    box.setWindowModality(Qt::ApplicationModal);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    if (active && active->isVisible()) active->activateWindow();
    return pressed;
}

}  // namespace phasorix
