// Small pieces every window uses: the creation of a named control at its
// place, buttons that carry a Tag, the wiring of a click to its handler,
// hints and the first placing of a window.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>

#include <utility>

#include "Application.h"

class QKeyEvent;

namespace phasorix {

// Creates a control inside `parent`, named as the windows' code and tests
// know it, at its place in the parent (left, top, width, height). Arguments
// after the place go to the control's constructor after the parent.
template <class Control, class... Arguments>
Control* NewControl(QWidget* parent, const char* name, QRect place, Arguments&&... arguments)
{
    auto* control = new Control(parent, std::forward<Arguments>(arguments)...);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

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

// A handler takes the button that was clicked, which is how one handler
// serves the sum and difference buttons; `action` is what the click runs,
// named here once for whoever watches it. Whatever the handler throws goes
// to the application's failure handler.
template <class Receiver>
void OnClick(TButton* button, Receiver* receiver, void (Receiver::*handler)(TButton* sender), Action action = {})
{
    QObject::connect(button, &QAbstractButton::clicked, receiver, [button, receiver, handler, action] {
        Dispatch(button, action, [&] { (receiver->*handler)(button); });
    });
}

// Sets a control's hint: shown half a second after the pointer rests on it,
// for two and a half seconds, disabled controls included. A screen reader
// reads the same text as the control's description.
void SetHint(QWidget* control, const QString& hint);

// Centres a top-level window on the primary screen when it is first shown,
// in the size it has then, and never again: later showings keep wherever it
// was left. Where the window system places windows itself (Wayland), the
// window goes where the compositor puts it.
void CentreOnFirstShowing(QWidget* window);

}  // namespace phasorix
