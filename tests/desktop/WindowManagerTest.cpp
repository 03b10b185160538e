// The desk through the real windows under a real window manager: Openbox on
// an X server of the test's own (Xvfb, a screen of PHASORIX_DESK_SCREEN,
// 1366x768 unless told), both started by this test and stopped by it. The
// guide and the diagram open with F1 and F2, alone and both in each order,
// after Mode, after the user moved one of the windows, and the guide's
// set-up link brings the main window forward; each time, the windows'
// frames as the X server and the window manager have them (not as Qt
// believes them) keep clear of every control of the main window.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Companions.h"
#include "Controls.h"
#include "Desk.h"
#include "DiagramWindow.h"
#include "HelpWindow.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"

using namespace phasorix;

namespace {

// A program started by the test, stopped with it; should the test process
// die first, the kernel stops it (PR_SET_PDEATHSIG).
class TChild {
public:
    TChild() = default;
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    ~TChild() { Stop(); }

    // Starts `arguments`, with fd `keep` left open to it; false where it cannot.
    bool Start(QList<QByteArray> arguments, int keep = -1)
    {
        std::vector<char*> argv;
        for (QByteArray& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keep) close(fd);
            if (std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr))
                execvp(argv[0], argv.data());
            _exit(127);
        }
        return true;
    }

    bool Running()
    {
        int status = 0;
        return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
    }

    void Stop()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// What a command prints, run to its end.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A window as the X server has it: its inside, and its frame, the inside
// grown by the frame's edges the window manager says it drew
// (_NET_FRAME_EXTENTS).
struct XWindow {
    QRect inside;
    QRect frame;
};

std::optional<XWindow> FromServer(const QWidget* window)
{
    const QString id = QString::number(window->winId());
    const QString info = Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    static const QRegularExpression field(QStringLiteral(R"(Absolute upper-left (X|Y):\s+(-?\d+)|(Width|Height):\s+(\d+))"));
    QHash<QString, int> values;
    for (auto match = field.globalMatch(info); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty())
            values[m.captured(1)] = m.captured(2).toInt();
        else
            values[m.captured(3)] = m.captured(4).toInt();
    }
    if (values.size() != 4) return std::nullopt;
    const QString extents =
        Output(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    static const QRegularExpression four(QStringLiteral(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))"));
    const QRegularExpressionMatch edges = four.match(extents);
    if (!edges.hasMatch()) return std::nullopt;
    XWindow seen;
    // Qt's logical pixels from the server's.
    const qreal scale = window->devicePixelRatioF();
    seen.inside = QRect(qRound(values["X"] / scale), qRound(values["Y"] / scale), qRound(values["Width"] / scale),
                        qRound(values["Height"] / scale));
    seen.frame = QRect(QPoint(qRound((values["X"] - edges.captured(1).toInt()) / scale),
                              qRound((values["Y"] - edges.captured(3).toInt()) / scale)),
                       QPoint(qRound((values["X"] + values["Width"] + edges.captured(2).toInt()) / scale) - 1,
                              qRound((values["Y"] + values["Height"] + edges.captured(4).toInt()) / scale) - 1));
    return seen;
}

QString Show(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

TDesk* Desk()
{
    return Form1->findChild<TDesk*>();
}

QList<QWidget*> Companions()
{
    QList<QWidget*> open;
    for (QWidget* window : {static_cast<QWidget*>(HelpWindow), static_cast<QWidget*>(DiagramWindow)})
        if (window && window->isVisible()) open << window;
    return open;
}

// Once the windows have come to rest: each on the screen, the desk no
// longer waiting for a frame, and the server holding each where Qt asked
// for it.
bool AtRest()
{
    if (Desk() && Desk()->Settling()) return false;
    QList<QWidget*> windows = Companions();
    windows << Form1;
    for (QWidget* window : windows) {
        if (!window->windowHandle() || !window->windowHandle()->isExposed()) return false;
        const auto seen = FromServer(window);
        if (!seen || seen->frame.topLeft() != window->frameGeometry().topLeft() || seen->inside != window->geometry())
            return false;
    }
    return true;
}

void WaitUntilAtRest()
{
    // The limit only keeps a window manager that never answers from hanging the test.
    QVERIFY2(QTest::qWaitFor(AtRest, 20000), "the windows did not come to rest");
}

// Everything the server shows wrong: a control of the main window under a
// companion's frame (its full-mode place, compact or not: that room is kept),
// the main window's title bar under one, a window off the screen, or, where
// `clear` asks for it, a companion over any part of the main window.
QStringList Covered(bool clear = true)
{
    QStringList faults;
    const auto main = FromServer(Form1);
    if (!main) return {QStringLiteral("the main window is not on the server")};
    const QRect screen = Form1->screen()->geometry();
    const int fullHeight = Form1->Frame23->y() + Form1->Frame23->height() + 5;
    const QRect full(main->frame.topLeft(),
                     QSize(main->frame.width(), main->frame.height() - main->inside.height() + fullHeight));
    if (!screen.contains(full)) faults << QStringLiteral("the main window %1 is off the screen").arg(Show(full));
    for (QWidget* companion : Companions()) {
        const auto seen = FromServer(companion);
        const QString name = companion->objectName();
        if (!seen) {
            faults << name + QStringLiteral(" is not on the server");
            continue;
        }
        if (!screen.contains(seen->frame)) faults << name + QStringLiteral(" %1 is off the screen").arg(Show(seen->frame));
        for (const QWidget* control : Form1->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(Form1) || !control->findChildren<QWidget*>().isEmpty()) continue;
            const QRect place(main->inside.topLeft() + control->mapTo(Form1, QPoint(0, 0)), control->size());
            if (seen->frame.intersects(place))
                faults << name + QStringLiteral(" %1 covers %2").arg(Show(seen->frame), control->objectName());
        }
        if (seen->frame.intersects(QRect(full.left(), full.top(), full.width(), main->inside.top() - full.top())))
            faults << name + QStringLiteral(" %1 covers the main window's title bar").arg(Show(seen->frame));
        if (clear && seen->frame.intersects(full))
            faults << name + QStringLiteral(" %1 overlaps the main window %2").arg(Show(seen->frame), Show(full));
    }
    return faults;
}

#define QVERIFY_CLEAR(faults)                                        \
    do {                                                             \
        const QStringList found = faults;                            \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));    \
    } while (false)

// Presses a key in `where` once it has the keyboard, which the window
// manager gives.
void Press(Qt::Key key, QWidget* where)
{
    where->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(where));
    QTest::keyClick(where, key);
}

void Open(const QString& which)
{
    Press(which == u"guide" ? Qt::Key_F1 : Qt::Key_F2, Form1);
    QWidget* window = which == u"guide" ? static_cast<QWidget*>(HelpWindow) : static_cast<QWidget*>(DiagramWindow);
    QVERIFY(window && window->isVisible());
    WaitUntilAtRest();
}

// Moves a window as the user would: through the window manager, not through Qt.
void MoveByUser(QWidget* window, QPoint to)
{
    const QPoint before = window->pos();
    Output(QStringLiteral("xdotool"),
           {QStringLiteral("windowmove"), QString::number(window->winId()), QString::number(to.x()),
            QString::number(to.y())});
    QVERIFY(QTest::qWaitFor([&] { return window->pos() != before; }, 20000));
    WaitUntilAtRest();
}

}  // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The window manager frames windows and says so.
        CreateWindows();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(QTest::qWaitFor([] { return FromServer(Form1).has_value(); }, 20000));
        DestroyWindows();
    }

    void init()
    {
        CreateWindows();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        WaitUntilAtRest();
    }

    void cleanup() { DestroyWindows(); }

    // Started without a companion, the main window is where it always was:
    // centred on the screen, its inside where the frame was asked for.
    void mainWindowFirstShowsCentred()
    {
        const QRect screen = Form1->screen()->geometry();
        const auto main = FromServer(Form1);
        QVERIFY(main);
        QCOMPARE(main->inside.topLeft(), QPoint((screen.width() - 614) / 2, (screen.height() - 510) / 2));
    }

    // The guide, the diagram, both in each order, opened in full or compact
    // mode and Mode pressed between them: no control is ever covered, and a
    // companion never overlaps the main window; closing them moves nothing.
    void companionsOpen_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("guide") << QStringList{"guide"};
        QTest::newRow("diagram") << QStringList{"diagram"};
        QTest::newRow("guide, diagram") << QStringList{"guide", "diagram"};
        QTest::newRow("diagram, guide") << QStringList{"diagram", "guide"};
        QTest::newRow("Mode, guide, Mode") << QStringList{"Mode", "guide", "Mode"};
        QTest::newRow("guide, Mode, diagram, Mode") << QStringList{"guide", "Mode", "diagram", "Mode"};
    }

    void companionsOpen()
    {
        QFETCH(QStringList, steps);
        for (const QString& step : steps) {
            if (step == u"Mode") {
                QTest::mouseClick(Form1->Button1, Qt::LeftButton);
                WaitUntilAtRest();
            } else {
                Open(step);
            }
            QVERIFY_CLEAR(Covered());
        }
        const QPoint placed = Form1->pos();
        for (QWidget* companion : Companions()) {
            companion->close();
            WaitUntilAtRest();
        }
        QCOMPARE(Form1->pos(), placed);
        // Opened again, the guide goes where the desk puts it, clear of the main window.
        Open(QStringLiteral("guide"));
        QVERIFY_CLEAR(Covered());
    }

    // A companion the user moved stays where the user put it, over the main
    // window even, when the other opens and when Mode is pressed; the other
    // still keeps clear of the main window.
    void companionTheUserMovedStays()
    {
        Open(QStringLiteral("guide"));
        MoveByUser(HelpWindow, Form1->pos() + QPoint(40, 40));
        const QRect moved = HelpWindow->frameGeometry();
        Open(QStringLiteral("diagram"));
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        WaitUntilAtRest();
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        WaitUntilAtRest();
        QCOMPARE(HelpWindow->frameGeometry(), moved);
        QVERIFY(Desk()->PlacedByUser(HelpWindow));
        HelpWindow->hide();
        QVERIFY_CLEAR(Covered());
    }

    // A main window the user moved is not moved to make room.
    void mainWindowTheUserMovedStays()
    {
        MoveByUser(Form1, QPoint(30, 60));
        const QPoint moved = Form1->pos();
        Open(QStringLiteral("guide"));
        Open(QStringLiteral("diagram"));
        QCOMPARE(Form1->pos(), moved);
        QVERIFY(Desk()->PlacedByUser(Form1));
        QVERIFY_CLEAR(Covered(false));
    }

    // A set-up link in the guide brings the main window forward, in full
    // mode, and it hides nothing of the guide: they do not overlap.
    void setUpLinkHidesNoStep()
    {
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        Open(QStringLiteral("guide"));
        Press(Qt::Key_F1, Form1);
        WaitUntilAtRest();
        emit HelpWindow->ExampleSetUp();
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }, 20000));
        WaitUntilAtRest();
        QCOMPARE(Form1->height(), 510);
        QVERIFY_CLEAR(Covered());
        const auto main = FromServer(Form1);
        const auto guide = FromServer(HelpWindow);
        QVERIFY(main && guide);
        QVERIFY2(!main->frame.intersects(guide->frame), qPrintable(Show(main->frame) + u' ' + Show(guide->frame)));
    }
};

// The X server and the window manager, then the program's own start-up on
// that server.
int main(int argc, char** argv)
{
    const QByteArray screen = qEnvironmentVariableIsEmpty("PHASORIX_DESK_SCREEN")
                                  ? QByteArray("1366x768")
                                  : qgetenv("PHASORIX_DESK_SCREEN");
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    TChild server;
    // -noreset: the server stays as it is when the last client goes.
    if (!server.Start({"Xvfb", "-displayfd", QByteArray::number(pipeFds[1]), "-screen", "0", screen + "x24",
                       "-nolisten", "tcp", "-noreset"},
                      pipeFds[1])) {
        std::fprintf(stderr, "FAIL: cannot start Xvfb\n");
        return 1;
    }
    close(pipeFds[1]);
    // Xvfb writes its display's number once it listens.
    QByteArray number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (number.isEmpty()) {
        std::fprintf(stderr, "FAIL: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", ":" + number);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");

    TChild manager;
    if (!manager.Start({"openbox", "--sm-disable"})) {
        std::fprintf(stderr, "FAIL: cannot start openbox\n");
        return 1;
    }
    // The window manager runs once it has named itself on the root window.
    QElapsedTimer waited;
    waited.start();
    while (true) {
        FILE* check = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
        char line[256] = {};
        const bool named = check && std::fgets(line, sizeof line, check) && std::strstr(line, "window id");
        if (check) pclose(check);
        if (named) break;
        if (!manager.Running() || waited.elapsed() > 60000) {
            std::fprintf(stderr, "FAIL: openbox did not start\n");
            return 1;
        }
        usleep(20000);
    }

    int result = 1;
    {
        const auto application = StartApplication(argc, argv);
        WindowManagerTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    manager.Stop();
    server.Stop();
    return result;
}

#include "WindowManagerTest.moc"
