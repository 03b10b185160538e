// The program's command line: each tool's option (--guide, --diagram,
// --record, ..., from the tools' rows) opens the workbench with that tool
// beside the main window, the last named in front; --version and --help
// answer on standard output and end the program;
// anything else is refused with a message and exit code 2, before any window
// opens and before the window system is asked for. Qt's own options
// (-platform, -style, ...) are the application object's.
#pragma once

#include <QStringList>

#include <optional>

namespace phasorix {

struct CommandLine {
    QStringList tools;             // the tools' ids, in the order named ("guide", "diagram")
    std::optional<int> exitCode;   // the program ends here, with this code, without a window
};

// What --help prints, from the tools' rows.
QString Usage();

// Read twice. Before the application object exists (`arguments` straight from
// main) every argument is read: --version and --help are answered, Qt's own
// options are passed over with their values, and anything else is refused,
// so none of it needs a window system, over a remote shell neither. After it
// (`arguments` as QCoreApplication::arguments() gives them, with the options
// Qt took out), every remaining argument is a tool's option or refused:
// an option Qt has only on another platform (-display, -visual: X11's) stays
// in the list there and is refused then.
CommandLine ReadCommandLine(const QStringList& arguments, bool applicationStarted);

}  // namespace phasorix
