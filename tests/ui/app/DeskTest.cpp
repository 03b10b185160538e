// The desk's plan on the screens learners have, at the scales they run
// them, linked alone: the workbench opened beside the calculator as the
// application opens it, each tool docking beside the others or tabbed as
// the workbench's own arithmetic decides (the very functions the workbench
// calls), in every order of the seven tools, in either Mode and under each
// frame, with the real windows' sizes (DeskInputs.h); then what the user
// placed, the margin, the width below which nothing can move, and Wayland.
#include <QtTest>

#include <cmath>

#include <algorithm>

#include "BenchPlan.h"
#include "DeskInputs.h"
#include "DeskPlan.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// A window system's frame around a window: none (Qt's offscreen platform),
// a thin one with a title bar (Openbox), a thick one (Windows).
struct Decoration {
    const char* name;
    QMargins frame;
};
const Decoration kDecorations[] = {
    {"no frame", {}},
    {"Openbox", {1, 20, 1, 5}},
    {"Windows", {8, 31, 8, 8}},
};
const Decoration& kOpenbox = kDecorations[1];

constexpr int kTools = int(std::size(kToolSizes));

// The desk as the application keeps it: the calculator, and the workbench
// with the tools docked in it as they opened.
struct Desk {
    QRect room;
    QMargins frame;   // around each window: the window system's, and the desk's pad
    QMargins decide;  // what the docking decision takes for it (the same, once the frames are known)
    DeskMain main;
    DeskCompanion bench;
    bool benchShown = false;
    QList<BenchTool> docked;
    int front = 0;  // the group of the tool in front: the one opened last
    int nextGroup = 0;
};

// What the desk adds around each frame at a scale such as 125 %, where Qt's
// pixels and the window manager's frames are fractions of the screen's: the
// desk counts every screen pixel a window may stand on (TDesk's screen
// pixels), about one of Qt's more around each.
QMargins DeskPad(double scale)
{
    return scale == std::floor(scale) ? QMargins() : QMargins(1, 1, 1, 1);
}

// A screen's size in Qt's pixels, as Qt scales it (rounded).
QSize Logical(QSize screen, double scale)
{
    return QSize(qRound(screen.width() / scale), qRound(screen.height() / scale));
}

Desk NewDesk(QSize room, double scale, bool compact, QMargins decoration)
{
    Desk desk;
    desk.room = QRect(QPoint(0, 0), room);
    desk.frame = decoration + DeskPad(scale);
    desk.decide = desk.frame;
    const QSize outer = kMainSize.grownBy(desk.frame);
    // Centred, as the main window first shows.
    desk.main.frame = QRect(QPoint((room.width() - outer.width()) / 2, (room.height() - outer.height()) / 2),
                            QSize(outer.width(), compact ? kMainCompactHeight + desk.frame.top() + desk.frame.bottom()
                                                         : outer.height()));
    desk.main.fullHeight = outer.height();
    desk.main.controlsRight = desk.frame.left() + kMainControlsRight;
    desk.main.titleHeight = desk.frame.top();
    return desk;
}

// The inside width the desk would give the workbench asking for `wanted`
// and `least`, as TDesk::WidthFor asks the plan, with the frames it takes.
int WidthFor(const Desk& desk, QSize wanted, QSize least)
{
    const QMargins& edges = desk.decide;
    DeskMain main = desk.main;
    main.frame = desk.main.frame.marginsRemoved(desk.frame).marginsAdded(edges);
    // Frames not known yet: the window system puts the calculator's frame
    // where its inside is now, the inside moving in.
    if (edges != desk.frame) main.frame.moveTopLeft(desk.main.frame.topLeft());
    main.fullHeight = kMainSize.height() + edges.top() + edges.bottom();
    main.controlsRight = edges.left() + kMainControlsRight;
    main.titleHeight = edges.top();
    DeskCompanion bench = desk.bench;
    bench.size = wanted.grownBy(edges);
    bench.least = least.grownBy(edges);
    bench.frame = desk.bench.frame.marginsRemoved(desk.frame).marginsAdded(edges);
    bench.arriving = true;
    const int width = GivenWidth(PlanDesk(desk.room, main, {bench}), 0);
    return width ? width - edges.left() - edges.right() : 0;
}

struct Opened {
    DeskPlan plan;
    BenchDocking docking;
};

// Places the workbench as it stands now (shown, or asking for other sizes).
DeskPlan PlaceBench(Desk& desk)
{
    desk.bench.arriving = true;
    const DeskPlan plan = PlanDesk(desk.room, desk.main, {desk.bench});
    desk.main.frame.moveTopLeft(plan.main);
    desk.bench.frame = plan.companions[0];
    return plan;
}

// Opens tool `tool` as the application does: the workbench docks it beside
// the others or tabbed with the one in front, and the desk places it.
Opened Open(Desk& desk, int tool)
{
    const BenchTool arriving{kToolSizes[tool].size, kToolSizes[tool].least, desk.nextGroup++};
    const BenchDocking docking =
        DockTool(desk.docked, arriving, desk.front, kBenchChrome,
                 [&desk](QSize wanted, QSize least) { return WidthFor(desk, wanted, least); });
    for (BenchTool& tool : desk.docked)
        if (docking.allInOne) tool.group = docking.group;
    desk.docked << arriving;
    desk.docked.last().group = docking.group;
    desk.front = docking.group;
    desk.bench.size = docking.wanted.grownBy(desk.frame);
    desk.bench.least = docking.least.grownBy(desk.frame);
    // Shown the first time where Qt puts a new window.
    if (!desk.benchShown) desk.bench.frame = QRect(desk.room.topLeft(), desk.bench.size);
    desk.benchShown = true;
    return Opened{PlaceBench(desk), docking};
}

QString Show(const QRect& r)
{
    return QStringLiteral("%1x%2%3%4%5%6")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x() < 0 ? "" : "+")
        .arg(r.x())
        .arg(r.y() < 0 ? "" : "+")
        .arg(r.y());
}

char Letter(DeskLayout layout)
{
    switch (layout) {
    case DeskLayout::Beside: return 'B';
    case DeskLayout::MainMoved: return 'M';
    case DeskLayout::OverMargin: return 'O';
    case DeskLayout::OverEachOther: return 'E';
    case DeskLayout::NoRoom: return 'N';
    }
    return '?';
}

// Everything wrong with the desk after the workbench was placed, against
// where the calculator was before; empty where nothing is.
QStringList Faults(const Desk& desk, const DeskPlan& plan, QPoint mainBefore)
{
    QStringList faults;
    const QRect& room = desk.room;
    const DeskMain& main = desk.main;
    const QRect full(plan.main, QSize(main.frame.width(), main.fullHeight));
    const QRect& bench = desk.bench.frame;
    // No title bar starts above the screen, the calculator's included.
    if (plan.main.y() < room.top()) faults << QStringLiteral("the calculator's title bar is above the screen");
    if (bench.top() < room.top()) faults << QStringLiteral("the workbench's title bar is above the screen");
    // The calculator moves only where the plan makes room by moving it; and
    // then only sideways toward an edge, away from the workbench, as far as
    // the workbench needs (it reaches the far edge, or is cut and the
    // calculator stands at its edge), and down or up only to have its full
    // frame on the screen.
    const bool moves = plan.layout == DeskLayout::MainMoved || plan.layout == DeskLayout::OverMargin;
    if (plan.layout == DeskLayout::NoRoom) {
        // Where no room is left, to the left edge, unless the user placed it
        // or the screen is narrower than the calculator.
        const bool stays = main.placedByUser || main.frame.width() > room.width();
        const QPoint expected(stays ? mainBefore.x() : room.left(),
                              main.placedByUser ? mainBefore.y() : qMax(room.top(), mainBefore.y()));
        if (plan.main != expected)
            faults << QStringLiteral("the calculator went to %1,%2, not to the left edge")
                          .arg(plan.main.x())
                          .arg(plan.main.y());
    } else if (!moves) {
        const bool titleMended = mainBefore.y() < room.top() && plan.main == QPoint(mainBefore.x(), room.top());
        if (plan.main != mainBefore && !titleMended) faults << QStringLiteral("the calculator moved");
    } else {
        if (plan.main.y() != qMax(room.top(), qMin(mainBefore.y(), room.bottom() + 1 - main.fullHeight)))
            faults << QStringLiteral("the calculator moved up or down to %1").arg(plan.main.y());
        // On a screen lower than the calculator, its foot goes past the edge.
        const bool onScreen = full.left() >= room.left() && full.right() <= room.right() &&
                              (full.height() > room.height() ? full.top() == room.top() : room.contains(full));
        if (!onScreen) faults << QStringLiteral("the calculator %1 is off the screen").arg(Show(full));
        if (plan.main.x() != mainBefore.x()) {
            const bool toLeft = plan.main.x() < mainBefore.x();
            const bool away = toLeft ? bench.left() >= full.left() + main.controlsRight : bench.right() < full.left();
            const bool farEdge = toLeft ? bench.right() == room.right() : bench.left() == room.left();
            const bool atEdge = toLeft ? full.left() == room.left() : full.right() == room.right();
            if (!away || !farEdge || (bench.width() < desk.bench.size.width() && !atEdge))
                faults << QStringLiteral("the calculator moved %1 from %2 to %3 for %4")
                              .arg(toLeft ? "left" : "right")
                              .arg(mainBefore.x())
                              .arg(plan.main.x())
                              .arg(Show(bench));
        }
    }
    if (plan.layout == DeskLayout::NoRoom) {
        // No room: at the screen's right edge at its least width, below the
        // calculator's title bar where the screen is high enough.
        const int least = qMin(desk.bench.size.width(), qMax(desk.bench.least.width(), kNarrowest));
        if (bench.right() != room.right() || bench.width() != qMin(least, room.width()))
            faults << QStringLiteral("the workbench %1 is not at the right edge at its least").arg(Show(bench));
        const int below = qMax(room.top(), plan.main.y() + main.titleHeight);
        if (room.bottom() + 1 - below >= desk.bench.least.height() && bench.top() != below)
            faults << QStringLiteral("the workbench %1 is not below the calculator's title bar").arg(Show(bench));
        if (!room.contains(bench)) faults << QStringLiteral("the workbench %1 is off the screen").arg(Show(bench));
        return faults;
    }
    // Where the screen has room: on the screen, at least its least and at
    // most what it asked for, clear of the calculator's controls and title
    // bar in either Mode, and of all of it but the margin right of its
    // controls, which it takes only where that is the last room.
    if (!room.contains(bench)) faults << QStringLiteral("the workbench %1 is off the screen").arg(Show(bench));
    if (bench.width() < desk.bench.least.width() || bench.height() < desk.bench.least.height())
        faults << QStringLiteral("the workbench %1 is under its least").arg(Show(bench));
    if (bench.width() > desk.bench.size.width() || bench.height() > desk.bench.size.height())
        faults << QStringLiteral("the workbench %1 grew").arg(Show(bench));
    if (bench.intersects(QRect(full.topLeft(), QSize(main.controlsRight, full.height()))))
        faults << QStringLiteral("the workbench %1 covers the controls of %2").arg(Show(bench), Show(full));
    if (bench.intersects(QRect(full.topLeft(), QSize(full.width(), main.titleHeight))))
        faults << QStringLiteral("the workbench %1 covers the title bar").arg(Show(bench));
    if (plan.layout != DeskLayout::OverMargin && bench.intersects(full))
        faults << QStringLiteral("the workbench %1 overlaps the calculator %2").arg(Show(bench), Show(full));
    return faults;
}

// Walks every order of opening the tools from the desk as it stands, each
// prefix once (the orders sharing it go on from a copy of its desk), and
// calls `step` after each tool opened with the tools opened so far.
template <typename Step>
void EveryOrder(const Desk& desk, QList<int>& opened, const Step& step, int most = kTools)
{
    for (int tool = 0; tool < kTools; ++tool) {
        if (opened.contains(tool)) continue;
        Desk next = desk;
        const QPoint before = next.main.frame.topLeft();
        const Opened done = Open(next, tool);
        opened << tool;
        step(next, done, before, opened);
        if (opened.size() < most) EveryOrder(next, opened, step, most);
        opened.removeLast();
    }
}

// How many of the tools the table opens in every order: all of them, but
// for the sanitizers' build, some thirty times slower, which looks for
// faults of memory rather than of the plan and finds them in the orders of
// four (the whole table runs on every other stage).
#ifdef PHASORIX_SANITIZED
constexpr int kOrdersOf = 4;
#else
constexpr int kOrdersOf = kTools;
#endif

QString Order(const QList<int>& opened)
{
    QStringList names;
    for (int tool : opened) names << QLatin1String(kToolSizes[tool].id);
    return names.join(QStringLiteral(" then "));
}

// The number of places side by side in the workbench.
int Places(const Desk& desk)
{
    QList<int> groups;
    for (const BenchTool& tool : desk.docked)
        if (!groups.contains(tool.group)) groups << tool.group;
    return int(groups.size());
}

}  // namespace

class DeskTest : public QObject {
    Q_OBJECT

private slots:
    // What the plan works from: the main window's margin right of its
    // controls is all the workbench may ever cover, every tool asks for at
    // least its least, and the workbench's arithmetic: its least and wanted
    // sizes with two tools side by side and with two tabbed, worked out by
    // hand from the figures.
    void whatThePlanWorksFrom()
    {
        QVERIFY(kMainControlsRight < kMainSize.width());
        for (const ToolSizes& tool : kToolSizes) {
            QVERIFY2(tool.size.width() >= tool.least.width(), tool.id);
            QVERIFY2(tool.size.height() >= tool.least.height(), tool.id);
        }
        const BenchTool guide{{720, 640}, {398, 87}, 0}, diagram{{640, 760}, {394, 485}, 1};
        const BenchChrome chrome{18, 20, 4, 4, 22};
        // Side by side: 398 + 4 + 394 + 2 * 4 wide, 485 + 18 + 20 + 2 * 4 high.
        QCOMPARE(BenchSize({guide, diagram}, chrome, false), QSize(804, 531));
        QCOMPARE(BenchSize({guide, diagram}, chrome, true), QSize(1372, 806));
        // Tabbed: one place, a row of tabs above it.
        BenchTool tabbed = diagram;
        tabbed.group = 0;
        QCOMPARE(BenchSize({guide, tabbed}, chrome, false), QSize(406, 553));
        QCOMPARE(BenchSize({guide, tabbed}, chrome, true), QSize(728, 828));
        // Where a tool docks, on a desk with room for a workbench up to
        // `room` wide: beside the others where all of them fit at their
        // least, not a pixel less; else tabbed with the one in front (the
        // elements, group 1), else where the workbench stays narrowest, else
        // all in one place; the first tool alone, and the desk not asked.
        const BenchTool elements{{640, 480}, {252, 239}, 1}, record{{760, 460}, {455, 193}, 2};
        BenchTool diagram2 = diagram;
        diagram2.group = 2;
        struct Case {
            const char* what;
            QList<BenchTool> docked;
            BenchTool arriving;
            int room;
            int group;
            bool sideBySide, allInOne;
            QSize least;
        };
        const Case cases[] = {
            // 398 + 4 + 394 + 8
            {"beside", {guide}, diagram, 804, 1, true, false, {804, 531}},
            {"a pixel short: tabbed", {guide}, diagram, 803, 0, false, false, {406, 553}},
            // with the elements 398 + 4 + 394 + 8 = 804; with the guide 398 + 4 + 252 + 8 = 662
            {"with the front one", {guide, elements}, diagram2, 804, 1, false, false, {804, 553}},
            {"where narrowest", {guide, elements}, diagram2, 700, 0, false, false, {662, 553}},
            // with the guide 455 + 4 + 252 + 8 = 719; all in one 455 + 8 = 463
            {"all in one", {guide, elements}, record, 470, 1, false, true, {463, 307}},
            {"no room", {guide, elements}, record, 400, 0, false, false, {719, 285}},
            {"alone", {}, guide, 0, 0, true, false, {406, 133}},
        };
        const auto said = [](const char* what, int group, bool sideBySide, bool allInOne, QSize least, bool asked) {
            return QStringLiteral("%1: group %2%3%4, least %5x%6%7")
                .arg(what)
                .arg(group)
                .arg(sideBySide ? ", side by side" : "", allInOne ? ", all in one" : "")
                .arg(least.width())
                .arg(least.height())
                .arg(asked ? ", the desk asked" : "");
        };
        for (const Case& c : cases) {
            bool asked = false;
            const BenchDocking docking =
                DockTool(c.docked, c.arriving, 1, chrome, [&asked, &c](QSize wanted, QSize least) {
                    asked = true;
                    return least.width() <= c.room ? qMin(wanted.width(), c.room) : 0;
                });
            QCOMPARE(said(c.what, docking.group, docking.sideBySide, docking.allInOne, docking.least, asked),
                     said(c.what, c.group, c.sideBySide, c.allInOne, c.least, !c.docked.isEmpty()));
        }
    }

    // Each screen at each scale (its size in Qt's pixels is the screen's
    // divided by the scale), under each frame, in full and compact mode,
    // the seven tools opened in every order (7! = 5040, each prefix planned
    // once: a pure plan is fast enough for all of them): at every step the
    // tool docks as the workbench's arithmetic decides, the desk places the
    // workbench, and nothing is wrong (Faults). Under Openbox's frame in
    // full mode, the layout for each tool opened first (B beside, M the
    // calculator moved, O over its margin, N no room: at the right
    // edge over its right part) and, after all seven in the order of their
    // keys, the layout and how many places stand side by side.
    void screensAndScales_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("first");  // each tool first, in the order of their keys
        QTest::addColumn<QString>("all");
        const auto row = [](int width, int height, double scale, const char* first, const char* all) {
            QTest::addRow("%dx%d at %g", width, height, scale)
                << QSize(width, height) << scale << QString::fromLatin1(first) << QString::fromLatin1(all);
        };
        row(1024, 768, 1, "MMMMMMM", "M1");
        row(1024, 768, 1.25, "NNNNNNN", "N1");
        row(1024, 768, 1.5, "NNNNNNN", "N1");
        row(1024, 768, 2, "NNNNNNN", "N1");
        row(1280, 800, 1, "MMMMMMM", "B2");
        row(1280, 800, 1.25, "MMMMMMM", "M1");
        row(1280, 800, 1.5, "NNNNNNN", "N1");
        row(1280, 800, 2, "NNNNNNN", "N1");
        row(1280, 1024, 1, "MMMMMMM", "B2");
        row(1280, 1024, 1.25, "MMMMMMM", "M1");
        row(1280, 1024, 1.5, "NNNNNNN", "N1");
        row(1280, 1024, 2, "NNNNNNN", "N1");
        row(1366, 768, 1, "MMMMMMM", "O2");
        row(1366, 768, 1.25, "MMMMMMM", "B1");
        row(1366, 768, 1.5, "NNNNNNN", "N1");
        row(1366, 768, 2, "NNNNNNN", "N1");
        row(1440, 900, 1, "MMMMMMM", "B2");
        row(1440, 900, 1.25, "MMMMMMM", "B1");
        row(1440, 900, 1.5, "NNNNNNN", "N1");
        row(1440, 900, 2, "NNNNNNN", "N1");
        row(1536, 864, 1, "BBBBBBB", "B2");
        row(1536, 864, 1.25, "MMMMMMM", "B1");
        row(1536, 864, 1.5, "MMMMMMM", "N1");
        row(1536, 864, 2, "NNNNNNN", "N1");
        row(1920, 1080, 1, "BBBBBBB", "B3");
        row(1920, 1080, 1.25, "BBBBBBB", "B2");
        row(1920, 1080, 1.5, "MMMMMMM", "B2");
        row(1920, 1080, 2, "NNNNNNN", "N1");
    }

    void screensAndScales()
    {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        QFETCH(QString, first);
        QFETCH(QString, all);
        const QSize room = Logical(screen, scale);
        QStringList faults;
        int steps = 0;
        for (const Decoration& decoration : kDecorations)
            for (const bool compact : {false, true}) {
                const Desk start = NewDesk(room, scale, compact, decoration.frame);
                QList<int> opened;
                EveryOrder(
                    start, opened,
                    [&](const Desk& desk, const Opened& done, QPoint before, const QList<int>& order) {
                    ++steps;
                    QStringList found = Faults(desk, done.plan, before);
                    // Over the calculator only where the tools open, all
                    // tabbed in one place, have no room either.
                    if (done.plan.layout == DeskLayout::NoRoom && order.size() > 1) {
                        QList<BenchTool> inOne = desk.docked;
                        for (BenchTool& tool : inOne) tool.group = 0;
                        const int width = WidthFor(desk, BenchSize(inOne, kBenchChrome, true),
                                                   BenchSize(inOne, kBenchChrome, false));
                        if (width) found << QStringLiteral("over the calculator, where all in one place had room");
                    }
                    if (!found.isEmpty() && faults.size() < 40)
                        faults << QStringLiteral("%1, %2, %3: %4 (%5)")
                                      .arg(decoration.name, compact ? "compact" : "full", Order(order),
                                           found.join(QStringLiteral("; ")), QString(QLatin1Char(Letter(done.plan.layout))));
                    },
                    kOrdersOf);
            }
        // 7 + 7·6 + 7·6·5 + … + 7! steps under each frame and Mode (13699),
        // or as many as the orders of kOrdersOf make.
        int orders = 0;
        for (int length = 1, count = 1; length <= kOrdersOf; ++length) orders += count *= kTools + 1 - length;
        QCOMPARE(steps, 3 * 2 * orders);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        QString firstFound;
        for (int tool = 0; tool < kTools; ++tool) {
            Desk desk = NewDesk(room, scale, false, kOpenbox.frame);
            firstFound += QLatin1Char(Letter(Open(desk, tool).plan.layout));
        }
        Desk desk = NewDesk(room, scale, false, kOpenbox.frame);
        DeskPlan last;
        for (int tool = 0; tool < kTools; ++tool) last = Open(desk, tool).plan;
        const QString allFound = QStringLiteral("%1%2").arg(QLatin1Char(Letter(last.layout))).arg(Places(desk));
        QCOMPARE(firstFound, first);
        QCOMPARE(allFound, all);
    }

    // The program started with several tools (--guide --diagram --record):
    // on X11 they dock, and the workbench is placed, before the window
    // manager has framed any window (on Windows the frames are known from
    // the start), the decision taking kUnframed for the frames and the
    // placing none; once the frames are known, the desk places the
    // workbench again with them, and the tools stay docked as they are. They
    // must still find their room: taken with no frame for the decision too,
    // at the screens' edges they would not (1280x800, Openbox: the guide
    // and the elements side by side, then the power, over the calculator),
    // nor with the calculator's frame taken around its inside rather than
    // where the window system puts it (1920x1080 at 150 %, a thick frame:
    // the diagram and the elements side by side over the margin, which the
    // framed calculator's title bar, lower, leaves too low for them).
    void severalOnTheCommandLineBeforeTheFrames_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        for (const QSize screen : {QSize(1024, 768), QSize(1280, 800), QSize(1280, 1024), QSize(1366, 768),
                                   QSize(1440, 900), QSize(1536, 864), QSize(1920, 1080)})
            for (const double scale : {1.0, 1.25, 1.5, 2.0})
                QTest::addRow("%dx%d at %g", screen.width(), screen.height(), scale) << screen << scale;
    }

    void severalOnTheCommandLineBeforeTheFrames()
    {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        const QSize room = Logical(screen, scale);
        Desk start = NewDesk(room, scale, false, {});
        start.decide = kUnframed + DeskPad(scale);
        QStringList faults;
        for (const Decoration& decoration : kDecorations) {
            QList<int> opened;
            const auto place = [&](const Desk& unframed, const Opened&, QPoint, const QList<int>& order) {
                Desk desk = NewDesk(room, scale, false, decoration.frame);
                desk.main.frame.moveTopLeft(unframed.main.frame.topLeft());
                desk.docked = unframed.docked;
                desk.bench = unframed.bench;
                desk.bench.size = BenchSize(desk.docked, kBenchChrome, true).grownBy(desk.frame);
                desk.bench.least = BenchSize(desk.docked, kBenchChrome, false).grownBy(desk.frame);
                const QPoint before = desk.main.frame.topLeft();
                const DeskPlan plan = PlaceBench(desk);
                QStringList found = Faults(desk, plan, before);
                if (plan.layout == DeskLayout::NoRoom && Places(desk) > 1)
                    found << QStringLiteral("%1 places side by side, over the calculator").arg(Places(desk));
                if (!found.isEmpty() && faults.size() < 40)
                    faults << QStringLiteral("%1, %2: %3").arg(decoration.name, Order(order), found.join(u"; "));
            };
            // Up to three tools named on the command line.
            EveryOrder(start, opened, place, 3);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Where the user has placed a window, the desk leaves it: a workbench
    // the user moved stays as another tool opens (and the tool docks beside
    // the others only where the workbench, as the user left it, is as wide
    // as all of them at their least), a calculator the user moved is not
    // moved to make room (the workbench is narrowed beside it instead), one
    // moved onto the workbench has it placed again clear of it, and one moved
    // to where nothing fits beside it has the workbench at the edge; a tool
    // floated out that the user moved stays while the workbench is placed.
    void whatTheUserPlacedStays()
    {
        const QMargins frame = kOpenbox.frame;
        {
            Desk desk = NewDesk({1920, 1080}, 1, false, frame);
            Open(desk, 0);
            desk.bench.placedByUser = true;
            desk.bench.frame = QRect(100, 100, 500, 700);
            const Opened diagram = Open(desk, 1);
            QCOMPARE(diagram.plan.companions[0], QRect(100, 100, 500, 700));
            QVERIFY(!diagram.docking.sideBySide);
            desk.bench.frame.setWidth(1000);
            const Opened record = Open(desk, 2);
            QCOMPARE(record.plan.companions[0], QRect(100, 100, 1000, 700));
            QVERIFY(record.docking.sideBySide);
        }
        {
            Desk desk = NewDesk({1440, 900}, 1, false, frame);
            desk.main.placedByUser = true;
            desk.main.frame.moveLeft(400);
            const QPoint at = desk.main.frame.topLeft();
            const DeskPlan plan = Open(desk, 0).plan;
            QCOMPARE(plan.layout, DeskLayout::Beside);
            QCOMPARE(plan.main, at);
            QCOMPARE(plan.companions[0].left(), desk.main.frame.right() + 1);
            QCOMPARE(plan.companions[0].width(), 1440 - desk.main.frame.right() - 1);
            QVERIFY(plan.companions[0].width() >= kNarrowest);
        }
        {
            // The user moves the calculator onto the workbench the desk
            // placed: with the next tool, the workbench is placed clear of it.
            Desk desk = NewDesk({1366, 768}, 1, false, frame);
            Open(desk, 0);
            desk.main.placedByUser = true;
            desk.main.frame.moveLeft(1366 - desk.main.frame.width() - 420);
            const QPoint at = desk.main.frame.topLeft();
            QVERIFY(desk.bench.frame.intersects(desk.main.frame));
            const DeskPlan plan = Open(desk, 1).plan;
            QCOMPARE(plan.main, at);
            const QStringList faults = Faults(desk, plan, at);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        {
            Desk desk = NewDesk({1024, 768}, 1, false, frame);
            desk.main.placedByUser = true;
            desk.main.frame.moveLeft(200);
            const QPoint at = desk.main.frame.topLeft();
            const DeskPlan plan = Open(desk, 0).plan;
            QCOMPARE(plan.layout, DeskLayout::NoRoom);
            QCOMPARE(plan.main, at);
        }
        {
            Desk desk = NewDesk({1920, 1080}, 1, false, frame);
            Open(desk, 0);
            const QRect moved(50, 600, 460, 300);
            const DeskCompanion floated{QSize(402, 89).grownBy(frame), QSize(402, 89).grownBy(frame), moved, false, true};
            desk.bench.arriving = true;
            const DeskPlan plan = PlanDesk(desk.room, desk.main, {desk.bench, floated});
            QCOMPARE(plan.companions[1], moved);
            QVERIFY(!plan.companions[0].intersects(QRect(plan.main, desk.main.frame.size())));
        }
    }

    // The workbench and a tool floated out of it, placed before their frames
    // were known, are placed again together once they are: as well as though
    // opened in turn, whatever room the screen has, and exactly so where
    // there is no room for both side by side.
    void severalArrivingAtOnceComeInTurn_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1093, 614), QSize(1920, 1080),
                                   QSize(1536, 864), QSize(819, 614)})
            QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
    }

    void severalArrivingAtOnceComeInTurn()
    {
        QFETCH(QSize, screen);
        const QMargins frame = kOpenbox.frame;
        // The workbench with the guide, and the diagram floated out of it.
        Desk desk = NewDesk(screen, 1, false, frame);
        Open(desk, 0);
        const QSize diagram = BenchSize({BenchTool{kToolSizes[1].size, kToolSizes[1].least, 0}}, kBenchChrome, true);
        const QSize least = BenchSize({BenchTool{kToolSizes[1].size, kToolSizes[1].least, 0}}, kBenchChrome, false);
        const DeskMain start = NewDesk(screen, 1, false, frame).main;
        QList<DeskCompanion> companions{desk.bench,
                                        DeskCompanion{diagram.grownBy(frame), least.grownBy(frame), {}, true, false}};
        companions[0].frame = QRect(QPoint(0, 0), companions[0].size);
        companions[1].frame = QRect(QPoint(0, 0), companions[1].size);
        // In turn: the workbench alone, then the floated diagram arriving.
        const DeskPlan first = PlanDesk(desk.room, start, {companions[0]});
        DeskMain moved = start;
        moved.frame.moveTopLeft(first.main);
        QList<DeskCompanion> then = companions;
        then[0].frame = first.companions[0];
        then[0].arriving = false;
        const DeskPlan last = PlanDesk(desk.room, moved, then);
        // At once.
        const DeskPlan together = PlanDesk(desk.room, start, companions);
        QCOMPARE(int(together.layout), int(qMax(first.layout, last.layout)));
        if (together.layout != DeskLayout::NoRoom) {
            const QRect full(together.main, QSize(start.frame.width(), start.fullHeight));
            for (const QRect& placed : together.companions) {
                QVERIFY2(desk.room.contains(placed), qPrintable(Show(placed)));
                QVERIFY2(!placed.intersects(QRect(full.topLeft(), QSize(start.controlsRight, full.height()))),
                         qPrintable(Show(placed)));
            }
        }
        if (last.layout == DeskLayout::OverEachOther) {
            QCOMPARE(together.main, last.main);
            QCOMPARE(together.companions, last.companions);
        }
    }

    // The margin right of the main window's controls, on a screen just too
    // narrow to have the workbench beside it: the workbench covers the
    // margin and nothing more; a pixel narrower still, there is no room.
    void overTheMarginOnly_data()
    {
        QTest::addColumn<int>("tool");
        for (int tool = 0; tool < kTools; ++tool) QTest::addRow("%s", kToolSizes[tool].id) << tool;
    }

    void overTheMarginOnly()
    {
        QFETCH(int, tool);
        const QMargins frame = kOpenbox.frame;
        const QSize least = BenchSize({BenchTool{kToolSizes[tool].size, kToolSizes[tool].least, 0}}, kBenchChrome,
                                      false).grownBy(frame);
        const int narrowest = qMax(kNarrowest, least.width());
        const int width = frame.left() + kMainControlsRight + narrowest;
        {
            Desk desk = NewDesk({width, 900}, 1, false, frame);
            const QPoint before = desk.main.frame.topLeft();
            const DeskPlan plan = Open(desk, tool).plan;
            QCOMPARE(plan.layout, DeskLayout::OverMargin);
            QCOMPARE(plan.main.x(), 0);
            QCOMPARE(plan.companions[0].left(), frame.left() + kMainControlsRight);
            QCOMPARE(plan.companions[0].width(), narrowest);
            QCOMPARE(plan.companions[0].top(), plan.main.y() + frame.top());
            const QStringList faults = Faults(desk, plan, before);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        {
            Desk desk = NewDesk({width - 1, 900}, 1, false, frame);
            const QPoint at = desk.main.frame.topLeft();
            const DeskPlan plan = Open(desk, tool).plan;
            QCOMPARE(plan.layout, DeskLayout::NoRoom);
            // The calculator to the left edge, the workbench at the right
            // one, below the calculator's title bar.
            QCOMPARE(plan.main, QPoint(0, at.y()));
            QCOMPARE(plan.companions[0].right(), width - 2);
            QCOMPARE(plan.companions[0].top(), at.y() + frame.top());
        }
    }

    // Below which width of the screen, in Qt's pixels, no room is left for
    // the workbench (it opens at the screen's right edge at its least,
    // over the calculator's right part), found from the plan by trying every
    // width, for each tool opened first under each frame. The figures by
    // hand: the frame's left edge, the calculator's controls (601) and the
    // workbench at its least (the tool's least, the dock's frame of 4 on
    // either side and the window's frame; kNarrowest where more): under
    // Openbox the guide's 1 + 601 + 398 + 8 + 2 = 1010, the elements'
    // 1 + 601 + 360 = 962. The README's screens where nothing can move are
    // those narrower than the least of them, and it names the tools that
    // find no room on the screens between.
    void whereNothingCanMove_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("decoration");
        QTest::addColumn<int>("threshold");
        const auto thresholds = [](int tool, int none, int openbox, int windows) {
            for (int decoration = 0; decoration < 3; ++decoration)
                QTest::addRow("%s, %s", kToolSizes[tool].id, kDecorations[decoration].name)
                    << tool << decoration << (decoration == 0 ? none : decoration == 1 ? openbox : windows);
        };
        thresholds(0, 969, 972, 993);  // guide
        thresholds(1, 991, 994, 1015);  // diagram
        thresholds(2, 976, 979, 1000);  // record
        thresholds(3, 976, 979, 1000);  // quantities
        thresholds(4, 994, 997, 1018);  // system
        thresholds(5, 961, 962, 969);  // elements
        thresholds(6, 986, 989, 1010);  // power
    }

    void whereNothingCanMove()
    {
        QFETCH(int, tool);
        QFETCH(int, decoration);
        QFETCH(int, threshold);
        int found = 0;
        for (int width = 600; width <= 2000; ++width) {
            Desk desk = NewDesk({width, 900}, 1, false, kDecorations[decoration].frame);
            const bool room = Open(desk, tool).plan.layout != DeskLayout::NoRoom;
            if (room && !found) found = width;
            QVERIFY2(room == (found != 0), qPrintable(QString::number(width)));
        }
        QCOMPARE(found, threshold);
    }

    // On Wayland the workbench is only kept narrower than the screen less
    // the main window, never under its least nor kNarrowest, and never
    // widened: here with the workbench's own sizes for the guide alone and
    // the guide and the diagram side by side.
    void waylandWidth_data()
    {
        const BenchTool guide{kToolSizes[0].size, kToolSizes[0].least, 0};
        const BenchTool diagram{kToolSizes[1].size, kToolSizes[1].least, 1};
        const QSize alone = BenchSize({guide}, kBenchChrome, true), aloneLeast = BenchSize({guide}, kBenchChrome, false);
        const QSize both = BenchSize({guide, diagram}, kBenchChrome, true);
        const QSize bothLeast = BenchSize({guide, diagram}, kBenchChrome, false);
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("width");
        QTest::newRow("room for all of it") << 1920 << alone.width() << aloneLeast.width() << 728;
        QTest::newRow("narrowed to the rest") << 1280 << alone.width() << aloneLeast.width() << 1280 - 616;
        QTest::newRow("not under its least") << 900 << alone.width() << aloneLeast.width() << 368;
        QTest::newRow("two side by side, narrowed") << 1920 << both.width() << bothLeast.width() << 1920 - 616;
        QTest::newRow("two side by side, not under their least") << 1280 << both.width() << bothLeast.width() << 754;
        QTest::newRow("not under kNarrowest") << 900 << 720 << 100 << kNarrowest;
        QTest::newRow("a small one kept small") << 900 << 300 << 100 << 300;
    }

    void waylandWidth()
    {
        QFETCH(int, room);
        QFETCH(int, wanted);
        QFETCH(int, least);
        QFETCH(int, width);
        QCOMPARE(WaylandWidth(room, 616, wanted, least), width);
    }
};

QTEST_APPLESS_MAIN(DeskTest)

#include "DeskTest.moc"
