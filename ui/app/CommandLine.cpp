#include "CommandLine.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace phasorix {

namespace {

// A program of the Windows subsystem has no console of its own: where its
// output goes nowhere, it answers in the console it was started from. Output
// sent to a file or a pipe is left where it goes.
void Write(FILE* stream, const QString& text)
{
#ifdef Q_OS_WIN
    const HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if ((handle == nullptr || handle == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
        std::freopen("CONOUT$", "w", stream);
#endif
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

const char* const kUsage =
    "Usage: phasorix [--guide] [--diagram] [--record]\n"
    "A calculator for complex numbers and impedances, in exponential and\n"
    "algebraic form.\n"
    "\n"
    "  --guide     open the guide for learners beside the calculator\n"
    "  --diagram   open the phasor diagram of the three numbers beside it\n"
    "  --record    open the record of calculations beside it\n"
    "  --version   print the program's version and exit\n"
    "  --help      print this help and exit\n"
    "\n"
    "In the program, F1 opens the guide, F2 the diagram and F3 the record.\n"
    "Qt's own options, such as -platform and -style, are accepted too.\n";

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments, bool applicationStarted)
{
    CommandLine line;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--help" || argument == u"-h") {
            Write(stdout, QString::fromLatin1(kUsage));
            line.exitCode = 0;
            return line;
        }
        if (argument == u"--version") {
            Write(stdout, QStringLiteral("Phasorix " PHASORIX_VERSION "\n"));
            line.exitCode = 0;
            return line;
        }
    }
    if (!applicationStarted) return line;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--guide") {
            line.guide = true;
            continue;
        }
        if (argument == u"--diagram") {
            line.diagram = true;
            continue;
        }
        if (argument == u"--record") {
            line.record = true;
            continue;
        }
        Write(stderr, (argument.startsWith(u'-') ? QStringLiteral("phasorix: unknown option '%1'\n")
                                                 : QStringLiteral("phasorix: unexpected argument '%1': the "
                                                                  "program opens no files\n"))
                              .arg(argument) +
                          QStringLiteral("Try 'phasorix --help'.\n"));
        line.exitCode = 2;
        return line;
    }
    return line;
}

}  // namespace phasorix
