#include "SpinEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdint>

#include "Application.h"

namespace phasorix {

namespace {

// Backspace, Escape, Tab, the Ctrl combinations as the keyboard delivers
// them: Qt's line edit types none of them.
bool IsControlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control;
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

std::optional<int> ReadWholeNumber(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ') ++i;
    if (i == n) return std::nullopt;

    // Hexadecimal: "$", "x" or "0x", no sign, at most 32 bits taken as signed.
    qsizetype prefix = 0;
    if (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')
        prefix = 1;
    else if (text[i] == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X'))
        prefix = 2;
    if (prefix) {
        i += prefix;
        if (i == n) return std::nullopt;
        std::uint64_t value = 0;
        for (; i < n; ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n) return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

TSpinEdit::TSpinEdit(QWidget* parent, int minValue, int maxValue)
    : QLineEdit(parent), minValue_(minValue), maxValue_(maxValue), button_(new TSpinButton(this))
{
    setTextMargins(0, 0, TSpinButton::kWidth, 0);
}

int TSpinEdit::Value() const
{
    return ReadWholeNumber(text()).value_or(minValue_);
}

void TSpinEdit::SetValue(int value)
{
    setText(QString::number(std::clamp(value, minValue_, maxValue_)));
}

void TSpinEdit::Step(int direction)
{
    // Computed in 64 bits: a text may read as the largest 32-bit number.
    const std::int64_t stepped = std::int64_t{Value()} + direction;
    SetValue(static_cast<int>(std::clamp<std::int64_t>(stepped, minValue_, maxValue_)));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        Step(1);
        return;
    case Qt::Key_Down:
        Step(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        return;
    default:
        break;
    }

    // Keys that type nothing (cursor movement, Delete, dead keys), control
    // characters (Backspace, and the Ctrl combinations that copy, cut and
    // paste) and Qt's Ctrl and Ctrl+Shift commands pass. Every other key
    // types its text, whatever modifier made it (Alt, AltGr, Meta), and is
    // refused unless it is a character a number holds. A paste goes in
    // unfiltered.
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool command = (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) &&
                         !(!typed.isEmpty() && typed[0].category() == QChar::Other_Format);
    if (typed.isEmpty() || IsControlCharacter(typed[0]) || command || HoldsOnlyNumberCharacters(typed)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QApplication::beep();
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text an input method commits (a composed character, a dead key's
    // accent, a word from a candidate list) is typing too. The text being
    // composed still shows until then.
    if (event->commitString().isEmpty() || HoldsOnlyNumberCharacters(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    QApplication::beep();
}

bool TSpinEdit::HoldsOnlyNumberCharacters(const QString& text) const
{
    const QString decimal = QString::fromStdString(Application()->LocaleSeparators().decimal);
    for (qsizetype i = 0; i < text.size();) {
        if ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u'+' || text[i] == u'-') {
            ++i;
        } else if (!decimal.isEmpty() && QStringView(text).mid(i).startsWith(decimal)) {
            i += decimal.size();
        } else {
            return false;
        }
    }
    return !text.isEmpty();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // Only when the focus moves on to another control: a window that merely
    // loses activation keeps the text as typed. A text that cannot be read,
    // or an in-range text written another way ("+07", "$A"), stays as it is.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        const std::optional<int> value = ReadWholeNumber(text());
        if (value && (*value < minValue_ || *value > maxValue_)) SetValue(*value);
    }
    QLineEdit::focusOutEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    button_->setGeometry(width() - frame - TSpinButton::kWidth, frame, TSpinButton::kWidth, height() - 2 * frame);
}

TSpinButton::TSpinButton(TSpinEdit* edit) : QWidget(edit), edit_(edit)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

QRect TSpinButton::UpRect() const
{
    return QRect(0, 0, width(), height() / 2);
}

QRect TSpinButton::DownRect() const
{
    return QRect(0, height() / 2, width(), height() - height() / 2);
}

int TSpinButton::DirectionAt(QPoint point) const
{
    if (UpRect().contains(point)) return 1;
    if (DownRect().contains(point)) return -1;
    return 0;
}

void TSpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const int direction : {1, -1}) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = direction > 0 ? UpRect() : DownRect();
        const bool sunken = pressed_ == direction && over_;
        option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

        QStyleOption arrow = option;
        arrow.rect = option.rect.adjusted(3, 1, -3, -1);
        if (sunken) arrow.rect.translate(1, 1);
        style()->drawPrimitive(direction > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                               &painter, this);
    }
}

void TSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    pressed_ = DirectionAt(event->position().toPoint());
    over_ = pressed_ != 0;
    if (pressed_) repeat_.start(kFirstRepeat, this);
    update();
}

void TSpinButton::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = pressed_ != 0 && DirectionAt(event->position().toPoint()) == pressed_;
    if (over != over_) {
        over_ = over;
        update();
    }
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) return;
    repeat_.stop();
    const int direction = pressed_;
    pressed_ = 0;
    over_ = false;
    update();
    if (DirectionAt(event->position().toPoint()) == direction) edit_->Step(direction);
}

void TSpinButton::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != repeat_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // The release may never reach us (the window lost the mouse to a box):
    // then the button lets go by itself.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        repeat_.stop();
        pressed_ = 0;
        over_ = false;
        update();
        return;
    }
    repeat_.start(kRepeat, this);
    if (over_) edit_->Step(pressed_);
}

}  // namespace phasorix
