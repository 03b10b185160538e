// How the program starts, in one place: the program itself and every window
// test start through here, so a change to start-up is made once.
#pragma once

#include <memory>

#include "Application.h"
#include "CommandLine.h"
#include "ToolBench.h"

namespace phasorix {

// Everything before the windows. The floating-point environment comes first,
// before anything computes; then the application object (the fonts' stand-ins,
// the style, Qt's texts in the user's language, the locale's separators) with
// the title its message boxes carry and the program's icon. Whatever must hold
// before the application exists, such as the Qt platform a test runs on, is
// set before this call.
std::unique_ptr<TApplication> StartApplication(int& argc, char** argv);

// Creates the two windows: the main window Form1, which opens in full mode,
// then the About dialog AboutBox, hidden; then shows the main window. The
// program does this once; a test may do it for each case, destroying them in
// between.
void CreateWindows();

// The same, then the workbench beside the main window with the tools the
// command line names (--guide, --diagram, --record, ...), the last named in
// front.
void CreateWindows(const CommandLine& line);

// Destroys the windows, the workbench and its tools (where they were made)
// and the About dialog first, and clears Form1 and AboutBox.
void DestroyWindows();

}  // namespace phasorix
