#include "CommandLine.h"

#include <cstdio>

#include "Tools.h"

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

// The options the application object takes out of the command line itself
// (QGuiApplication, QApplication and their platform plugins, X11's among
// them), and whether each takes the next argument as its value. Qt accepts
// each with one dash or two, and a few as "-style=fusion" too.
struct QtOption {
    const char* name;
    bool takesValue;
};

constexpr QtOption kQtOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true}, {"qwindowicon", true},  {"geometry", true},
    {"title", true},     {"icon", true},               {"session", true},       {"style", true},
    {"stylesheet", true}, {"display", true},           {"name", true},          {"visual", true},
    {"qmljsdebugger", true}, {"reverse", false},       {"testability", false},  {"widgetcount", false},
    {"nograb", false},   {"dograb", false},            {"qdevel", false},       {"qdebug", false},
};

// The Qt option `argument` is, or null.
const QtOption* QtOptionOf(const QString& argument)
{
    if (!argument.startsWith(u'-')) return nullptr;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    if (equals >= 0) name.truncate(equals);
    for (const QtOption& option : kQtOptions)
        if (name == QLatin1String(option.name)) return &option;
    return nullptr;
}

CommandLine Refuse(const QString& message)
{
    Write(stderr, message + QStringLiteral("Try 'phasorix --help'.\n"));
    CommandLine line;
    line.exitCode = 2;
    return line;
}

}  // namespace

namespace {

// `text` in lines of at most 72 characters, broken between words.
QString Wrapped(const QString& text)
{
    QString out, line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > 72) {
            out += line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + line + u'\n';
}

}  // namespace

QString Usage()
{
    QString options;
    qsizetype widest = 9;  // "--version"
    for (const ToolRow& row : ToolRows()) widest = qMax(widest, row.option.size());
    QStringList lines, inProgram;
    for (const ToolRow& row : ToolRows()) {
        if (row.option.isEmpty()) continue;
        options += QStringLiteral(" [%1]").arg(row.option);
        lines << QStringLiteral("  %1%2").arg(row.option.leftJustified(widest + 3), row.help);
    }
    lines << QStringLiteral("  %1%2").arg(QStringLiteral("--version").leftJustified(widest + 3),
                                         QStringLiteral("print the program's version and exit"));
    lines << QStringLiteral("  %1%2").arg(QStringLiteral("--help").leftJustified(widest + 3),
                                         QStringLiteral("print this help and exit"));
    for (const ToolRow& row : ToolRows())
        if (!row.key.isEmpty())
            inProgram << QStringLiteral("%1%2 %3")
                             .arg(row.key.toString(QKeySequence::PortableText),
                                  inProgram.isEmpty() ? QStringLiteral(" opens") : QString(), row.helpName);
    QString opens;
    for (qsizetype i = 0; i < inProgram.size(); ++i)
        opens += (i == 0 ? QString() : i + 1 == inProgram.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) +
                 inProgram[i];
    return QStringLiteral("Usage: phasorix%1\n"
                          "A calculator for complex numbers and impedances, in exponential and\n"
                          "algebraic form.\n"
                          "\n"
                          "%2\n"
                          "\n")
               .arg(options, lines.join(u'\n')) +
           Wrapped(QStringLiteral("Each tool opens in the workbench beside the calculator, the last named in "
                                  "front. In the program, %1; %2 moves between the calculator and the "
                                  "workbench.")
                       .arg(opens, SwitchKey().toString(QKeySequence::PortableText))) +
           QStringLiteral("Qt's own options, such as -platform and -style, are accepted too.\n");
}

CommandLine ReadCommandLine(const QStringList& arguments, bool applicationStarted)
{
    // The program's own arguments: before the application object exists,
    // Qt's options and their values are still among them.
    QStringList own;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const QtOption* qt = applicationStarted ? nullptr : QtOptionOf(argument);
        if (!qt) {
            own << argument;
            continue;
        }
        if (qt->takesValue && !argument.contains(u'=')) {
            if (i + 1 == arguments.size())
                return Refuse(QStringLiteral("phasorix: option '%1' needs a value\n").arg(argument));
            ++i;
        }
    }

    CommandLine line;
    for (const QString& argument : own) {
        if (argument == u"--help" || argument == u"-h") {
            Write(stdout, Usage());
            line.exitCode = 0;
            return line;
        }
        if (argument == u"--version") {
            Write(stdout, QStringLiteral("Phasorix " PHASORIX_VERSION "\n"));
            line.exitCode = 0;
            return line;
        }
    }
    for (const QString& argument : own) {
        if (const ToolRow* row = ToolOfOption(argument)) {
            line.tools.removeAll(row->id);
            line.tools << row->id;
            continue;
        }
        return Refuse(argument.startsWith(u'-')
                          ? QStringLiteral("phasorix: unknown option '%1'\n").arg(argument)
                          : QStringLiteral("phasorix: unexpected argument '%1': the program opens no files\n")
                                .arg(argument));
    }
    return line;
}

}  // namespace phasorix
