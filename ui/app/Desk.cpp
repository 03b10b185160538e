#include "Desk.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace phasorix {

QRect PlaceBeside(const QRect& taken, const QRect& room, QSize size)
{
    const int rightRoom = room.right() - taken.right();
    const int leftRoom = taken.left() - room.left();
    const int height = qMin(qMax(size.height(), taken.height()), room.height());
    const int top = qBound(room.top(), taken.top(), qMax(room.top(), room.bottom() + 1 - height));
    int width = qMin(size.width(), room.width());
    int left = room.right() + 1 - width;
    if (qMax(rightRoom, leftRoom) >= kNarrowest) {
        width = qMin(width, qMax(rightRoom, leftRoom));
        left = rightRoom >= leftRoom ? taken.right() + 1 : taken.left() - width;
    }
    return {left, top, width, height};
}

TDesk::TDesk(QWidget& main, QObject* parent) : QObject(parent), main_(main) {}

void TDesk::Add(QWidget* companion)
{
    companions_ << companion;
    companion->installEventFilter(this);
    connect(companion, &QObject::destroyed, this, [this, companion] {
        companions_.removeAll(companion);
        placed_.removeAll(companion);
    });
}

bool TDesk::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* companion = static_cast<QWidget*>(watched);
        if (companions_.contains(companion) && !placed_.contains(companion)) {
            placed_ << companion;
            Place(*companion);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TDesk::Place(QWidget& companion)
{
    // A Wayland compositor places windows itself.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    const QScreen* screen = main_.screen();
    if (!screen) return;
    // The main window and the other companions that are open, as one block:
    // the guide and the diagram stand on either side of the main window
    // where the screen has room, rather than one over the other.
    QRect taken = main_.frameGeometry();
    for (const QWidget* other : companions_)
        if (other != &companion && other->isVisible() && !other->isMinimized()) taken = taken.united(other->frameGeometry());
    // The frame as far as the window system has told it: the place is the
    // frame's, the size asked for is the inside's.
    const QMargins frame = companion.windowHandle() ? companion.windowHandle()->frameMargins() : QMargins();
    const QRect place = PlaceBeside(taken, screen->availableGeometry(), companion.size().grownBy(frame));
    companion.resize(place.size().shrunkBy(frame));
    companion.move(place.topLeft());
}

}  // namespace phasorix
