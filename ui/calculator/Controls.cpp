#include "Controls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace phasorix {

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Qt presses a button on Enter only inside a dialog; the main window is
    // not one, yet Enter on a focused button must press it there too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void SetHint(QWidget* control, const QString& hint)
{
    control->setToolTip(hint);
    control->setToolTipDuration(2500);
    control->setAccessibleDescription(hint);
}

namespace {

// Centres a top-level window, its frame included as far as the window system
// has told it, on the primary screen.
void CentreOnPrimaryScreen(QWidget* window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize outer = window->size().grownBy(frame);
    // move() places the frame's top-left corner.
    window->move(screen.x() + (screen.width() - outer.width()) / 2, screen.y() + (screen.height() - outer.height()) / 2);
}

// Watches a window for its first showing, places it, and goes.
class TFirstShowing : public QObject {
public:
    explicit TFirstShowing(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes before the window is mapped, so the window
        // appears where it is put here.
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            deleteLater();
            // A Wayland client cannot place its own windows: the compositor
            // chooses where they appear and ignores a position asked for.
            if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
                CentreOnPrimaryScreen(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

}  // namespace

void CentreOnFirstShowing(QWidget* window)
{
    new TFirstShowing(window);
}

}  // namespace phasorix
