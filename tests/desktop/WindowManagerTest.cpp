// The desk through the real windows under a real window manager: Openbox on
// an X server of the test's own (Xvfb, a screen of PHASORIX_DESK_SCREEN,
// 1366x768 unless told), both started by this test and stopped by it; on
// Windows (under Wine, on the X server on-x-server.sh starts) the windows
// are Win32's, framed by the window system as Windows frames them. Each
// tool opens first by its key (F1..F7), then every other, and some after
// Mode or after the user moved one of the windows, and the guide's set-up
// link brings the main window forward; each time, the windows' frames as
// the window system has them, in its own pixels (not as Qt believes them),
// keep clear of every control of the main window and of its title bar and
// stay on the screen.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QAbstractButton>
#include <QDockWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>

#include "CommandLine.h"
#include "Controls.h"
#include "Desk.h"
#include "OpenTools.h"
#include "Startup.h"
#include "Tools.h"
#include "Unit1.h"
#include "Unit2.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// A window as the window system has it, in its own pixels: its inside, and
// its frame. On X11 the frame is the inside grown by the edges the window
// manager says it drew (_NET_FRAME_EXTENTS).
struct XWindow {
    QRect inside;
    QRect frame;
};

#ifdef Q_OS_WIN
// Win32's own rectangles of the window: the inside's corner on the screen and
// size, and the frame as it shows (the desktop window manager's; Wine, which
// has none, shows all of the window's rectangle).
std::optional<XWindow> FromServer(const QWidget* window)
{
    const HWND handle = HWND(window->winId());
    RECT outer{}, inside{};
    POINT corner{0, 0};
    using Attribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
    const auto dwmAttribute = reinterpret_cast<Attribute>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"dwmapi.dll"), "DwmGetWindowAttribute")));
    const bool shown = dwmAttribute && dwmAttribute(handle, 9 /* DWMWA_EXTENDED_FRAME_BOUNDS */, &outer, sizeof outer) == S_OK;
    if ((!shown && !GetWindowRect(handle, &outer)) || !GetClientRect(handle, &inside) || !ClientToScreen(handle, &corner))
        return std::nullopt;
    XWindow seen;
    seen.inside = QRect(corner.x, corner.y, inside.right, inside.bottom);
    seen.frame = QRect(QPoint(outer.left, outer.top), QPoint(outer.right - 1, outer.bottom - 1));
    return seen;
}
#else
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
    seen.inside = QRect(values["X"], values["Y"], values["Width"], values["Height"]);
    seen.frame = seen.inside.marginsAdded(QMargins(edges.captured(1).toInt(), edges.captured(3).toInt(),
                                                   edges.captured(2).toInt(), edges.captured(4).toInt()));
    return seen;
}

#endif

// The screen as the server has it, in its own pixels (Qt's pixels times the
// scale would be a pixel off where the screen is no whole number of them).
QRect ServerScreen()
{
#ifdef Q_OS_WIN
    return QRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
#else
    const QString info = Output(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    static const QRegularExpression size(QStringLiteral(R"(Width:\s+(\d+)[\s\S]*Height:\s+(\d+))"));
    const QRegularExpressionMatch match = size.match(info);
    return QRect(0, 0, match.captured(1).toInt(), match.captured(2).toInt());
#endif
}

// Qt's logical pixels in the server's (QT_SCALE_FACTOR).
qreal Scale()
{
    return Form1->devicePixelRatioF();
}

QPoint Native(QPoint logical)
{
    return QPoint(qRound(logical.x() * Scale()), qRound(logical.y() * Scale()));
}

QString Show(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The windows beside the main one: the workbench and any tool floated out of it.
QList<QWidget*> Companions()
{
    QList<QWidget*> open;
    if (Workbench() && Workbench()->isVisible()) open << Workbench();
    for (const ToolRow& row : ToolRows())
        if (QDockWidget* dock = Workbench() ? Workbench()->Dock(row.id) : nullptr; dock && dock->isVisible() && dock->isFloating())
            open << dock;
    return open;
}

// Whether the screen has room for `companion` (the workbench unless told)
// beside the main window (its margin right of the controls the last of that
// room).
bool RoomBeside(QWidget* companion = nullptr)
{
    // As the desk judges it for the companion as it asks (its size and its
    // least); DeskTest checks that judgement on every screen and scale.
    if (!companion) companion = Workbench();
    if (!companion) return true;
    return Desk()->WidthFor(companion, {}, {}) > 0;
}

QList<QWidget*> OurWindows()
{
    QList<QWidget*> windows = Companions();
    windows << Form1;
    return windows;
}

// Once the windows have come to rest: each on the screen, the desk no
// longer waiting for a frame, and the server holding each window's inside
// where Qt has it (to a pixel, where Qt's pixels are fractions of the
// server's). Qt's own idea of the frame around it is not asked: on X11 it
// comes later, and the desk goes by the inside too.
bool AtRest()
{
    if (Desk() && Desk()->Settling()) return false;
    for (QWidget* window : OurWindows()) {
        if (!window->windowHandle() || !window->windowHandle()->isExposed()) return false;
        const auto seen = FromServer(window);
        const int slack = Scale() == qFloor(Scale()) ? 0 : 1;
        if (!seen || (seen->inside.topLeft() - Native(window->geometry().topLeft())).manhattanLength() > 2 * slack)
            return false;
    }
    return true;
}

// Where each window is, as Qt and as the server have it.
QString Describe()
{
    QStringList lines;
    for (QWidget* window : OurWindows()) {
        const auto seen = FromServer(window);
        lines << QStringLiteral("%1: Qt %2 framed %3, exposed %4; server %5 framed %6")
                     .arg(window->objectName(), Show(window->geometry()), Show(window->frameGeometry()))
                     .arg(window->windowHandle() && window->windowHandle()->isExposed())
                     .arg(seen ? Show(seen->inside) : QStringLiteral("none"), seen ? Show(seen->frame) : QString());
    }
    if (Desk() && Desk()->Settling()) lines << QStringLiteral("the desk is settling");
    return lines.join(QStringLiteral("; "));
}

[[nodiscard]] bool WaitUntilAtRest()
{
    // The limit only keeps a window manager that never answers from hanging the test.
    if (QTest::qWaitFor(AtRest, 20000)) return true;
    qWarning("the windows did not come to rest: %s", qPrintable(Describe()));
    return false;
}

// Everything the server shows wrong, in its own pixels: a control of the
// main window under a companion's frame (its full-mode place, compact or
// not: that room is kept), the main window's title bar under one, a window
// off the screen, or, where `clear` asks for it, a companion over any part
// of the main window but its margin right of the controls; of every
// companion, or of those given.
QStringList Covered(bool clear = true, const QList<QWidget*>& companions = Companions())
{
    QStringList faults;
    const auto main = FromServer(Form1);
    if (!main) return {QStringLiteral("the main window is not on the server")};
    const QRect screen = ServerScreen();
    const int fullHeight = qRound((Form1->Frame23->y() + Form1->Frame23->height() + 5) * Scale());
    const QRect full(main->frame.topLeft(),
                     QSize(main->frame.width(), main->frame.height() - main->inside.height() + fullHeight));
    // On a screen lower than the main window in full mode its foot goes
    // past the lower edge; the rest of it stays on the screen.
    const QRect kept(full.topLeft(), QSize(full.width(), qMin(full.height(), screen.bottom() + 1 - full.top())));
    if (!screen.contains(kept)) faults << QStringLiteral("the main window %1 is off the screen").arg(Show(full));
    // No title bar starts above the screen, the main window's included.
    if (main->frame.top() < screen.top()) faults << QStringLiteral("the main window's title bar %1 starts above the screen").arg(Show(main->frame));
    int workbenches = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        workbenches += qobject_cast<const TWorkbench*>(window) != nullptr;
    if (workbenches > 1) faults << QStringLiteral("%1 workbenches").arg(workbenches);
    for (QWidget* companion : companions) {
        const auto seen = FromServer(companion);
        const QString name = companion->objectName();
        if (!seen) {
            faults << name + QStringLiteral(" is not on the server");
            continue;
        }
        // A window whose least is higher than the screen (the diagram's at
        // 150 % on a 768-pixel screen) keeps its title bar on the screen
        // and goes past the lower edge.
        const int least = qRound(companion->minimumSize().height() * Scale()) + seen->frame.height() - seen->inside.height();
        const QRect kept = least > screen.height()
                               ? QRect(seen->frame.topLeft(), QSize(seen->frame.width(), qMin(seen->frame.height(), screen.bottom() + 1 - seen->frame.top())))
                               : seen->frame;
        if (!screen.contains(kept)) faults << name + QStringLiteral(" %1 is off the screen").arg(Show(seen->frame));
        // Where the screen has no room beside the main window, the
        // workbench opens over its right part, at the screen's right edge
        // (to a pixel of the server's where Qt's are fractions of them).
        // A tool floated out of the workbench has room only where the
        // workbench has too.
        if (!RoomBeside(companion) || !RoomBeside()) {
            if (qAbs(seen->frame.right() - screen.right()) > (Scale() == qFloor(Scale()) ? 0 : 2) && companion == Workbench())
                faults << name + QStringLiteral(" %1 is not at the right edge of the screen %2").arg(Show(seen->frame), Show(screen));
            continue;
        }
        for (const QWidget* control : Form1->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(Form1) || !control->findChildren<QWidget*>().isEmpty()) continue;
            const QRect place(main->inside.topLeft() + Native(control->mapTo(Form1, QPoint(0, 0))),
                              control->size() * Scale());
            if (seen->frame.intersects(place))
                faults << name + QStringLiteral(" %1 covers %2").arg(Show(seen->frame), control->objectName());
        }
        if (seen->frame.intersects(QRect(full.left(), full.top(), full.width(), main->inside.top() - full.top())))
            faults << name + QStringLiteral(" %1 covers the main window's title bar").arg(Show(seen->frame));
        // Its margin right of the controls a companion may take where the
        // screen has no room beside it.
        const int controlsRight = main->inside.left() + qRound(ControlsRight(*Form1) * Scale());
        const QRect margin(controlsRight, full.top(), full.right() + 1 - controlsRight, full.height());
        if (clear && seen->frame.intersects(full) && !margin.contains(seen->frame.intersected(full)))
            faults << name + QStringLiteral(" %1 overlaps the main window %2").arg(Show(seen->frame), Show(full));
    }
    return faults;
}

// Each fault on a line of its own, then where every window stands.
// Every tool open in the workbench where the learner can reach it: shown in
// it (the one in front among tabs, or one of a place of its own), or behind
// a tab of a tab bar shown; the tool in front shown. Qt parks a tool behind
// a tab out of sight and still calls it visible.
QStringList Unreachable()
{
    QStringList faults;
    const QRect inside = Workbench()->rect();
    QStringList tabbed;
    for (const QTabBar* tabs : Workbench()->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        if (tabs->isVisible())
            for (int i = 0; i < tabs->count(); ++i) tabbed << tabs->tabText(i);
    for (const ToolRow& row : ToolRows()) {
        const QDockWidget* dock = Workbench()->Dock(row.id);
        if (!dock || !dock->isVisible() || dock->isFloating()) continue;
        const bool shown = inside.contains(dock->geometry());
        if (!shown && !tabbed.contains(dock->windowTitle()))
            faults << QStringLiteral("%1 %2 out of sight, no tab").arg(row.id, Show(dock->geometry()));
        if (!shown && row.id == Workbench()->Front())
            faults << QStringLiteral("the tool in front, %1, is not shown").arg(row.id);
    }
    return faults;
}

#define QVERIFY_CLEAR(faults)                                                                  \
    do {                                                                                       \
        const QStringList found = faults;                                                      \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n') + u'\n' + Describe()));         \
    } while (false)

// Presses a key in `where` once it has the keyboard, which the window
// manager gives.
[[nodiscard]] bool Press(Qt::Key key, QWidget* where)
{
    where->activateWindow();
    if (!QTest::qWaitForWindowActive(where, 20000)) {
        qWarning("%s never became active: %s", qPrintable(where->objectName()), qPrintable(Describe()));
        return false;
    }
    QTest::keyClick(where, key);
    return true;
}

// Opens a tool by its key (F1, F2, F3) from the main window.
[[nodiscard]] bool Open(const QString& which)
{
    if (!Press(FindTool(which)->key[0].key(), Form1)) return false;
    QWidget* tool = ToolWidget(which);
    return tool && tool->isVisible() && Workbench()->Front() == which && WaitUntilAtRest();
}

// Moves a window as the user would: through the window manager, not through Qt.
[[nodiscard]] bool MoveByUser(QWidget* window, QPoint to)
{
    const QPoint before = window->geometry().topLeft();
#ifdef Q_OS_WIN
    SetWindowPos(HWND(window->winId()), nullptr, to.x(), to.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
#else
    Output(QStringLiteral("xdotool"),
           {QStringLiteral("windowmove"), QString::number(window->winId()), QString::number(to.x()),
            QString::number(to.y())});
#endif
    return QTest::qWaitFor([&] { return window->geometry().topLeft() != before; }, 20000) && WaitUntilAtRest();
}

}  // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
#else
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
#endif
        // The window manager frames windows and says so. Openbox names itself
        // on the root window before it has finished starting, and a window
        // mapped in between may be left unmapped: a window of the test's own
        // is shown, and shown again, until the window manager has framed it.
        bool framed = false;
        for (int attempt = 0; attempt < 30 && !framed; ++attempt) {
            QWidget probe;
            probe.resize(200, 100);
            probe.show();
            framed = QTest::qWaitForWindowExposed(&probe, 2000) &&
                     QTest::qWaitFor([&probe] { return FromServer(&probe).has_value(); }, 2000);
        }
        QVERIFY2(framed, "the window manager never framed a window");
        CreateWindows();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 20000));
        QVERIFY(QTest::qWaitFor([] { return FromServer(Form1).has_value(); }, 20000));
        DestroyWindows();
    }

    void init()
    {
        CreateWindows();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 20000));
        QVERIFY(WaitUntilAtRest());
    }

    void cleanup() { DestroyWindows(); }

    // Started without a companion, the main window is where it always was:
    // centred on the screen, its inside where the frame was asked for.
    void mainWindowFirstShowsCentred()
    {
        const QRect screen = Form1->screen()->geometry();
        const auto main = FromServer(Form1);
        QVERIFY(main);
#ifdef Q_OS_WIN
        // Windows tells Qt a frame before the window shows (Qt's, which is
        // neither the rectangle Windows counts nor the one it shows): that
        // frame is centred.
        const QMargins frame = Form1->windowHandle()->frameMargins();
        const QSize outer = Form1->size().grownBy(frame);
        QCOMPARE(main->inside.topLeft(), QPoint((screen.width() - outer.width()) / 2 + frame.left(),
                                                (screen.height() - outer.height()) / 2 + frame.top()));
#else
        // Before the window manager framed it, the inside was; where that
        // put its title bar above the screen (a screen lower than the
        // window with its frame), the desk moved it down to the screen's top.
        const QPoint centred = Native(QPoint((screen.width() - 614) / 2, (screen.height() - 510) / 2));
        if (centred.y() - (main->inside.top() - main->frame.top()) >= 0) {
            QCOMPARE(main->inside.topLeft(), centred);
        } else {
            QCOMPARE(main->frame.top(), 0);
            QCOMPARE(main->inside.left(), centred.x());
        }
#endif
    }

    // Each tool opened first, then the others in either order, opened in
    // full or compact mode and Mode pressed between them: one workbench, no
    // control ever covered where the screen has room, no title bar above
    // the screen; closing the workbench moves nothing.
    void companionsOpen_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Each tool first, then every other in the registry's order.
        for (const ToolRow& first : ToolRows()) {
            QStringList steps{first.id};
            for (const ToolRow& row : ToolRows())
                if (row.id != first.id) steps << row.id;
            QTest::newRow(qPrintable(first.id + QStringLiteral(", then all"))) << steps;
        }
        QTest::newRow("Mode, guide, Mode") << QStringList{"Mode", "guide", "Mode"};
        QTest::newRow("guide, Mode, diagram, Mode") << QStringList{"guide", "Mode", "diagram", "Mode"};
        QTest::newRow("diagram, record, guide") << QStringList{"diagram", "record", "guide"};
    }

    void companionsOpen()
    {
        QFETCH(QStringList, steps);
        for (const QString& step : steps) {
            if (step == u"Mode") {
                QTest::mouseClick(Form1->Button1, Qt::LeftButton);
                QVERIFY(WaitUntilAtRest());
            } else {
                QVERIFY2(Open(step), qPrintable(step));
            }
            QVERIFY_CLEAR(Covered().replaceInStrings(QRegularExpression(QStringLiteral("^")), step + QStringLiteral(": ")));
            if (Workbench()) QVERIFY_CLEAR(Unreachable());
            QCOMPARE(Companions().size(), Workbench() ? 1 : 0);
        }
        const QPoint placed = Form1->geometry().topLeft();
        Workbench()->close();
        QVERIFY(WaitUntilAtRest());
        QCOMPARE(Form1->geometry().topLeft(), placed);
        // Opened again, the workbench goes where the desk puts it.
        QVERIFY(Open(QStringLiteral("guide")));
        QVERIFY_CLEAR(Covered());
    }

    // Started with --guide --diagram, both open in the one workbench, the
    // last named in front, placed before any window was on the screen.
    void startedWithBothCompanions()
    {
        DestroyWindows();
        CommandLine line;
        line.tools = {QStringLiteral("guide"), QStringLiteral("diagram")};
        CreateWindows(line);
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 20000));
        QVERIFY(WaitUntilAtRest());
        QCOMPARE(Companions().size(), 1);
        QVERIFY(HelpWindow()->isVisible() || Workbench()->tabifiedDockWidgets(DockOf(DiagramWindow())).contains(DockOf(HelpWindow())));
        QVERIFY(DiagramWindow()->isVisible());
        QCOMPARE(Workbench()->Front(), QStringLiteral("diagram"));
        QVERIFY_CLEAR(Covered());
    }

    // A workbench the user moved stays where the user put it, over the main
    // window even, when another tool opens and when Mode is pressed.
    void companionTheUserMovedStays()
    {
        QVERIFY(Open(QStringLiteral("guide")));
        QVERIFY(MoveByUser(Workbench(), Form1->pos() + QPoint(40, 40)));
        const QPoint moved = Workbench()->geometry().topLeft();
        QVERIFY(Open(QStringLiteral("diagram")));
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilAtRest());
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilAtRest());
        QCOMPARE(Workbench()->geometry().topLeft(), moved);
        QVERIFY(Desk()->PlacedByUser(Workbench()));
    }

    // A main window the user moved is not moved to make room: put by the
    // user with 420 pixels right of it, where the desk would have moved it to
    // give the guide its width (or at the left edge of a screen too narrow
    // for that), it stays, and the companions open narrowed beside it; so
    // too when the user moves it after the desk has placed it.
    void mainWindowTheUserMovedStays_data()
    {
        QTest::addColumn<bool>("afterTheGuide");
        QTest::newRow("before any companion") << false;
        QTest::newRow("after the desk placed it for the guide") << true;
    }

    void mainWindowTheUserMovedStays()
    {
        QFETCH(bool, afterTheGuide);
        if (afterTheGuide) QVERIFY(Open(QStringLiteral("guide")));
        const auto main = FromServer(Form1);
        QVERIFY(main);
        const QRect screen = ServerScreen();
        const int left = qMax(screen.left(), screen.right() + 1 - main->frame.width() - qRound(420 * Scale()));
#ifdef Q_OS_WIN
        const QPoint to(left, 60);  // the window's corner
#else
        const QPoint to(left + main->inside.left() - main->frame.left(), 60);  // the inside's, as xdotool takes it
#endif
        QVERIFY(MoveByUser(Form1, to));
        const QPoint moved = Form1->geometry().topLeft();
        if (!afterTheGuide) QVERIFY(Open(QStringLiteral("guide")));
        QVERIFY(Open(QStringLiteral("diagram")));
        QCOMPARE(Form1->geometry().topLeft(), moved);
        QVERIFY(Desk()->PlacedByUser(Form1));
        QVERIFY_CLEAR(Covered(false));
    }

    // A tool floated out of the workbench the first time, by the tools
    // menu, its float button or a double click on its title, is placed by
    // the desk as the workbench is, clear of the main window's controls
    // (not left where Qt floats it, in the workbench's place); moved by the
    // user, it stays there when another tool opens and when Mode is pressed.
    void floatedToolPlacedThenKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("benchMoved");
        QTest::newRow("tools menu") << QStringLiteral("menu") << false;
        QTest::newRow("float button") << QStringLiteral("button") << false;
        QTest::newRow("double click on its title") << QStringLiteral("title") << false;
        QTest::newRow("tools menu, the workbench moved") << QStringLiteral("menu") << true;
        QTest::newRow("float button, the workbench moved") << QStringLiteral("button") << true;
    }

    void floatedToolPlacedThenKept()
    {
        QFETCH(QString, how);
        QFETCH(bool, benchMoved);
        QVERIFY(Open(QStringLiteral("guide")));
        QVERIFY(Open(QStringLiteral("diagram")));
        // The workbench over the main window, where the user put it: floated
        // where Qt first floats it, the diagram would cover the controls.
        const auto main = FromServer(Form1);
        QVERIFY(main);
        if (benchMoved) {
            // On a screen with no room beside the main window, the desk's
            // place for the tool is over it too.
            if (!RoomBeside()) QSKIP("no room beside the main window: the desk's place covers it too");
            QVERIFY(MoveByUser(Workbench(), main->inside.topLeft() + QPoint(30, 30)));
        }
        QDockWidget* dock = DockOf(DiagramWindow());
        if (how == u"menu") {
            Workbench()->acFloat->trigger();
        } else if (how == u"button") {
            auto* button = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            const QPoint title(dock->width() / 3, dock->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
            QTest::mouseDClick(dock, Qt::LeftButton, {}, title);
            // The test's own last release went to the workbench's window,
            // which the dock left as it floated; the mouse's own reaches the
            // window under it.
            if (QGuiApplication::mouseButtons() != Qt::NoButton) QTest::mouseRelease(dock, Qt::LeftButton, {}, title);
        }
        QVERIFY(dock->isFloating());
        // The desk places it once the mouse is let go.
        QVERIFY(QTest::qWaitFor([dock] { return Desk()->Places(dock); }, 10000));
        QVERIFY(WaitUntilAtRest());
        const QList<QWidget*> placed = benchMoved ? QList<QWidget*>{dock} : Companions();
        QCOMPARE(Companions().size(), 2);
        QVERIFY_CLEAR(Covered(true, placed));

        QVERIFY(MoveByUser(dock, main->inside.topLeft() + QPoint(60, 60)));
        const QPoint moved = dock->geometry().topLeft();
        QVERIFY(Open(QStringLiteral("record")));
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
            QVERIFY(WaitUntilAtRest());
        }
        QCOMPARE(dock->geometry().topLeft(), moved);
        QVERIFY(Desk()->PlacedByUser(dock));
    }

    // A set-up link in the guide brings the main window forward, in full
    // mode, and it hides nothing of the guide: they do not overlap.
    void setUpLinkHidesNoStep()
    {
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(Open(QStringLiteral("guide")));
        QVERIFY(Press(Qt::Key_F1, Form1));
        QVERIFY(WaitUntilAtRest());
        emit HelpWindow()->ExampleSetUp();
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }, 20000));
        QVERIFY(WaitUntilAtRest());
        QCOMPARE(Form1->height(), 510);
        QVERIFY_CLEAR(Covered());
        const auto main = FromServer(Form1);
        const auto guide = FromServer(Workbench());
        QVERIFY(main && guide);
        // Apart, or, where the screen had no other room, the workbench over
        // no more than the main window's margin right of its controls (on
        // a screen without even that, at the screen's edge: Covered()).
        const int margin = main->inside.left() + qRound(ControlsRight(*Form1) * Scale());
        QVERIFY2(!RoomBeside() || !main->frame.intersects(guide->frame) || guide->frame.left() >= margin,
                 qPrintable(Show(main->frame) + u' ' + Show(guide->frame)));
    }
};

#ifdef Q_OS_WIN
// The X server under Wine is on-x-server.sh's.
int main(int argc, char** argv)
{
    const auto application = StartApplication(argc, argv);
    WindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}
#else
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
    // A desktop of the test's own has no session bus: none is looked for
    // (D-Bus would otherwise try to start one for this display).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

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
#endif

#include "WindowManagerTest.moc"
