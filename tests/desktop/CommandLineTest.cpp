// The program's command line, through the program itself: --version and
// --help answer on standard output and end it; an unknown option or an
// argument is refused on standard error with exit code 2 and no window (the
// program ends by itself, which it would not with a window open), with a
// window system and without one; Qt's own options stay accepted.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The program as built, named by the test's environment.
QString Program()
{
    return qEnvironmentVariable("PHASORIX_PROGRAM");
}

struct Run {
    int exitCode = -1;
    QString out, err;
};

Run RunProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(Program(), arguments);
    Run run;
    if (!program.waitForStarted(30000)) return run;
    // A program that opened a window would run until closed.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run.err = QString::fromLocal8Bit(program.readAllStandardError()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return run;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(QFileInfo(Program()).isFile(), qPrintable(Program())); }

    void answersAndRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // a pattern the whole output matches
        QTest::addColumn<QString>("err");  // a pattern the whole error output matches
        const QString version = QStringLiteral("Phasorix \\d+\\.\\d+\n");
        const QString usage = QStringLiteral(
            "Usage: phasorix \\[--guide\\] \\[--diagram\\] \\[--record\\] \\[--quantities\\] \\[--system\\] \\[--elements\\] \\[--power\\]\n(.*\n)*  --guide .*\n"
            "  --diagram .*\n  --record .*\n  --quantities .*\n  --system .*\n(.*\n)*.*"
            "F1[ \\n]opens[ \\n]the[ \\n]guide,[ \\n]F2[ \\n]the[ \\n]diagram,[ \\n]F3[ \\n]the[ \\n]record,[ \\n]F4[ \\n]the[ \\n]quantities,[ \\n]F5[ \\n]the[ \\n]system[ \\n]of[ \\n]equations,[ \\n]F6[ \\n]the[ \\n]elements[ \\n]and[ \\n]F7[ \\n]the[ \\n]power;[ \\n]Ctrl\\+F6[ \\n]moves[ \\n]between[ \\n]the[ \\n]calculator[ \\n]and[ \\n]the[ \\n]workbench\\.\n(.*\n)*");
        // Qt may warn on standard error about its environment (runtime folders and the like).
        const QString anything = QStringLiteral("(.*\n)*");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("--help after --guide") << QStringList{"--guide", "--help"} << 0 << usage << QString();
        QTest::newRow("--help after --diagram") << QStringList{"--diagram", "--help"} << 0 << usage << QString();
        QTest::newRow("--help after --record") << QStringList{"--record", "--help"} << 0 << usage << QString();
        QTest::newRow("Qt's own option, then --version")
            << QStringList{"-platform", "offscreen", "--version"} << 0 << version << QString();
        QTest::newRow("an unknown option")
            << QStringList{"--bogus"} << 2 << QString()
            << anything + QStringLiteral("phasorix: unknown option '--bogus'\nTry 'phasorix --help'.\n");
        QTest::newRow("an unknown option after --guide")
            << QStringList{"--guide", "-x"} << 2 << QString()
            << anything + QStringLiteral("phasorix: unknown option '-x'\nTry 'phasorix --help'.\n");
        QTest::newRow("an unknown option after --diagram")
            << QStringList{"--diagram", "--diagrams"} << 2 << QString()
            << anything + QStringLiteral("phasorix: unknown option '--diagrams'\nTry 'phasorix --help'.\n");
        QTest::newRow("an unknown option after --record")
            << QStringList{"--record", "--records"} << 2 << QString()
            << anything + QStringLiteral("phasorix: unknown option '--records'\nTry 'phasorix --help'.\n");
        // X11's option, which the platform in use here does not take, is
        // left over once the application has started.
        QTest::newRow("an option of another platform")
            << QStringList{"-display", ":0"} << 2 << QString()
            << anything + QStringLiteral("phasorix: unknown option '-display'\nTry 'phasorix --help'.\n");
        QTest::newRow("a file") << QStringList{"circuit.txt"} << 2 << QString()
                                << anything + QStringLiteral("phasorix: unexpected argument 'circuit.txt': the program "
                                                             "opens no files\nTry 'phasorix --help'.\n");
    }

    void answersAndRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = RunProgram(arguments, QProcessEnvironment::systemEnvironment());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(run.out).hasMatch(),
                 qPrintable(QStringLiteral("standard output: ") + run.out));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(err)).match(run.err).hasMatch(),
                 qPrintable(QStringLiteral("standard error: ") + run.err));
    }

#ifndef Q_OS_WIN
    // Over a remote shell, with no window system at all: every answer and
    // every refusal comes before Qt would look for one (and abort without
    // it). Qt's own options are passed over with their values.
    void withoutAWindowSystem_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString tryHelp = QStringLiteral("Try 'phasorix --help'.\n");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("Phasorix \\d+\\.\\d+\n")
                                   << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("Usage: phasorix .*\n(.*\n)*")
                                << QString();
        QTest::newRow("an unknown option")
            << QStringList{"--bogus"} << 2 << QString()
            << QStringLiteral("phasorix: unknown option '--bogus'\n") + tryHelp;
        QTest::newRow("a file") << QStringList{"circuit.txt"} << 2 << QString()
                                << QStringLiteral("phasorix: unexpected argument 'circuit.txt': the program opens "
                                                  "no files\n") + tryHelp;
        QTest::newRow("Qt's option and its value, then a file")
            << QStringList{"-style", "fusion", "--platform", "xcb", "-style=windows", "circuit.txt"} << 2 << QString()
            << QStringLiteral("phasorix: unexpected argument 'circuit.txt': the program opens no files\n") + tryHelp;
        QTest::newRow("Qt's option without its value")
            << QStringList{"--guide", "-platform"} << 2 << QString()
            << QStringLiteral("phasorix: option '-platform' needs a value\n") + tryHelp;
    }

    void withoutAWindowSystem()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) bare.remove(QLatin1String(name));
        const Run run = RunProgram(arguments, bare);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(run.out).hasMatch(),
                 qPrintable(QStringLiteral("standard output: ") + run.out));
        QCOMPARE(run.err, err);
    }
#endif
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
