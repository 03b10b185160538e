// The program on a Wayland desktop, under a real compositor: Weston with its
// headless back end, started by this test with a runtime directory and a
// socket of its own and stopped by it, whatever the outcome. The program
// itself starts on the Wayland session and maps its window; then the windows
// run in this process on Qt's Wayland plugin, and what they ask of the
// compositor is read back from the compositor's own protocol log: the main
// window's size in both modes, the error box, the joke box and the About
// dialog each as a dialog of the main window, the workbench as a top-level
// of its own no wider than the screen less the main window (where Weston put
// it, which no client is told, is logged from the compositor's scene graph),
// a tool floated out of it and docked back, and the end when the window
// closes.
//
// PHASORIX_WAYLAND_SHOTS=DIR saves the compositor's screen there while each
// window is open (with weston-screenshooter), for a person to look at.
#include <QAbstractButton>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "OpenTools.h"
#include "Controls.h"
#include "Desk.h"
#include "HelpWindow.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "UiTest.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// Weston on the headless back end, drawing with pixman, with a runtime
// directory and socket of its own. It logs every protocol message of every
// client to a file, which is how the test sees what the windows ask for.
// Stopped when this object goes; should the test process die first, the
// kernel stops it (PR_SET_PDEATHSIG).
class TCompositor {
public:
    TCompositor() = default;
    TCompositor(const TCompositor&) = delete;
    TCompositor& operator=(const TCompositor&) = delete;
    ~TCompositor() { Stop(); }

    // Starts Weston and waits for its socket. On failure, says why.
    bool Start(QString* why)
    {
        char pattern[] = "/tmp/phasorix-weston-XXXXXX";
        if (!mkdtemp(pattern)) {
            *why = QStringLiteral("no runtime directory");
            return false;
        }
        runtimeDir = QString::fromLocal8Bit(pattern);  // mkdtemp makes it 0700, as Wayland wants
        socket = QStringLiteral("phasorix-%1").arg(getpid());
        logFile = runtimeDir + QStringLiteral("/weston.log");
        const QString config = runtimeDir + QStringLiteral("/weston.ini");
        QFile ini(config);
        if (!ini.open(QIODevice::WriteOnly)) {
            *why = QStringLiteral("cannot write %1").arg(config);
            return false;
        }
        // No idle fading or locking, and no on-screen keyboard.
        ini.write("[core]\nidle-time=0\n[shell]\nlocking=false\n[input-method]\npath=\n");
        ini.close();

        QList<QByteArray> arguments = {"weston",
                                       "--backend=headless-backend.so",
                                       "--use-pixman",
                                       "--width=1024",
                                       "--height=768",
                                       "--socket=" + socket.toLocal8Bit(),
                                       "--config=" + config.toLocal8Bit(),
                                       "--logger-scopes=log,proto",
                                       "--log=" + logFile.toLocal8Bit(),
                                       // Its debug protocol: the screenshooter, and
                                       // its scene graph, where it put each window.
                                       "--debug"};
        std::vector<char*> argv;
        for (QByteArray& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const QByteArray runtime = runtimeDir.toLocal8Bit();
        const QByteArray output = (runtimeDir + QStringLiteral("/weston.out")).toLocal8Bit();

        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) {
            *why = QStringLiteral("fork failed");
            return false;
        }
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("DISPLAY");
            if (std::freopen(output.constData(), "w", stdout) && std::freopen(output.constData(), "a", stderr))
                execvp("weston", argv.data());
            std::perror("weston");
            _exit(127);
        }

        // The socket appears once Weston listens. The limit only keeps a
        // compositor that never comes up from hanging the test.
        const QByteArray path = (runtimeDir + u'/' + socket).toLocal8Bit();
        QElapsedTimer waited;
        waited.start();
        struct stat info {};
        while (stat(path.constData(), &info) != 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                *why = QStringLiteral("weston ended at start: ") + Read(runtimeDir + QStringLiteral("/weston.out")) +
                       Read(logFile);
                return false;
            }
            if (waited.elapsed() > 60000) {
                *why = QStringLiteral("weston did not open its socket");
                return false;
            }
            usleep(10000);
        }
        return true;
    }

    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
            pid_ = -1;
        }
        if (!runtimeDir.isEmpty()) QDir(runtimeDir).removeRecursively();
        runtimeDir.clear();
    }

    static QString Read(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString Log() const { return Read(logFile); }

    QString runtimeDir;
    QString socket;
    QString logFile;

private:
    pid_t pid_ = -1;
};

TCompositor* compositor = nullptr;

// A top-level window as its client described it to the compositor.
struct Toplevel {
    QString client;
    int id = 0;       // its xdg_toplevel
    int surface = 0;  // its wl_surface
    QString title;
    int parent = 0;  // the xdg_toplevel it was made a dialog of
    QSize minimumSize, maximumSize;
    QSize geometry;  // the window's visible bounds, decorations included
    QSize buffer;    // the size of the picture last attached: the window is mapped
    bool destroyed = false;
};

// Every top-level window in the compositor's protocol log, in the order
// they were made; ids reused by a client start a new entry.
std::vector<Toplevel> Toplevels(const QString& log)
{
    static const QRegularExpression line(
        QStringLiteral(R"(\]\[proto\] client (\S+) rq (\w+)@(\d+)\.(\w+)\((.*)\)$)"));
    static const QRegularExpression number(QStringLiteral(R"(-?\d+)"));
    std::vector<Toplevel> toplevels;
    QHash<QString, int> xdgSurfaceOf;    // client/xdg_surface -> wl_surface
    QHash<QString, size_t> toplevelOf;   // client/xdg_toplevel -> entry
    QHash<QString, size_t> byXdgSurface; // client/xdg_surface -> entry
    QHash<QString, QSize> buffers;       // client/wl_buffer -> size
    const auto key = [](const QString& client, int id) { return client + u'/' + QString::number(id); };
    const auto numbers = [](const QString& text) {
        QList<int> found;
        for (auto match = number.globalMatch(text); match.hasNext();) found << match.next().captured().toInt();
        return found;
    };
    for (const QString& text : log.split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch()) continue;
        const QString client = match.captured(1), interface = match.captured(2), request = match.captured(4),
                      arguments = match.captured(5);
        const int id = match.captured(3).toInt();
        const QList<int> values = numbers(arguments);
        if (interface == u"xdg_wm_base" && request == u"get_xdg_surface" && values.size() == 2) {
            xdgSurfaceOf[key(client, values[0])] = values[1];
        } else if (interface == u"xdg_surface" && request == u"get_toplevel" && values.size() == 1) {
            Toplevel toplevel;
            toplevel.client = client;
            toplevel.id = values[0];
            toplevel.surface = xdgSurfaceOf.value(key(client, id));
            toplevels.push_back(toplevel);
            toplevelOf[key(client, values[0])] = toplevels.size() - 1;
            byXdgSurface[key(client, id)] = toplevels.size() - 1;
        } else if (interface == u"xdg_surface" && request == u"set_window_geometry" && values.size() == 4) {
            if (byXdgSurface.contains(key(client, id)))
                toplevels[byXdgSurface[key(client, id)]].geometry = QSize(values[2], values[3]);
        } else if (interface == u"xdg_surface" && request == u"destroy") {
            byXdgSurface.remove(key(client, id));
        } else if (interface == u"wl_shm_pool" && request == u"create_buffer" && values.size() >= 4) {
            buffers[key(client, values[0])] = QSize(values[2], values[3]);
        } else if (interface == u"wl_surface" && request == u"attach") {
            for (auto entry = toplevelOf.cbegin(); entry != toplevelOf.cend(); ++entry) {
                Toplevel& toplevel = toplevels[entry.value()];
                if (toplevel.client == client && toplevel.surface == id)
                    toplevel.buffer = arguments.startsWith(u"nil") ? QSize() : buffers.value(key(client, values.value(0)));
            }
        } else if (interface == u"xdg_toplevel" && toplevelOf.contains(key(client, id))) {
            Toplevel& toplevel = toplevels[toplevelOf[key(client, id)]];
            if (request == u"set_title") {
                toplevel.title = arguments.mid(1, arguments.size() - 2);
            } else if (request == u"set_parent") {
                toplevel.parent = values.value(0);
            } else if (request == u"set_min_size" && values.size() == 2) {
                toplevel.minimumSize = QSize(values[0], values[1]);
            } else if (request == u"set_max_size" && values.size() == 2) {
                toplevel.maximumSize = QSize(values[0], values[1]);
            } else if (request == u"destroy") {
                toplevel.destroyed = true;
                toplevelOf.remove(key(client, id));
            }
        }
    }
    return toplevels;
}

// The compositor's name for this process, as a client.
QString ourClient;

// The latest window of this process with this title that is still there, as
// the compositor knows it; with `others`, the latest of any other process.
std::optional<Toplevel> Latest(const std::vector<Toplevel>& toplevels, const QString& title, bool others = false)
{
    for (auto toplevel = toplevels.crbegin(); toplevel != toplevels.crend(); ++toplevel)
        if (toplevel->title == title && !toplevel->destroyed && (toplevel->client == ourClient) != others)
            return *toplevel;
    return std::nullopt;
}

QString Describe(const std::optional<Toplevel>& toplevel)
{
    if (!toplevel) return QStringLiteral("(none)");
    return QStringLiteral("\"%1\" xdg_toplevel@%2 of %3: geometry %4x%5, picture %6x%7, minimum %8x%9, "
                          "maximum %10x%11, parent %12%13")
        .arg(toplevel->title)
        .arg(toplevel->id)
        .arg(toplevel->client)
        .arg(toplevel->geometry.width())
        .arg(toplevel->geometry.height())
        .arg(toplevel->buffer.width())
        .arg(toplevel->buffer.height())
        .arg(toplevel->minimumSize.width())
        .arg(toplevel->minimumSize.height())
        .arg(toplevel->maximumSize.width())
        .arg(toplevel->maximumSize.height())
        .arg(toplevel->parent ? QStringLiteral("xdg_toplevel@%1").arg(toplevel->parent) : QStringLiteral("none"))
        .arg(toplevel->destroyed ? QStringLiteral(", destroyed") : QString());
}

// Waits until the compositor's log shows what `holds` looks for (the limit
// only keeps the test from hanging), and returns what it showed last.
template <class Holds>
std::vector<Toplevel> WaitForCompositor(Holds holds)
{
    std::vector<Toplevel> toplevels;
    // Whether it came to hold is for the caller to check, on what is returned.
    (void)QTest::qWaitFor([&] { return holds(toplevels = Toplevels(compositor->Log())); }, 30000);
    return toplevels;
}

// The compositor's screen, saved for a person to look at when asked for.
void Screenshot(const QString& name)
{
    const QString directory = qEnvironmentVariable("PHASORIX_WAYLAND_SHOTS");
    if (directory.isEmpty()) return;
    QDir().mkpath(directory);
    // Time for the compositor to draw what was just mapped.
    QTest::qWait(500);
    QFile::remove(directory + u'/' + name + QStringLiteral(".png"));
    QProcess shooter;
    shooter.setWorkingDirectory(directory);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    shooter.waitForFinished(30000);
    for (const QString& shot : QDir(directory).entryList({QStringLiteral("wayland-screenshot-*.png")}))
        QFile::rename(directory + u'/' + shot, directory + u'/' + name + QStringLiteral(".png"));
}

// Where the compositor put the window titled `title`, as its scene graph
// has it (no client is told that on Wayland): its view's rectangle on the
// screen, decorations included, or none.
std::optional<QRect> PlacedByCompositor(const QString& title)
{
    QProcess debug;
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    debug.waitForFinished(10000);
    const QString graph = QString::fromUtf8(debug.readAllStandardOutput());
    const QRegularExpression view(QStringLiteral(R"(top-level window '%1' of [^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))")
                                      .arg(QRegularExpression::escape(title)));
    const QRegularExpressionMatch match = view.match(graph);
    if (!match.hasMatch()) return std::nullopt;
    return QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                 QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
}

// The main window's frame as the compositor draws it around the client
// area: Qt's decorations on Weston, which leaves them to the client.
QSize FramedSize(QSize client)
{
    return client.grownBy(Form1->windowHandle()->frameMargins());
}

// A box or dialog while it is open.
struct OpenWindow {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    QWindow* transientParent = nullptr;
    std::optional<Toplevel> seen;   // as the compositor saw it
    std::optional<Toplevel> owner;  // the compositor's main window then
};

// Clicks `button`; once the modal window it opens runs its loop, notes what
// the window and the compositor show, and closes it with its OK button.
OpenWindow OpenAndClose(QAbstractButton* button, const QString& shotName)
{
    OpenWindow open;
    QTimer::singleShot(0, [&open, shotName] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        open.title = window->windowTitle();
        open.modality = window->windowModality();
        open.transientParent = window->windowHandle()->transientParent();
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box) {
            open.text = box->text();
            open.icon = box->icon();
        }
        const auto toplevels = WaitForCompositor([&open](const std::vector<Toplevel>& now) {
            const auto seen = Latest(now, open.title);
            return seen && seen->parent != 0 && !seen->buffer.isEmpty();
        });
        open.seen = Latest(toplevels, open.title);
        open.owner = Latest(toplevels, QStringLiteral("Phasorix ]["));
        Screenshot(shotName);
        if (box)
            box->button(QMessageBox::Ok)->click();
        else
            AboutBox->OKButton->click();
    });
    // Should the window not close, the test fails rather than hangs.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(0);
    });
    stuck.start(60000);
    QTest::mouseClick(button, Qt::LeftButton);
    return open;
}

}  // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    // The installed program, started as a desktop starts it in a Wayland
    // session (no platform asked for, no X display): Qt takes its Wayland
    // plugin, and the window maps at its size.
    void programMapsItsWindowOnAWaylandSession()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), compositor->runtimeDir);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), compositor->socket);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(PHASORIX_PROGRAM), {});
        QVERIFY(program.waitForStarted(30000));

        const auto toplevels = WaitForCompositor([](const std::vector<Toplevel>& now) {
            const auto window = Latest(now, QStringLiteral("Phasorix ]["), true);
            return window && !window->buffer.isEmpty();
        });
        const auto window = Latest(toplevels, QStringLiteral("Phasorix ]["), true);
        const bool running = program.state() == QProcess::Running;
        Screenshot(QStringLiteral("program"));
        program.terminate();
        program.waitForFinished(30000);

        QVERIFY2(running, "the program ended by itself");
        QVERIFY2(window && !window->buffer.isEmpty(), qPrintable(Describe(window)));
        // Full mode, fixed size; the picture is the window with Qt's decorations.
        QCOMPARE(window->minimumSize, QSize(614, 510));
        QCOMPARE(window->maximumSize, QSize(614, 510));
        QCOMPARE(window->buffer, window->geometry);
        QVERIFY2(window->geometry.width() >= 614 && window->geometry.height() >= 510, qPrintable(Describe(window)));
    }

    void init()
    {
        CreateWindows();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // This process's own windows, from here on: the compositor names
        // its clients by address, and the program started above is another.
        if (ourClient.isEmpty()) {
            const auto toplevels = Toplevels(compositor->Log());
            for (auto toplevel = toplevels.crbegin(); toplevel != toplevels.crend(); ++toplevel)
                if (toplevel->title == u"Phasorix ][") {
                    ourClient = toplevel->client;
                    break;
                }
        }
        QVERIFY(!ourClient.isEmpty());
    }

    void cleanup() { DestroyWindows(); }

    void windowMapsAtItsSizeAndModeSwitchesTheHeight()
    {
        QCOMPARE(Form1->size(), QSize(614, 510));
        for (const int height : {510, 174, 510, 174}) {
            if (Form1->height() != height) QTest::mouseClick(Form1->Button1, Qt::LeftButton);
            QCOMPARE(Form1->size(), QSize(614, height));
            const QSize framed = FramedSize(Form1->size());
            const auto toplevels = WaitForCompositor([framed](const std::vector<Toplevel>& now) {
                const auto window = Latest(now, QStringLiteral("Phasorix ]["));
                return window && window->geometry == framed && window->buffer == framed;
            });
            const auto window = Latest(toplevels, QStringLiteral("Phasorix ]["));
            QVERIFY2(window && window->geometry == framed && window->buffer == framed,
                     qPrintable(QStringLiteral("expected %1x%2: ").arg(framed.width()).arg(framed.height()) +
                                Describe(window)));
            QCOMPARE(window->minimumSize, QSize(614, height));
            QCOMPARE(window->maximumSize, QSize(614, height));
            if (height == 510) Screenshot(QStringLiteral("main-window"));
        }
    }

    void failingActionShowsTheErrorBoxAsADialogOfTheWindow()
    {
        Form1->Frame21->edAbs->setText(QStringLiteral("5"));
        Form1->Frame22->edAbs->setText(QStringLiteral("0"));
        const OpenWindow box = OpenAndClose(Form1->Frame31->Button5, QStringLiteral("error-box"));
        QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
        QCOMPARE(box.title, QStringLiteral("Phasorix"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QCOMPARE(box.transientParent, Form1->windowHandle());
        // The compositor was told so: xdg_toplevel.set_parent names the main window.
        QVERIFY2(box.seen && box.owner && box.seen->parent == box.owner->id,
                 qPrintable(Describe(box.seen) + QStringLiteral("; main window ") + Describe(box.owner)));
        // The answer panel's modulus kept its text; closed, the box is gone.
        QCOMPARE(Form1->Frame23->edAbs->text(), QStringLiteral("0"));
        const auto after = WaitForCompositor(
            [](const std::vector<Toplevel>& now) { return !Latest(now, QStringLiteral("Phasorix")); });
        QVERIFY2(!Latest(after, QStringLiteral("Phasorix")), qPrintable(Describe(Latest(after, QStringLiteral("Phasorix")))));
    }

    void jokeBoxAndAboutOpenAndClose_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("joke box") << "Button4" << "Phasorix" << "Ха! Щас! Мечтай!";
        QTest::newRow("About dialog") << "Button2" << "About" << "";
    }

    void jokeBoxAndAboutOpenAndClose()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        auto* control = Form1->findChild<TButton*>(button);
        // Twice: the About dialog is the same window shown again.
        for (int time = 1; time <= 2; ++time) {
            const OpenWindow open = OpenAndClose(control, QStringLiteral("%1-%2").arg(button).arg(time));
            QCOMPARE(open.title, title);
            QCOMPARE(open.text, text);
            QCOMPARE(open.modality, Qt::ApplicationModal);
            QCOMPARE(open.transientParent, Form1->windowHandle());
            QVERIFY2(open.seen && open.owner && open.seen->parent == open.owner->id,
                     qPrintable(Describe(open.seen) + QStringLiteral("; main window ") + Describe(open.owner)));
            const auto after = WaitForCompositor(
                [&title](const std::vector<Toplevel>& now) { return !Latest(now, title); });
            QVERIFY2(!Latest(after, title), qPrintable(Describe(Latest(after, title))));
        }
        QVERIFY(!AboutBox->isVisible());
        QCOMPARE(Form1->height(), 510);
    }

    // The compositor places the windows and no program may move them: the
    // desk moves nothing, and the guide opens no wider than the screen less
    // the main window (the compositor's 1024 pixels), nor under kNarrowest.
    void guideOpensNoWiderThanTheScreenLessTheMainWindow()
    {
        const QPoint before = Form1->pos();
        ShowHelpWindow();
        // The guide opens in the workbench, a top-level of its own, its title naming the guide.
        const QString title = Workbench()->windowTitle();
        const auto toplevels = WaitForCompositor([&title](const std::vector<Toplevel>& now) {
            const auto guide = Latest(now, title);
            return guide && !guide->buffer.isEmpty();
        });
        const auto guide = Latest(toplevels, title);
        const auto main = Latest(toplevels, QStringLiteral("Phasorix ]["));
        QVERIFY2(guide && main, qPrintable(Describe(guide) + QStringLiteral("; main window ") + Describe(main)));
        // Never under its least either (the guide's widest language), which
        // on this screen is a few pixels more than the room beside.
        const int frame = main->geometry.width() - main->minimumSize.width();  // the decoration's share, as the main window's
        QVERIFY2(guide->geometry.width() <= qMax(1024 - main->geometry.width(), guide->minimumSize.width() + frame) &&
                     guide->geometry.width() >= kNarrowest && guide->geometry.width() < 1024 - 300,
                 qPrintable(Describe(guide) + QStringLiteral("; main window ") + Describe(main)));
        QCOMPARE(Form1->pos(), before);
        // A top-level of its own, no dialog of the main window.
        QCOMPARE(guide->parent, 0);
        // Where the compositor put it is its own to choose: said, not promised.
        const auto placed = PlacedByCompositor(title);
        const auto mainPlaced = PlacedByCompositor(QStringLiteral("Phasorix ]["));
        QVERIFY2(placed && mainPlaced, "the compositor's scene graph shows no workbench or no main window");
        qInfo("Weston put the workbench at %dx%d+%d+%d, the main window at %dx%d+%d+%d", placed->width(),
              placed->height(), placed->x(), placed->y(), mainPlaced->width(), mainPlaced->height(), mainPlaced->x(),
              mainPlaced->y());
        Screenshot(QStringLiteral("guide"));
    }

    // A tool floats out of the workbench into a top-level of its own by the
    // tools menu, by its dock's float button and by a double click on its
    // title, on Wayland too, and the menu docks it back; the compositor sees
    // it come and go.
    void toolFloatsAndDocksBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tools menu") << QStringLiteral("menu");
        QTest::newRow("float button") << QStringLiteral("button");
        QTest::newRow("double click on its title") << QStringLiteral("title");
    }

    void toolFloatsAndDocksBack()
    {
        QFETCH(QString, how);
        ShowHelpWindow();
        ShowDiagramWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Workbench(), 30000));
        QDockWidget* dock = DockOf(DiagramWindow());
        const auto toggle = [&how, dock] {
            if (how == u"menu") {
                Workbench()->acFloat->trigger();
                return;
            }
            if (how == u"button") {
                auto* button = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
                if (button) QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
            const QPoint title(dock->width() / 3, dock->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
            QTest::mouseDClick(dock, Qt::LeftButton, {}, title);
            if (QGuiApplication::mouseButtons() != Qt::NoButton) QTest::mouseRelease(dock, Qt::LeftButton, {}, title);
        };
        toggle();
        QVERIFY(dock->isFloating());
        QVERIFY(QTest::qWaitForWindowExposed(dock, 30000));
        const QString title = dock->windowTitle();
        const auto floated = WaitForCompositor([&title](const std::vector<Toplevel>& now) {
            const auto seen = Latest(now, title);
            return seen && !seen->buffer.isEmpty();
        });
        QVERIFY2(Latest(floated, title), qPrintable(title));
        if (const auto placed = PlacedByCompositor(title))
            qInfo("Weston put the floated %s at %dx%d+%d+%d", qPrintable(title), placed->width(), placed->height(),
                  placed->x(), placed->y());
        // Floating, its title is the window system's (Qt's decorations on
        // Weston) and has no float button: the menu docks it back.
        QCOMPARE(Workbench()->Front(), QStringLiteral("diagram"));
        Workbench()->acFloat->trigger();
        QVERIFY(!dock->isFloating());
        QVERIFY(DiagramWindow()->isVisible());
        const auto docked = WaitForCompositor([&title](const std::vector<Toplevel>& now) {
            const auto seen = Latest(now, title);
            return !seen || seen->buffer.isEmpty();
        });
        const auto gone = Latest(docked, title);
        QVERIFY2(!gone || gone->buffer.isEmpty(), qPrintable(Describe(gone)));
    }

    void programEndsWhenItsWindowCloses_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Закрыть") << false;
        QTest::newRow("the window's close box") << true;
    }

    void programEndsWhenItsWindowCloses()
    {
        QFETCH(bool, closeBox);
        QVERIFY(Latest(Toplevels(compositor->Log()), QStringLiteral("Phasorix ][")));
        QTimer::singleShot(0, [closeBox] {
            if (closeBox)
                Form1->windowHandle()->close();  // what Qt does when the compositor asks the window to close
            else
                QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        });
        // A program that fails to end is stopped here and fails.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(60000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
        // The compositor saw the window go.
        const auto after = WaitForCompositor([](const std::vector<Toplevel>& now) {
            return !Latest(now, QStringLiteral("Phasorix ]["));
        });
        QVERIFY2(!Latest(after, QStringLiteral("Phasorix ][")), qPrintable(Describe(Latest(after, QStringLiteral("Phasorix ][")))));
    }
};

#ifdef PHASORIX_SANITIZED
// Qt's libraries keep no frame pointers, so the fast unwinder stops at the
// first of their frames; the leak suppressions name Qt's Wayland functions
// further up, which only the full unwinder reaches.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

// The program's own start-up, once the compositor runs and Qt is pointed at
// it: the application connects to the compositor as it starts.
int main(int argc, char** argv)
{
    TCompositor weston;
    compositor = &weston;
    QString why;
    if (!weston.Start(&why)) {
        std::fprintf(stderr, "FAIL: cannot start Weston: %s\n", qPrintable(why));
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", weston.runtimeDir.toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", weston.socket.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");

    int result = 1;
    {
        const auto application = StartApplication(argc, argv);
        WaylandTest test;
        result = phasorix::test::RunGuarded(test, argc, argv);
    }
    // The compositor stops here, after the application has let go of it.
    return result;
}

#include "WaylandTest.moc"
