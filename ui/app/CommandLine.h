// The program's command line: --guide opens the help window with the main
// one, --diagram the phasor diagram, --record the record of calculations; --version and --help answer on standard output and end the program;
// anything else is refused with a message and a non-zero exit, before any
// window opens. Qt's own options (-platform, -style, ...) are the
// application object's and never reach the program's reading.
#pragma once

#include <QStringList>

#include <optional>

namespace phasorix {

struct CommandLine {
    bool guide = false;            // --guide
    bool diagram = false;          // --diagram
    bool record = false;           // --record
    std::optional<int> exitCode;   // the program ends here, with this code, without a window
};

// Read twice. Before the application object exists (`arguments` straight from
// main), only --version and --help are answered, so they work where no window
// system does, over a remote shell too. After it (`arguments` as
// QCoreApplication::arguments() gives them, Qt's own options taken out),
// every remaining argument is --guide, --diagram, --record or refused.
CommandLine ReadCommandLine(const QStringList& arguments, bool applicationStarted);

}  // namespace phasorix
