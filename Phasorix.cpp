// Phasorix: a calculator for complex numbers (impedances).
#include <QStringList>

#include "CommandLine.h"
#include "Startup.h"

int main(int argc, char* argv[])
{
    // The command line is read whole before the application object exists:
    // --version, --help and a refusal need no window system.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto answered = phasorix::ReadCommandLine(arguments, false).exitCode) return *answered;

    const auto application = phasorix::StartApplication(argc, argv);
    const phasorix::CommandLine line = phasorix::ReadCommandLine(QCoreApplication::arguments(), true);
    if (line.exitCode) return *line.exitCode;
    phasorix::CreateWindows(line);
    const int result = application->exec();
    phasorix::DestroyWindows();
    return result;
}
