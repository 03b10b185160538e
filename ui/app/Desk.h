// The desk: where the windows beside the main one (the guide, the diagram)
// go on the screen, so that they keep out of the main window's way.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace phasorix {

// Where a companion goes when it is first shown: beside `taken` (the main
// window's frame and any companion already open), on the side of the
// screen's free area `room` with more space, narrowed to that space down to
// kNarrowest; over the main window at the right edge of `room` where
// neither side has that much.
QRect PlaceBeside(const QRect& taken, const QRect& room, QSize size);
inline constexpr int kNarrowest = 440;

// Places each companion it is given the first time it is shown, beside the
// main window and whichever other companion is open.
class TDesk : public QObject {
    Q_OBJECT

public:
    TDesk(QWidget& main, QObject* parent);

    // Places `companion` when it is first shown.
    void Add(QWidget* companion);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(QWidget& companion);

    QWidget& main_;
    QList<QWidget*> companions_;
    QList<QWidget*> placed_;
};

}  // namespace phasorix
