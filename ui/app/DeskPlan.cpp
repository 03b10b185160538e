#include "DeskPlan.h"

#include <algorithm>
#include <optional>

namespace phasorix {

namespace {

// A band of the screen the companions line up in, from the main window's
// side outward.
struct Strip {
    QRect rect;
    bool rightOfMain = true;
};

// The companions' frames in one strip, and how much of what they asked for
// the one cut most keeps (1 where all keep their size).
struct Tiling {
    QList<QRect> frames;
    double worst = 1.0;
};

// The least a companion may be cut to where `floor` is the desk's least:
// its own least if that is more, and what it asks for if that is less.
int Floor(int wanted, int least, int floor)
{
    return qMin(wanted, qMax(least, floor));
}

// Shares `total` among parts asking `wanted`, cutting each in proportion to
// what it can give above its floor; none where the floors do not fit.
std::optional<QList<int>> Share(const QList<int>& wanted, const QList<int>& floors, int total)
{
    qint64 asked = 0, least = 0;
    for (int i = 0; i < wanted.size(); ++i) {
        asked += wanted[i];
        least += floors[i];
    }
    if (asked <= total) return wanted;
    if (least > total) return std::nullopt;
    QList<int> shares;
    for (int i = 0; i < wanted.size(); ++i)
        shares << floors[i] + int(qint64(wanted[i] - floors[i]) * (total - least) / (asked - least));
    return shares;
}

double Kept(QSize given, QSize asked)
{
    return qMin(double(given.width()) / asked.width(), double(given.height()) / asked.height());
}

// The companions side by side in the strip, or one above the other,
// whichever keeps more of what the one cut most asked for; none where
// neither fits their floors. `top` is the main window's top, which a
// companion lines up with where the strip leaves it room.
std::optional<Tiling> Tile(const Strip& strip, const QList<const DeskCompanion*>& companions, int floorWidth,
                           int top)
{
    if (companions.isEmpty()) return Tiling{};
    if (strip.rect.width() <= 0 || strip.rect.height() <= 0) return std::nullopt;
    QList<int> widths, heights, widthFloors, heightFloors;
    for (const DeskCompanion* companion : companions) {
        widths << companion->size.width();
        heights << companion->size.height();
        widthFloors << Floor(companion->size.width(), companion->least.width(), floorWidth);
        heightFloors << Floor(companion->size.height(), companion->least.height(), kLowest);
    }
    const QRect& room = strip.rect;
    std::optional<Tiling> best;
    const auto consider = [&best](const Tiling& tiling) {
        if (!best || tiling.worst > best->worst + 1e-9) best = tiling;
    };

    // Side by side, the first next to the main window.
    if (const auto shared = Share(widths, widthFloors, room.width())) {
        Tiling tiling;
        int x = strip.rightOfMain ? room.left() : room.right() + 1;
        bool fits = true;
        for (int i = 0; i < companions.size(); ++i) {
            const int width = (*shared)[i];
            const int height = qMin(heights[i], room.height());
            fits = fits && height >= heightFloors[i];
            if (!strip.rightOfMain) x -= width;
            tiling.frames << QRect(x, qBound(room.top(), top, room.bottom() + 1 - height), width, height);
            if (strip.rightOfMain) x += width;
            tiling.worst = qMin(tiling.worst, Kept(tiling.frames.last().size(), companions[i]->size));
        }
        if (fits) consider(tiling);
    }
    // One above the other, the first on top.
    if (const auto shared = Share(heights, heightFloors, room.height())) {
        Tiling tiling;
        int total = 0;
        for (int height : *shared) total += height;
        int y = qBound(room.top(), top, room.bottom() + 1 - total);
        bool fits = true;
        for (int i = 0; i < companions.size(); ++i) {
            const int width = qMin(widths[i], room.width());
            fits = fits && width >= widthFloors[i];
            const int x = strip.rightOfMain ? room.left() : room.right() + 1 - width;
            tiling.frames << QRect(x, y, width, (*shared)[i]);
            y += (*shared)[i];
            tiling.worst = qMin(tiling.worst, Kept(tiling.frames.last().size(), companions[i]->size));
        }
        if (fits) consider(tiling);
    }
    return best;
}

// One way of arranging: the main window's frame's top-left corner and the
// frames of the companions arranged.
struct Arrangement {
    QPoint main;
    QList<QRect> frames;
    double worst = 1.0;
};

// The companions over both sides of the main window at `main`, each side
// taking a share: the share that keeps most for the one cut most, then the
// one that leaves most companions on the side they are on, then the one with
// most on the right.
std::optional<Arrangement> BesideMain(const QRect& room, const QRect& main, const QList<const DeskCompanion*>& movable,
                                      int floorWidth)
{
    const Strip left{QRect(room.left(), room.top(), main.left() - room.left(), room.height()), false};
    const Strip right{QRect(main.right() + 1, room.top(), room.right() - main.right(), room.height()), true};
    const int count = int(movable.size());
    std::optional<Arrangement> best;
    int bestStaying = -1, bestLeft = 0;
    for (unsigned sides = 0; sides < (1u << count); ++sides) {
        QList<const DeskCompanion*> onLeft, onRight;
        int staying = 0, leftCount = 0;
        for (int i = 0; i < count; ++i) {
            const bool toLeft = (sides >> i & 1u) != 0;
            (toLeft ? onLeft : onRight) << movable[i];
            leftCount += toLeft;
            if (!movable[i]->arriving && (movable[i]->frame.center().x() < main.center().x()) == toLeft) ++staying;
        }
        const auto l = Tile(left, onLeft, floorWidth, main.top());
        const auto r = Tile(right, onRight, floorWidth, main.top());
        if (!l || !r) continue;
        Arrangement arrangement{main.topLeft(), {}, qMin(l->worst, r->worst)};
        int fromLeft = 0, fromRight = 0;
        for (int i = 0; i < count; ++i)
            arrangement.frames << ((sides >> i & 1u) ? l->frames[fromLeft++] : r->frames[fromRight++]);
        const bool better = !best || arrangement.worst > best->worst + 1e-9 ||
                            (arrangement.worst > best->worst - 1e-9 &&
                             (staying > bestStaying || (staying == bestStaying && leftCount < bestLeft)));
        if (better) {
            best = arrangement;
            bestStaying = staying;
            bestLeft = leftCount;
        }
    }
    return best;
}

// The main window moved toward the left or the right edge of the screen,
// only as far as the companions need, and the companions all on the other
// side: the side that keeps most for the one cut most, then the one the main
// window moves less for.
std::optional<Arrangement> MainToAnEdge(const QRect& room, const DeskMain& main,
                                        const QList<const DeskCompanion*>& movable)
{
    const int width = main.frame.width();
    const int top = qBound(room.top(), main.frame.top(), room.bottom() + 1 - main.fullHeight);
    std::optional<Arrangement> best;
    for (const bool mainLeft : {true, false}) {
        const QRect rest = mainLeft ? QRect(room.left() + width, room.top(), room.width() - width, room.height())
                                    : QRect(room.left(), room.top(), room.width() - width, room.height());
        const auto tiling = Tile({rest, mainLeft}, movable, kNarrowest, top);
        if (!tiling) continue;
        // How far the companions reach from the main window's side.
        int reach = 0;
        for (const QRect& frame : tiling->frames)
            reach = qMax(reach, mainLeft ? frame.right() + 1 - rest.left() : rest.right() + 1 - frame.left());
        const int left = mainLeft ? qMax(room.left(), qMin(main.frame.left(), room.right() + 1 - reach - width))
                                  : qMin(room.right() + 1 - width, qMax(main.frame.left(), room.left() + reach));
        const int shift = mainLeft ? left - room.left() : left + width - (room.right() + 1);
        Arrangement arrangement{QPoint(left, top), {}, tiling->worst};
        for (const QRect& frame : tiling->frames) arrangement.frames << frame.translated(shift, 0);
        const int moved = qAbs(left - main.frame.left());
        const bool better = !best || arrangement.worst > best->worst + 1e-9 ||
                            (arrangement.worst > best->worst - 1e-9 && moved < qAbs(best->main.x() - main.frame.left()));
        if (better) best = arrangement;
    }
    return best;
}

// The companions right of the main window's controls, over its margin but
// below its title bar, with the main window moved toward the screen's left
// edge, where it may move, as far as they need.
std::optional<Arrangement> OverTheMargin(const QRect& room, const DeskMain& main,
                                         const QList<const DeskCompanion*>& movable)
{
    const int top = qBound(room.top(), main.frame.top(), room.bottom() + 1 - main.fullHeight);
    const QPoint at = main.placedByUser ? main.frame.topLeft() : QPoint(room.left(), top);
    const int below = qMax(room.top(), at.y() + main.titleHeight);
    const QRect rest(at.x() + main.controlsRight, below, room.right() + 1 - at.x() - main.controlsRight,
                     room.bottom() + 1 - below);
    const auto tiling = Tile({rest, true}, movable, kNarrowest, below);
    if (!tiling) return std::nullopt;
    if (main.placedByUser) return Arrangement{at, tiling->frames, tiling->worst};
    // Lined up from the screen's left edge; the main window stays further
    // right where the companions leave it room.
    int reach = 0;
    for (const QRect& frame : tiling->frames) reach = qMax(reach, frame.right() + 1 - rest.left());
    const int left = qMax(room.left(), qMin(main.frame.left(), room.right() + 1 - reach - main.controlsRight));
    Arrangement arrangement{QPoint(left, top), {}, tiling->worst};
    for (const QRect& frame : tiling->frames) arrangement.frames << frame.translated(left - at.x(), 0);
    return arrangement;
}

}  // namespace

namespace {

// PlanDesk; `inTurn` where it places one of several arriving at once, which
// are not gathered again.
DeskPlan Plan(const QRect& room, const DeskMain& main, const QList<DeskCompanion>& companions, bool inTurn)
{
    DeskPlan plan;
    plan.layout = DeskLayout::Beside;
    plan.main = main.frame.topLeft();
    for (const DeskCompanion& companion : companions) plan.companions << companion.frame;

    const auto use = [&plan](DeskLayout layout, const Arrangement& arrangement, const QList<int>& which) {
        plan.layout = layout;
        plan.main = arrangement.main;
        for (int i = 0; i < which.size(); ++i) plan.companions[which[i]] = arrangement.frames[i];
        return plan;
    };
    // On a screen lower than the main window in full mode, its title bar
    // stays on the screen and its foot goes past the lower edge; only a
    // screen narrower than the main window leaves no room at all.
    const bool mainFits = main.frame.width() <= room.width();
    if (mainFits) {
        QList<int> movable, arriving;
        for (int i = 0; i < companions.size(); ++i) {
            if (companions[i].placedByUser) continue;
            movable << i;
            if (companions[i].arriving) arriving << i;
        }
        const auto pick = [&companions](const QList<int>& which) {
            QList<const DeskCompanion*> picked;
            for (int i : which) picked << &companions[i];
            return picked;
        };
        // A handful of companions at most: every share of the two sides is tried.
        if (movable.size() <= 8) {
            const QList<const DeskCompanion*> all = pick(movable);
            if (const auto beside = BesideMain(room, main.frame, all, kBeside))
                return use(DeskLayout::Beside, *beside, movable);
            if (main.placedByUser) {
                if (const auto beside = BesideMain(room, main.frame, all, kNarrowest))
                    return use(DeskLayout::Beside, *beside, movable);
            } else if (const auto moved = MainToAnEdge(room, main, all)) {
                return use(DeskLayout::MainMoved, *moved, movable);
            }
            if (const auto over = OverTheMargin(room, main, all)) return use(DeskLayout::OverMargin, *over, movable);
        }
        // No room for all of them. A companion the desk placed that now
        // stands over the main window's controls (the user moved the main
        // window onto it) is placed again with the one arriving.
        const QRect controls(main.frame.topLeft(), QSize(main.controlsRight, main.fullHeight));
        for (int i : movable)
            if (!inTurn && !companions[i].arriving && companions[i].frame.intersects(controls)) arriving << i;
        std::sort(arriving.begin(), arriving.end());
        // Several arriving at once (also those placed again once their
        // frames are known) come one after another, as though opened in turn.
        if (arriving.size() > 1) {
            DeskPlan turns = plan;
            DeskMain now = main;
            QList<int> open;
            for (int i = 0; i < companions.size(); ++i)
                if (!arriving.contains(i)) open << i;
            for (int coming : arriving) {
                open << coming;
                std::sort(open.begin(), open.end());
                QList<DeskCompanion> step;
                for (int i : open) {
                    step << companions[i];
                    step.last().frame = turns.companions[i];
                    step.last().arriving = i == coming;
                }
                const DeskPlan placed = Plan(room, now, step, true);
                for (int j = 0; j < open.size(); ++j) turns.companions[open[j]] = placed.companions[j];
                turns.main = placed.main;
                now.frame.moveTopLeft(placed.main);
                turns.layout = qMax(turns.layout, placed.layout);
            }
            return turns;
        }
        // No room for all of them: the one arriving goes beside the main
        // window as it stands, over the others, which stay.
        if (!arriving.isEmpty() && arriving != movable) {
            const QList<const DeskCompanion*> coming = pick(arriving);
            if (const auto beside = BesideMain(room, main.frame, coming, kNarrowest))
                return use(DeskLayout::OverEachOther, *beside, arriving);
            DeskMain staying = main;
            staying.placedByUser = true;
            if (const auto over = OverTheMargin(room, staying, coming))
                return use(DeskLayout::OverEachOther, *over, arriving);
        }
    }
    // No room left: the one arriving opens at its least width at the
    // screen's right edge, over the main window's right part. The main
    // window, unless the user placed it, goes to the left edge, so that as
    // little of it is covered as can be; and the one arriving starts below
    // the main window's title bar where the screen is high enough for it,
    // so that the title bar, its buttons too, stays in sight.
    plan.layout = DeskLayout::NoRoom;
    if (mainFits && !main.placedByUser) plan.main.setX(room.left());
    const int mainTop = main.placedByUser ? plan.main.y() : qMax(room.top(), plan.main.y());
    for (int i = 0; i < companions.size(); ++i) {
        const DeskCompanion& companion = companions[i];
        if (!companion.arriving || companion.placedByUser) continue;
        const int width = qMin(Floor(companion.size.width(), companion.least.width(), kNarrowest), room.width());
        const int below = qMax(room.top(), mainTop + main.titleHeight);
        int height = qMin(companion.size.height(), room.bottom() + 1 - below);
        int top = below;
        if (height < companion.least.height()) {
            height = qMin(companion.size.height(), room.height());
            top = qBound(room.top(), mainTop, room.bottom() + 1 - height);
        }
        plan.companions[i] = QRect(room.right() + 1 - width, top, width, height);
    }
    return plan;
}

}  // namespace

DeskPlan PlanDesk(const QRect& room, const DeskMain& main, const QList<DeskCompanion>& companions)
{
    DeskPlan plan = Plan(room, main, companions, false);
    // No title bar starts above the screen, the main window's included
    // (where it was first centred on a screen lower than itself), unless the
    // user put it there.
    if (!main.placedByUser && plan.main.y() < room.top()) plan.main.setY(room.top());
    return plan;
}

int WaylandWidth(int roomWidth, int mainWidth, int wanted, int least)
{
    return qMin(wanted, qMax(roomWidth - mainWidth, qMax(least, qMin(wanted, kNarrowest))));
}

}  // namespace phasorix
