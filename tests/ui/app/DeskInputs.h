// What the desk is asked about the real windows, as DeskTest takes it:
// the main window's design, each tool's size and least and what the
// workbench adds around its tools, on the Linux platforms the tests run on
// (measured from the real widgets when this was written). WorkbenchTest
// holds the real windows to these figures, so that DeskTest, which links
// the desk's plan alone, plans for the windows as they are.
#pragma once

#include <QSize>

#include "BenchPlan.h"

namespace phasorix::test {

// The main window's inside in full mode, its height in compact mode, and
// where its rightmost control ends.
inline constexpr QSize kMainSize(614, 510);
inline constexpr int kMainCompactHeight = 174;
inline constexpr int kMainControlsRight = 601;

// A tool as it asks to open (the size it is made at) and the least it
// works in, in the wider of the two languages (the Russian words are longer).
struct ToolSizes {
    const char* id;
    QSize size;
    QSize least;
};
inline constexpr ToolSizes kToolSizes[] = {
    {"guide", {720, 640}, {360, 108}},      {"diagram", {640, 760}, {382, 485}}, {"record", {760, 460}, {367, 263}},
    {"quantities", {720, 420}, {367, 359}}, {"system", {640, 480}, {385, 262}}, {"elements", {640, 480}, {252, 239}},
    {"power", {640, 480}, {377, 440}},
};

// The menu bar, a dock's title and frame, the separator between two docks
// side by side and a row of tabs, as the workbench measures them.
inline constexpr BenchChrome kBenchChrome{18, 20, 4, 4, 22};

}  // namespace phasorix::test
