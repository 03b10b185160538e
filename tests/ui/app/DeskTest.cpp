// The desk's plan on the screens learners have, at the scales they run
// them, linked alone: the main window's controls, as the real one has them
// (DeskInputs.h), against the
// frame of every companion the desk places, as the guide and the diagram
// open one after the other, in either order and in either Mode; then what
// the user placed, and the screens where nothing may move.
#include <QtTest>

#include <optional>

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

// A control of the main window and where it is inside it, in full mode:
// here all of them together, the rectangle they fill up to their right edge.
struct MainControl {
    QString path;
    QRect place;
};

// What the desk is asked, as the real windows have it (DeskInputs.h,
// which WorkbenchTest holds the real windows to).
struct Windows {
    QList<MainControl> controls;
    QSize main;               // the main window's inside in full mode
    int compactHeight = 0;    // and its height in compact mode
    int controlsRight = 0;
    QHash<QString, QSize> size, least;  // of each companion, by name
};
Windows real;

// The desk as the application keeps it: the main window and the companions
// open, in the order they opened.
struct Screen {
    QRect room;
    QMargins frame;
    DeskMain main;
    QList<DeskCompanion> open;
    QStringList names;
};

Screen NewDesk(QSize screen, bool compact, QMargins frame)
{
    Screen desk;
    desk.room = QRect(QPoint(0, 0), screen);
    desk.frame = frame;
    const QSize outer = real.main.grownBy(frame);
    // Centred, as the main window first shows.
    desk.main.frame = QRect(QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2),
                            QSize(outer.width(), compact ? real.compactHeight + frame.top() + frame.bottom()
                                                         : outer.height()));
    desk.main.fullHeight = outer.height();
    desk.main.controlsRight = frame.left() + real.controlsRight;
    desk.main.titleHeight = frame.top();
    return desk;
}

// Opens a companion as the application does: it arrives where Qt would put
// it, and the desk places it and the others.
DeskPlan Open(Screen& desk, const QString& name)
{
    const QSize size = real.size[name].grownBy(desk.frame);
    const QSize least = real.least[name].grownBy(desk.frame);
    for (DeskCompanion& companion : desk.open) companion.arriving = false;
    desk.open << DeskCompanion{size, least, QRect(desk.room.topLeft(), size), true, false};
    desk.names << name;
    const DeskPlan plan = PlanDesk(desk.room, desk.main, desk.open);
    desk.main.frame.moveTopLeft(plan.main);
    for (int i = 0; i < desk.open.size(); ++i) desk.open[i].frame = plan.companions[i];
    return plan;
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

// Everything wrong with the desk after a plan, against where the windows
// were before it; empty where nothing is.
QStringList Faults(const Screen& desk, const DeskPlan& plan, QPoint mainBefore, const QList<QRect>& before)
{
    QStringList faults;
    const QRect full(desk.main.frame.topLeft(), QSize(desk.main.frame.width(), desk.main.fullHeight));
    const QPoint inside = full.topLeft() + QPoint(desk.frame.left(), desk.frame.top());
    if (plan.layout == DeskLayout::Beside || plan.layout == DeskLayout::NothingMoves ||
        plan.layout == DeskLayout::OverEachOther) {
        // Only down to the screen's top, where its title bar started above it.
        const bool titleMended = mainBefore.y() < desk.room.top() && plan.main == QPoint(mainBefore.x(), desk.room.top());
        if (plan.main != mainBefore && !titleMended) faults << QStringLiteral("the main window moved");
    } else if (!desk.room.contains(full)) {
        faults << QStringLiteral("the main window in full mode, %1, is off the screen").arg(Show(full));
    }
    // No title bar starts above the screen, the main window's included.
    if (plan.main.y() < desk.room.top()) faults << QStringLiteral("the main window's title bar is above the screen");
    for (int i = 0; i < desk.open.size(); ++i) {
        const DeskCompanion& companion = desk.open[i];
        const QRect& frame = companion.frame;
        const QString name = desk.names[i];
        if (plan.layout == DeskLayout::NothingMoves) {
            if (!companion.arriving && frame != before[i]) faults << name + QStringLiteral(" moved");
            continue;
        }
        if (!desk.room.contains(frame)) faults << name + QStringLiteral(" %1 is off the screen").arg(Show(frame));
        if (frame.width() > companion.size.width() || frame.height() > companion.size.height())
            faults << name + QStringLiteral(" %1 grew").arg(Show(frame));
        if (frame.width() < qMin(companion.size.width(), qMax(kNarrowest, companion.least.width())) ||
            frame.height() < companion.least.height())
            faults << name + QStringLiteral(" %1 is cut below its least").arg(Show(frame));
        // Every control and the title bar in sight, in either Mode.
        for (const MainControl& control : real.controls)
            if (frame.intersects(control.place.translated(inside)))
                faults << name + QStringLiteral(" %1 covers %2").arg(Show(frame), control.path);
        if (frame.intersects(QRect(full.topLeft(), QSize(full.width(), desk.frame.top()))))
            faults << name + QStringLiteral(" %1 covers the title bar").arg(Show(frame));
        // Beside the main window, a companion is clear of all of it, so
        // raising the main window hides nothing of it; the margin right of
        // its controls it may take where it must.
        const QRect margin(full.left() + desk.main.controlsRight, full.top(),
                           full.width() - desk.main.controlsRight, full.height());
        const bool mayTakeMargin = plan.layout == DeskLayout::OverMargin || plan.layout == DeskLayout::OverEachOther;
        if (frame.intersects(full) && !(mayTakeMargin && margin.contains(frame.intersected(full))))
            faults << name + QStringLiteral(" %1 overlaps the main window %2").arg(Show(frame), Show(full));
        // Lined up, the companions are clear of each other.
        if (plan.layout != DeskLayout::OverEachOther)
            for (int j = 0; j < i; ++j)
                if (frame.intersects(desk.open[j].frame))
                    faults << name + QStringLiteral(" overlaps ") + desk.names[j];
    }
    return faults;
}

const char* Name(DeskLayout layout)
{
    switch (layout) {
    case DeskLayout::Beside: return "beside";
    case DeskLayout::MainMoved: return "main moved";
    case DeskLayout::OverMargin: return "over the margin";
    case DeskLayout::OverEachOther: return "over each other";
    case DeskLayout::NothingMoves: return "nothing moves";
    }
    return "?";
}

}  // namespace

class DeskTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        real.main = kMainSize;
        real.compactHeight = kMainCompactHeight;
        real.controlsRight = kMainControlsRight;
        real.controls << MainControl{QStringLiteral("the controls"), QRect(0, 0, kMainControlsRight, kMainSize.height())};
        for (const ToolSizes& tool : kToolSizes) {
            real.size[QLatin1String(tool.id)] = tool.size;
            real.least[QLatin1String(tool.id)] = tool.least;
        }
    }

    // What the desk works from: the main window's margin right of its
    // controls is all a companion may ever cover, and every tool asks for
    // more than the width beside the main window the desk first offers.
    void mainWindowAsTheDeskSeesIt()
    {
        QVERIFY(real.controlsRight < real.main.width());
        for (const QSize size : real.size) QVERIFY(size.width() > kBeside);
    }

    // Each screen at each scale (its size in logical pixels is the screen's
    // divided by the scale), each companion alone, both in each order and
    // the record window after them,
    // opened in full or in compact mode, under each frame: the layout the
    // desk chose for the first and for the second companion under Openbox's
    // frame, and under every frame no control covered, nothing off the
    // screen, and nothing moved where nothing may.
    void screensAndScales_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("alone");  // DeskLayout, the guide alone
        QTest::addColumn<int>("both");   // DeskLayout, the diagram after the guide (beside where the
                                         // main window moved for the guide already)
        QTest::addColumn<int>("orBoth"); // or this, where the guide's least width decides (the width
                                         // of its row of buttons in the platform's font)
        const auto row = [](int width, int height, double scale, DeskLayout alone, DeskLayout both,
                            std::optional<DeskLayout> orBoth = std::nullopt) {
            QTest::addRow("%dx%d at %g", width, height, scale)
                << QSize(int(width / scale), int(height / scale)) << int(alone) << int(both)
                << int(orBoth.value_or(both));
        };
        using enum DeskLayout;
        row(1024, 768, 1, MainMoved, OverEachOther);
        row(1024, 768, 1.25, NothingMoves, NothingMoves);
        row(1024, 768, 1.5, NothingMoves, NothingMoves);
        row(1024, 768, 2, NothingMoves, NothingMoves);
        row(1280, 1024, 1, MainMoved, Beside);
        row(1280, 1024, 1.25, MainMoved, MainMoved);
        row(1280, 1024, 1.5, NothingMoves, NothingMoves);
        row(1280, 1024, 2, NothingMoves, NothingMoves);
        row(1366, 768, 1, MainMoved, OverEachOther, MainMoved);
        row(1366, 768, 1.25, MainMoved, OverEachOther);
        row(1366, 768, 1.5, NothingMoves, NothingMoves);
        row(1366, 768, 2, NothingMoves, NothingMoves);
        row(1440, 900, 1, MainMoved, Beside);
        row(1440, 900, 1.25, MainMoved, OverEachOther);
        row(1440, 900, 1.5, NothingMoves, NothingMoves);
        row(1440, 900, 2, NothingMoves, NothingMoves);
        row(1920, 1080, 1, Beside, Beside);
        row(1920, 1080, 1.25, Beside, Beside);
        row(1920, 1080, 1.5, MainMoved, OverEachOther);
        row(1920, 1080, 2, NothingMoves, NothingMoves);
    }

    void screensAndScales()
    {
        QFETCH(QSize, screen);
        QFETCH(int, alone);
        QFETCH(int, both);
        QFETCH(int, orBoth);
        const QList<QStringList> orders = {{"guide"},
                                           {"diagram"},
                                           {"guide", "diagram"},
                                           {"diagram", "guide"},
                                           {"guide", "diagram", "record"}};
        QStringList faults;
        QStringList chosen;
        for (const Decoration& decoration : kDecorations)
            for (const bool compact : {false, true})
                for (const QStringList& order : orders) {
                    Screen desk = NewDesk(screen, compact, decoration.frame);
                    for (const QString& name : order) {
                        const QPoint mainBefore = desk.main.frame.topLeft();
                        QList<QRect> before;
                        for (const DeskCompanion& companion : desk.open) before << companion.frame;
                        const DeskPlan plan = Open(desk, name);
                        const QString where = QStringLiteral("%1, %2, %3: ")
                                                  .arg(decoration.name, compact ? "compact" : "full",
                                                       desk.names.join(QStringLiteral(" then ")));
                        for (const QString& fault : Faults(desk, plan, mainBefore, before)) faults << where + fault;
                        if (decoration.frame.top() == 20 && !compact && order.first() == u"guide" && desk.open.size() <= 2) {
                            const int expected = desk.open.size() == 1 ? alone : both;
                            if (int(plan.layout) != expected && (desk.open.size() == 1 || int(plan.layout) != orBoth))
                                faults << where + QStringLiteral("%1, expected %2")
                                                      .arg(Name(plan.layout), Name(DeskLayout(expected)));
                        }
                        QStringList frames{QStringLiteral("main ") + Show(desk.main.frame)};
                        for (int i = 0; i < desk.open.size(); ++i)
                            frames << desk.names[i] + u' ' + Show(desk.open[i].frame);
                        chosen << where + Name(plan.layout) + QStringLiteral(": ") + frames.join(QStringLiteral(", "));
                    }
                }
        if (!faults.isEmpty()) qInfo("%s", qPrintable(chosen.join(u'\n')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Where the user has placed a window, the desk leaves it: a companion
    // the user moved stays even over the main window, a main window the user
    // moved is not moved to make room (the companion is narrowed beside it
    // instead, and one the desk had placed where the user then put the main
    // window is placed again), and a main window the user moved to where no
    // companion fits beside it has the companion not placed at all.
    void whatTheUserPlacedStays()
    {
        const QMargins frame(1, 20, 1, 5);
        {
            Screen desk = NewDesk({1366, 768}, false, frame);
            Open(desk, QStringLiteral("guide"));
            desk.open[0].placedByUser = true;
            desk.open[0].frame.moveTo(100, 100);
            const QRect moved = desk.open[0].frame;
            const DeskPlan plan = Open(desk, QStringLiteral("diagram"));
            QCOMPARE(plan.companions[0], moved);
            QVERIFY2(!plan.companions[1].intersects(desk.main.frame), qPrintable(Show(plan.companions[1])));
        }
        {
            Screen desk = NewDesk({1440, 900}, false, frame);
            desk.main.placedByUser = true;
            desk.main.frame.moveLeft(400);
            const QPoint at = desk.main.frame.topLeft();
            const DeskPlan plan = Open(desk, QStringLiteral("guide"));
            QCOMPARE(plan.layout, DeskLayout::Beside);
            QCOMPARE(plan.main, at);
            QCOMPARE(plan.companions[0].left(), desk.main.frame.right() + 1);
            QCOMPARE(plan.companions[0].width(), 1440 - desk.main.frame.right() - 1);
            QVERIFY(plan.companions[0].width() >= kNarrowest);
        }
        {
            // The user moves the main window onto the guide the desk placed:
            // with the diagram, the guide is placed again clear of it.
            Screen desk = NewDesk({1366, 768}, false, frame);
            Open(desk, QStringLiteral("guide"));
            desk.main.placedByUser = true;
            desk.main.frame.moveLeft(1366 - desk.main.frame.width() - 420);
            const QPoint at = desk.main.frame.topLeft();
            QVERIFY(desk.open[0].frame.intersects(desk.main.frame));
            QList<QRect> before;
            for (const DeskCompanion& companion : desk.open) before << companion.frame;
            const DeskPlan plan = Open(desk, QStringLiteral("diagram"));
            QCOMPARE(plan.main, at);
            const QStringList faults = Faults(desk, plan, at, before);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        {
            Screen desk = NewDesk({1024, 768}, false, frame);
            desk.main.placedByUser = true;
            desk.main.frame.moveLeft(200);
            const QPoint at = desk.main.frame.topLeft();
            const DeskPlan plan = Open(desk, QStringLiteral("guide"));
            QCOMPARE(plan.layout, DeskLayout::NothingMoves);
            QCOMPARE(plan.main, at);
        }
    }

    // Companions placed before their frames were known (the program started
    // with --guide --diagram) are placed again together once they are: as
    // well as though opened in turn, whatever room the screen has, and
    // exactly so where there is no room for both side by side.
    void severalArrivingAtOnceComeInTurn_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1092, 614), QSize(1920, 1080),
                                   QSize(1536, 864), QSize(819, 614)})
            QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
    }

    void severalArrivingAtOnceComeInTurn()
    {
        QFETCH(QSize, screen);
        const QMargins frame(1, 20, 1, 5);
        Screen inTurn = NewDesk(screen, false, frame);
        const DeskPlan first = Open(inTurn, QStringLiteral("guide"));
        const DeskPlan last = Open(inTurn, QStringLiteral("diagram"));
        Screen atOnce = NewDesk(screen, false, frame);
        Open(atOnce, QStringLiteral("guide"));
        Open(atOnce, QStringLiteral("diagram"));
        atOnce.main.frame.moveTopLeft(NewDesk(screen, false, frame).main.frame.topLeft());
        for (DeskCompanion& companion : atOnce.open) {
            companion.arriving = true;
            companion.frame.moveTopLeft({0, 0});
        }
        QList<QRect> before;
        for (const DeskCompanion& companion : atOnce.open) before << companion.frame;
        const DeskPlan together = PlanDesk(atOnce.room, atOnce.main, atOnce.open);
        QCOMPARE(int(together.layout), int(qMax(first.layout, last.layout)));
        atOnce.main.frame.moveTopLeft(together.main);
        for (int i = 0; i < atOnce.open.size(); ++i) atOnce.open[i].frame = together.companions[i];
        // (Where the main window moves, it moves for the first.)
        const QStringList faults = Faults(atOnce, together, together.main, before);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (last.layout == DeskLayout::OverEachOther) {
            QCOMPARE(together.main, last.main);
            QCOMPARE(together.companions, last.companions);
        }
    }

    // The margin right of the main window's controls, on a screen just too
    // narrow to have the companion beside it: the companion covers the
    // margin and nothing more; a pixel narrower still, nothing moves.
    void overTheMarginOnly()
    {
        const QMargins frame(1, 20, 1, 5);
        // The guide's own least width, where it is more than the desk's.
        const int narrowest = qMax(kNarrowest, real.least["guide"].width() + frame.left() + frame.right());
        const int width = frame.left() + real.controlsRight + narrowest;
        {
            Screen desk = NewDesk({width, 768}, false, frame);
            const DeskPlan plan = Open(desk, QStringLiteral("guide"));
            QCOMPARE(plan.layout, DeskLayout::OverMargin);
            QCOMPARE(plan.main.x(), 0);
            QCOMPARE(plan.companions[0].left(), frame.left() + real.controlsRight);
            QCOMPARE(plan.companions[0].width(), narrowest);
            QCOMPARE(plan.companions[0].top(), desk.main.frame.top() + frame.top());
            QVERIFY(Faults(desk, plan, plan.main, {}).isEmpty());
        }
        {
            Screen desk = NewDesk({width - 1, 768}, false, frame);
            const QPoint at = desk.main.frame.topLeft();
            const DeskPlan plan = Open(desk, QStringLiteral("guide"));
            QCOMPARE(plan.layout, DeskLayout::NothingMoves);
            QCOMPARE(plan.main, at);
        }
    }

    // On Wayland a companion is only kept narrower than the screen less the
    // main window, never under its least nor kNarrowest, and never widened.
    void waylandWidth_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("width");
        QTest::newRow("room for all of it") << 1920 << 720 << 100 << 720;
        QTest::newRow("narrowed to the rest") << 1280 << 720 << 100 << 1280 - 616;
        QTest::newRow("not under kNarrowest") << 900 << 720 << 100 << kNarrowest;
        QTest::newRow("not under its least") << 900 << 720 << 400 << 400;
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
