// The desk's plan: where the workbench (and a tool floated out of it) goes
// on the screen beside the calculator, so that none of the calculator's
// controls nor its title bar is hidden while the screen has room for it.
// Plain rectangles in, plain rectangles out: no window is asked or moved
// here (Desk does that), so a table of screens can check every case.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace phasorix {

// The width a companion may be narrowed to beside the main window where
// the main window stays where it is.
inline constexpr int kBeside = 440;
// The narrowest a companion is made where the desk makes room for it.
inline constexpr int kNarrowest = 360;
// The lowest a companion is made where companions stand one above another.
inline constexpr int kLowest = 300;
// The frame taken for a window the window system has not framed yet where a
// decision cannot wait for it (a tool docking beside another as the program
// starts with several): as thick as the thickest the desk is checked with,
// so that no frame learnt later leaves less room than the decision took.
inline constexpr QMargins kUnframed(8, 31, 8, 8);

// The main window as the desk sees it. All rectangles are frames (the
// window system's decorations included), in the screen's logical pixels.
struct DeskMain {
    QRect frame;             // where it is now, in whichever Mode
    int fullHeight = 0;      // its frame's height in full mode: the room kept for it in either Mode
    int controlsRight = 0;   // from the frame's left edge, where its rightmost control ends
    int titleHeight = 0;     // the frame's top edge (the title bar), which stays in sight too
    bool placedByUser = false;  // the user has moved it: it stays
};

// A companion open, or about to open.
struct DeskCompanion {
    QSize size;          // the frame it asks for
    QSize least;         // the least frame it can work in
    QRect frame;         // where it is now
    bool arriving = false;      // being shown now
    bool placedByUser = false;  // the user has moved or resized it: it stays
};

// How the desk made room, from the best case to the worst.
enum class DeskLayout {
    Beside,        // beside the main window, which stays where it is
    MainMoved,     // the main window moved toward a screen edge, the companions in the rest
    OverMargin,    // the companions also over the main window's margin right of its controls
    OverEachOther, // the one arriving beside the main window (or over its margin), over the other companions
    NoRoom,        // no room: the one arriving at the screen's right edge, over the main window's
                   // right part, the main window at the left edge (unless the user placed it)
};

struct DeskPlan {
    DeskLayout layout = DeskLayout::NoRoom;
    QPoint main;              // the main window's frame's top-left corner
    QList<QRect> companions;  // each companion's frame, in the order given
};

// Arranges the main window and its companions on the screen area `room`.
// Companions the user placed keep their frames; the others, the ones
// arriving among them, are lined up beside the main window side by side or
// one above the other, in the order given, narrowed where needed. The main
// window keeps its size and moves only where it must to make room, and only
// when the user has not placed it; only where that is not enough do the
// companions take its margin right of its controls. Where there is no room
// for all the companions, the one arriving goes beside the main window over
// the others (several arriving at once come in turn); where there is none
// even for that, the one arriving goes to the screen's right edge over the
// main window's right part, below its title bar, and the main window to the
// left edge (NoRoom; where the main window is larger than `room`, it stays).
DeskPlan PlanDesk(const QRect& room, const DeskMain& main, const QList<DeskCompanion>& companions);

// The width a companion opens at on Wayland, where the compositor places
// windows and a program cannot move them: no wider than `room` less the
// main window, yet not under the least it can work in.
int WaylandWidth(int roomWidth, int mainWidth, int wanted, int least);

}  // namespace phasorix
