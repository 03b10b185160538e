// Small pieces every window uses: buttons that carry a Tag, hints, fonts
// given by pixel height, and the wiring of a click to its handler.
#pragma once

#include <QFont>
#include <QPushButton>
#include <QString>

#include "Application.h"

class QKeyEvent;

namespace phasorix {

// A push button with a small integer the handlers read (the sign of the sum
// and difference buttons, the state of the Mode button). Enter presses a
// focused button, as the space bar does.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent) : QPushButton(parent) {}

    int Tag = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A handler takes the control that was clicked, which is how one handler
// serves the sum and difference buttons.
template <class Receiver>
void OnClick(TButton* button, Receiver* receiver, void (Receiver::*handler)(QObject* sender))
{
    QObject::connect(button, &QAbstractButton::clicked, receiver,
                     [button, receiver, handler] { Dispatch(button, [&] { (receiver->*handler)(button); }); });
}

// Sets a control's hint: shown half a second after the pointer rests on it,
// for two and a half seconds, disabled controls included. A screen reader
// reads the same text as the control's description.
void SetHint(QWidget* control, const QString& hint);

// Centres a top-level window, its frame included as far as the window system
// has told it, on the primary screen.
void CentreOnPrimaryScreen(QWidget* window);

// The two families the windows are designed with; where one is missing a
// stand-in with Cyrillic takes its place (see the application object).
inline const QString kComicSansMs = QStringLiteral("Comic Sans MS");
inline const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// Fonts are given by the pixel height of their characters.
QFont PixelFont(const QString& family, int pixelHeight);

}  // namespace phasorix
