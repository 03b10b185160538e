// The workbench's own arithmetic: how large it is with its tools docked as
// they stand, and whether a tool opening goes beside the tools docked or
// tabbed with the one in front. Plain sizes in and out, no widget: the
// workbench measures its chrome and its tools and asks the desk for the
// width, and DeskTest asks the same questions of the desk's plan alone.
#pragma once

#include <QList>
#include <QMargins>
#include <QSize>

#include <functional>

#include "DeskPlan.h"

namespace phasorix {

// What the workbench adds around its tools, as its style draws it (the
// layout's own figures come only once the window system has shown the
// window, later than the desk needs them).
struct BenchChrome {
    int menuBar = 0;    // the menu bar's height
    int dockTitle = 0;  // a dock's title bar's height
    int dockFrame = 0;  // a dock's frame, on each side
    int separator = 0;  // between two places side by side
    int tabBar = 0;     // a row of tabs, where tools share a place
};

// A tool docked: the inside it asks for, the least it works in, and its
// group (the tools of one group share a place, tabbed; groups stand side by
// side).
struct BenchTool {
    QSize wanted;
    QSize least;
    int group = 0;
};

// The workbench's inside with `tools` docked as their groups stand: its
// least, or (`wanted`) its least grown by what each group asks for above
// its own least. A group takes the most any of its tools needs, and a row
// of tabs where it holds more than one.
QSize BenchSize(const QList<BenchTool>& tools, const BenchChrome& chrome, bool wanted);

// Where a tool opening docks, and the workbench's sizes with it docked.
struct BenchDocking {
    int group = 0;           // its own new group, or the one it is tabbed in
    bool sideBySide = true;  // beside the groups docked, or tabbed
    bool allInOne = false;   // every tool docked tabbed in that group with it
    QSize least;
    QSize wanted;
};

// The width the desk gives the workbench's inside where it asks for an
// inside of `wanted` with a least of `least` (0 where the desk finds it no
// room beside the calculator).
using BenchWidthFor = std::function<int(QSize wanted, QSize least)>;

// A tool opening (`arriving`, its group a new one) among the tools
// `docked`: beside them where the desk gives the workbench the width for
// every group and the new one at their least, else tabbed with the tool in
// front (its group `frontGroup`) where the desk has room for that, else in
// the place that has room and leaves the workbench narrowest; where no one
// place has, all of them tabbed in the front one's, if that has room, so
// that the workbench goes over the calculator only where nothing else can.
// Decided once, as it opens; a resize later never re-tabs.
BenchDocking DockTool(const QList<BenchTool>& docked, const BenchTool& arriving, int frontGroup,
                      const BenchChrome& chrome, const BenchWidthFor& widthFor);

// The width the desk's plan gives companion `which`'s frame, 0 where it found
// no room (the companion at the screen's edge over the main window).
int GivenWidth(const DeskPlan& plan, int which);

}  // namespace phasorix
