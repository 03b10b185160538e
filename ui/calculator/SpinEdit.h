// A spin edit: a one-line edit that holds a whole number as text, with a pair
// of small arrow buttons at its right end.
//
// The text is what the edit holds; the value is read from it at every use.
// Reading takes the text as a 32-bit whole number after optional spaces:
//   "7" -> 7     "  +07" -> 7     "-3" -> -3     "$C" -> 12     "0x10" -> 16
//   "xFFFFFFFF" -> -1     "" -> 0     "-" -> 0     "1.5" -> 0     "7 " -> 0
//   "2147483648" -> 0 (beyond 32 bits)
// Reading does not limit the value: "99" reads as 99 until the focus leaves
// the edit for another control, which writes the nearer limit.
#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QWidget>

#include <optional>

namespace phasorix {

// The text as a 32-bit whole number, or nothing when it cannot be read.
std::optional<int> ReadWholeNumber(const QString& text);

class TSpinButton;

class TSpinEdit : public QLineEdit {
    Q_OBJECT

public:
    TSpinEdit(QWidget* parent, int minValue, int maxValue);

    // The text read as a whole number; a text that cannot be read gives the minimum.
    int Value() const;
    // Writes the value, limited to the range, as plain decimal text.
    void SetValue(int value);

    // Up and Down, the arrow keys and the arrow buttons.
    void Step(int direction);

    TSpinButton* Button() const { return button_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Digits, "+", "-" and the locale's decimal separator, and nothing else.
    bool HoldsOnlyNumberCharacters(const QString& text) const;

    int minValue_;
    int maxValue_;
    TSpinButton* button_;
};

// The arrow buttons: the upper half steps up, the lower half down. A click
// steps once, when the mouse button is released over the half it was pressed
// on. Holding it steps after 400 ms, then every 100 ms while the pointer stays
// over that half, and once more on release over it.
class TSpinButton : public QWidget {
public:
    explicit TSpinButton(TSpinEdit* edit);

    static constexpr int kWidth = 15;
    static constexpr int kFirstRepeat = 400;
    static constexpr int kRepeat = 100;

    QRect UpRect() const;
    QRect DownRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int DirectionAt(QPoint point) const;

    TSpinEdit* edit_;
    int pressed_ = 0;    // +1 up, -1 down, 0 none
    bool over_ = false;  // the pointer is over the pressed half
    QBasicTimer repeat_;
};

}  // namespace phasorix
