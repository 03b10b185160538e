// What the desk is asked about the real windows, as DeskTest takes it:
// the main window's design and each tool's size and least on the Linux
// platforms the tests run on (measured from the real widgets when this was
// written). WorkbenchTest holds the real windows to these figures, so that
// DeskTest, which links the desk's plan alone, plans for the windows as
// they are.
#pragma once

#include <QSize>

namespace phasorix::test {

// The main window's inside in full mode, its height in compact mode, and
// where its rightmost control ends.
inline constexpr QSize kMainSize(614, 510);
inline constexpr int kMainCompactHeight = 174;
inline constexpr int kMainControlsRight = 601;

// A tool as it asks to open (the size it is made at) and the least it
// works in (the guide's in the wider of its languages).
struct ToolSizes {
    const char* id;
    QSize size;
    QSize least;
};
inline constexpr ToolSizes kToolSizes[] = {
    {"guide", {720, 640}, {398, 87}},
    {"diagram", {640, 760}, {394, 485}},
    {"record", {760, 460}, {411, 193}},
};

}  // namespace phasorix::test
