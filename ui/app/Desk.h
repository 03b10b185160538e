// The desk: where the windows beside the main one (the guide, the diagram,
// the record, whatever comes after them) go on the screen, so that no
// control of the main window is ever hidden while they are open.
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "DeskPlan.h"

class QWidget;

namespace phasorix {

class TForm1;

// Where the rightmost control of `window` (every widget inside it that holds
// no other) ends, from its left edge.
int ControlsRight(const QWidget& window);

// The edges of `window`'s frame as the desk counts them: the frame that
// shows, as far as the window system can tell it yet (none before).
QMargins FrameEdges(const QWidget& window);

// Places the windows it is given beside the main window: the workbench
// each time it is shown or asks for another size, a tool floated out of it
// the first time, with PlanDesk on the main window's screen. It watches the
// main window from the start only for its title bar, which it keeps on the
// screen.
class TDesk : public QObject {
    Q_OBJECT

public:
    TDesk(TForm1& main, QObject* parent);

    // Arranges the desk whenever `companion` is shown.
    void Add(QWidget* companion);
    // Forgets `companion`, which is no window of its own any more.
    void Remove(QWidget* companion);
    // Takes `companion`'s size as the program's own (not the user's), asking
    // for an inside of `wanted` when it is next placed.
    void Expect(QWidget* companion, QSize wanted);
    // Arranges the desk now for `companion`, shown, asking for an inside of
    // `wanted` (unless the user has resized it since).
    void Place(QWidget* companion, QSize wanted);
    // The inside width the desk would give `companion` asking for an inside
    // of `wanted` with a least of `least`, as things stand (0 where the
    // screen has no room for it beside the main window); nothing moves.
    int WidthFor(QWidget* companion, QSize wanted, QSize least);

    // The highest inside `companion` can have on the main window's screen
    // with an inside `width` wide, its frame (or, before it is framed, the
    // main window's) counted: the screen's height, or where the screen has
    // no room for that width beside the main window, the height below the
    // main window's title bar as it stands.
    int HighestInside(const QWidget& companion, int width) const;
    // Whether the desk has placed `window`, one of the main window's companions.
    bool Places(const QWidget* window) const;

    // Whether `window` stands where the desk last put it (or was never placed).
    bool AsPlaced(const QWidget* window) const;

    // Whether the user has moved or resized `window` (the main window or a
    // companion) since the desk last placed it; the desk then leaves it.
    bool PlacedByUser(const QWidget* window) const;

    // Whether the desk waits for a window it placed to reach the screen, to
    // place it again with its real frame.
    bool Settling() const { return !settling_.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> window;
        QRect inside;  // its inside, as the desk left it
        QSize wanted;  // the inside's size it asked for, before the desk first placed it
        bool known = false;   // the desk has placed it
        bool framed = false;  // with its frame known
        bool byUser = false;  // moved or resized since
    };

    // Arranges the desk for `arriving`, first noting which windows the user
    // has moved since (not when only the frames have become known).
    void Arrange(QWidget* arriving, bool noteMoves = true);
    // The plan for `arriving`, asking for an inside of `wanted` and `least`
    // where given, taking `unframed` for frames not known yet, with the
    // frames it assumed and each companion's place.
    struct Planned {
        DeskPlan plan;
        qreal scale = 1;       // the screen's pixels to one of Qt's
        QRect available;       // the screen's room, as Qt tells it
        QMargins frame;        // the main window's frame's edges
        QRect mainFrame;       // the main window's frame, as the plan took it
        QList<Placed*> windows;
        QList<QMargins> margins;  // each companion's frame's edges
        QList<QSize> least;       // each companion's least inside
        QList<QRect> given;       // each companion's frame, as the plan took it
    };
    Planned Plan(QWidget* arriving, bool noteMoves, QSize wanted = {}, QSize least = {}, QMargins unframed = {});
    // Moves the main window down where its title bar starts above the screen.
    void KeepTitleInSight();
    void NoteUserMoves();
    Placed* Find(const QWidget* window);

    TForm1& main_;
    Placed mainPlace_;
    QList<Placed> companions_;
    // The frames' edges the last plan assumed for the companion arriving and
    // the main window, and that companion while it (or the main window) is
    // not yet on the screen.
    QMargins marginsUsed_;
    QMargins mainMarginsUsed_;
    QPointer<QWidget> settling_;
    bool titleChecked_ = false;
};

}  // namespace phasorix
