#include "Desk.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "BenchPlan.h"
#include "Unit1.h"
#include "Unit2.h"

namespace phasorix {

int ControlsRight(const QWidget& window)
{
    int right = 0;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isWindow() || !control->isVisibleTo(&window) || !control->findChildren<QWidget*>().isEmpty())
            continue;
        right = qMax(right, control->mapTo(&window, QPoint(control->width(), 0)).x());
    }
    return right;
}

namespace {

// The edges of a window's frame that show, where the window system can tell
// them yet.
std::optional<QMargins> FrameShown(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() != u"windows") return handle->frameMargins();
    // Windows 10 draws the sizing borders it counts in a window's rectangle
    // invisibly, and the desktop window manager tells the frame that shows;
    // Wine, which has none, draws the whole rectangle. Qt's own frame is
    // neither.
    const HWND hwnd = HWND(window.winId());
    RECT outer{}, inside{};
    POINT corner{0, 0};
    using Attribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
    static const auto dwmAttribute = reinterpret_cast<Attribute>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"dwmapi.dll"), "DwmGetWindowAttribute")));
    constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
    const bool shown = dwmAttribute && dwmAttribute(hwnd, kExtendedFrameBounds, &outer, sizeof outer) == S_OK;
    if ((!shown && !GetWindowRect(hwnd, &outer)) || !GetClientRect(hwnd, &inside) || !ClientToScreen(hwnd, &corner))
        return std::nullopt;
    const qreal scale = window.devicePixelRatioF();
    return QMargins(qRound((corner.x - outer.left) / scale), qRound((corner.y - outer.top) / scale),
                    qRound((outer.right - corner.x - inside.right) / scale),
                    qRound((outer.bottom - corner.y - inside.bottom) / scale));
#else
    // Elsewhere known once the window is on the screen (on X11, once the
    // window manager has framed it).
    if (!handle->isExposed()) return std::nullopt;
    return handle->frameMargins();
#endif
}



// The frame's edges as the window system has told them; for a window whose
// frame it cannot tell yet, those of `beside` (they are drawn alike), or
// `unknown` (none, unless the caller must allow for one).
QMargins FrameOf(const QWidget& window, const QWidget& beside, QMargins unknown = {})
{
    for (const QWidget* known : {&window, &beside})
        if (const auto frame = FrameShown(*known)) return *frame;
    return unknown;
}

bool Exposed(const QWidget& window)
{
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// The main window is centred on the primary screen at its first showing,
// with its frame as far as known then (on X11 none, before the window
// manager framed it), and the window system puts either its frame or its
// inside where the frame was asked for: where its inside is now at one of
// those places, the user has not moved it.
bool WhereItFirstShowed(const TForm1& main, QMargins frame)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize full(main.width(), main.Frame23->y() + main.Frame23->height() + 5);
    const auto centred = [&screen](QSize outer) {
        return QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                      screen.y() + (screen.height() - outer.height()) / 2);
    };
    const QPoint bare = centred(full);
    // The frame the window system shows, and the one Qt took it for when
    // centring (on Windows not the same).
    for (const QMargins edges : {frame, main.windowHandle() ? main.windowHandle()->frameMargins() : frame}) {
        const QPoint corner(edges.left(), edges.top());
        for (const QPoint place : {bare, bare + corner, centred(full.grownBy(edges)) + corner})
            if ((main.geometry().topLeft() - place).manhattanLength() <= 1) return true;
    }
    return false;
}

// Qt's pixels against the screen's. At a scale such as 125 % or 150 % a
// pixel of Qt's is a fraction of the screen's (the X server's, Windows'):
// Qt rounds a window's position and its size each to the screen's pixels,
// and tells the window manager's frame, drawn in the screen's pixels,
// rounded into its own; and it asks the window manager to size the window
// in steps of one of its own pixels, two of the screen's at 150 %. Two windows whose frames meet in Qt's pixels may
// then share one of the screen's (the workbench over the calculator's title
// bar), one ending at the screen's edge in Qt's pixels may end a pixel past
// it, and a pixel kept around every frame for that leaves the workbench
// short of the edge it is put at. So the desk plans in Qt's pixels, and
// this is the one place where they meet the screen's: what the plan is told
// of a window covers every pixel of the screen's the window may stand on,
// and each frame the plan gives back is turned into the screen's pixels as
// Qt will turn it, the window's inside then chosen to lie, with the frame
// the window manager draws around it, within those pixels and the screen's.
// At a whole scale it changes nothing.
class ScreenPixels {
public:
    ScreenPixels(qreal scale, const QRect& available)
        : scale_(scale),
          // Between two neighbouring edges of Qt's, the screen's pixels
          // skipped; and whether an edge of Qt's may fall between the
          // screen's at all.
          step_(qCeil(scale) - 1),
          fractional_(scale != qFloor(scale) ? 1 : 0),
          // The screen's pixels the room surely has.
          lo_(Most(available.left()), Most(available.top())),
          hi_(Least(available.right() + 1), Least(available.bottom() + 1))
    {
    }

    // The room as the plan has it: Qt's pixels from the first on the screen
    // up to the first at or past its far edge (a frame that reaches it is
    // kept on the screen as it is turned into the screen's pixels).
    QRect Room() const
    {
        return QRect(QPoint(AtLeast(lo_.x()), AtLeast(lo_.y())), QPoint(AtLeast(hi_.x()) - 1, AtLeast(hi_.y()) - 1));
    }

    // The frame the plan takes for a window whose inside Qt has at
    // `inside` and whose frame it tells as `edges`: every screen pixel the
    // window may stand on, and room enough to be placed again in it.
    QRect Frame(const QRect& inside, const QMargins& edges) const
    {
        const QMargins most = Most(edges);
        const int left = AtMost(Least(inside.left()) - most.left());
        const int top = AtMost(Least(inside.top()) - most.top());
        const int right = AtLeast(Most(inside.left()) + Most(inside.width()) + most.right());
        const int bottom = AtLeast(Most(inside.top()) + Most(inside.height()) + most.bottom());
        const QSize size = Size(inside.size(), edges);
        return QRect(left, top, qMax(right - left, size.width()), qMax(bottom - top, size.height()));
    }

    // The frame's size the plan asks for where the window's inside is to be
    // `inside`: enough of Qt's pixels, wherever they start, to hold the
    // inside and its frame in the screen's.
    QSize Size(const QSize& inside, const QMargins& edges) const
    {
        const QMargins most = Most(edges);
        return QSize(inside.width() + Cover(most.left() + most.right() + step_ + 2 * fractional_),
                     inside.height() + Cover(most.top() + most.bottom() + step_ + 2 * fractional_));
    }

    // How far from a frame's edge `edge` (as Qt tells it) the window's
    // contents reach, as the plan counts it, where they reach `length` of
    // Qt's pixels past the inside's edge.
    int Reach(int length, int edge) const { return length + Cover(Most(edge) + 2 * step_ + 2 * fractional_); }

    // The base size for a window the desk gives an inside of `inside`: the
    // window manager sizes it in Qt's steps counted from its base, and a
    // base a whole number of steps from the inside keeps the inside as the
    // desk gives it (from the least, the window manager's own base, it would
    // be cut to a step). A step of Qt's pixel still, for the learner's own
    // resizing.
    QSize BaseFor(const QSize& inside) const
    {
        const int step = Screen(1);
        if (step == 1) return {};
        const auto base = [this, step](int length) {
            int base = 1;
            while ((Screen(length) - Screen(base)) % step != 0) ++base;
            return base;
        };
        return QSize(base(inside.width()), base(inside.height()));
    }

    // The highest inside a window framed by `edges` may have with its frame
    // on the room's height.
    int HighestInside(const QMargins& edges) const
    {
        return Room().height() - Size(QSize(), edges).height();
    }

    // The inside of a window framed by `edges` whose frame the plan put at
    // `planned`: with its frame, within the screen's pixels of `planned` and
    // of the room. A window of a size of its own (`fixed`, the calculator)
    // is only moved; another is made as large as that leaves it, not under
    // `size`.
    QRect Inside(const QRect& planned, const QMargins& edges, const QSize& size, bool fixed) const
    {
        const QMargins most = Most(edges);
        const auto [x, width] = Span(planned.left(), planned.right() + 1, lo_.x() + most.left(),
                                     hi_.x() - most.right(), most.left(), most.right(), size.width(), fixed);
        const auto [y, height] = Span(planned.top(), planned.bottom() + 1, lo_.y() + most.top(),
                                      hi_.y() - most.bottom(), most.top(), most.bottom(), size.height(), fixed);
        return QRect(x, y, width, height);
    }

private:
    // Inside() along one axis: the start and length, in Qt's pixels, of an
    // inside with `before` and `after` screen pixels of frame around it,
    // within the screen pixels of Qt's `from` to `to` and of `first` to
    // `last` (the room's less the frame).
    std::pair<int, int> Span(int from, int to, int first, int last, int before, int after, int length,
                             bool fixed) const
    {
        const int start = AtLeast(qMax(Screen(from) + before, first));
        const int end = qMin(Screen(to) - after, last);
        const int fits = AtMost(end - Screen(start));
        if (!fixed && fits >= length) return {start, fits};
        // Of its own size (or its least): kept within the planned end where
        // the start leaves it no room, yet never with its start (its title
        // bar) off the room: longer than that, its end goes past the room's.
        if (fits >= length) return {start, length};
        return {qMax(AtMost(end - Screen(length)), AtLeast(first)), length};
    }

    // Where Qt puts a position of its own on the screen, and how long it
    // makes a length there.
    int Screen(int logical) const { return qRound(logical * scale_); }
    // The fewest and the most screen pixels that Qt tells as `logical` (a
    // position or a length the window system gave it).
    int Least(int logical) const { return qCeil(scale_ * (logical - 0.5)); }
    int Most(int logical) const { return qCeil(scale_ * (logical + 0.5)) - 1; }
    QMargins Most(const QMargins& edges) const
    {
        return QMargins(Most(edges.left()), Most(edges.top()), Most(edges.right()), Most(edges.bottom()));
    }
    // The first position (or length) of Qt's that Qt puts at or past screen
    // pixel `screen`, and the last at or before it.
    int AtLeast(int screen) const
    {
        int logical = qFloor(screen / scale_) - 1;
        while (Screen(logical) < screen) ++logical;
        return logical;
    }
    int AtMost(int screen) const
    {
        int logical = qCeil(screen / scale_) + 1;
        while (Screen(logical) > screen) --logical;
        return logical;
    }
    // The fewest of Qt's pixels that hold `screen` of the screen's wherever
    // they start (two edges of Qt's may be a screen pixel nearer than the
    // scale tells).
    int Cover(int screen) const { return qCeil((screen + fractional_) / scale_); }

    qreal scale_;
    int step_;
    int fractional_;
    QPoint lo_, hi_;  // the room's first screen pixels and the first past it
};

}  // namespace

QMargins FrameEdges(const QWidget& window)
{
    return FrameOf(window, window);
}

TDesk::TDesk(TForm1& main, QObject* parent) : QObject(parent), main_(main)
{
    mainPlace_.window = &main;
    // Its title bar: checked once the window system has framed it.
    main.installEventFilter(this);
}

int TDesk::HighestInside(const QWidget& companion, int width) const
{
    const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    const ScreenPixels pixels(screen->devicePixelRatio(), screen->availableGeometry());
    const QMargins edges = FrameOf(companion, main_);
    const QMargins mainEdges = FrameOf(main_, main_);
    const int highest = pixels.HighestInside(edges);
    const QRect mainFrame = pixels.Frame(main_.geometry(), mainEdges);
    if (pixels.Room().width() - mainFrame.width() >= pixels.Size(QSize(width, 0), edges).width()) return highest;
    // No room beside the main window even at an edge: the companion goes
    // over its margin or its right part, below its title bar as it stands,
    // and fits there (with a pixel more of frame above and below: Qt tells
    // a frame drawn in the screen's pixels a pixel otherwise once the window
    // manager has framed the window anew).
    const int below = qMax(mainFrame.top(), pixels.Room().top()) + pixels.Reach(0, mainEdges.top());
    const int frame = pixels.Size(QSize(), edges + QMargins(0, 1, 0, 1)).height();
    return qMin(highest, pixels.Room().bottom() + 1 - below - frame);
}

void TDesk::Add(QWidget* companion)
{
    if (Find(companion)) return;
    companions_.append(Placed{companion, {}, {}, false, false, false});
    companion->installEventFilter(this);
}

void TDesk::Remove(QWidget* companion)
{
    for (qsizetype i = 0; i < companions_.size(); ++i)
        if (companions_[i].window == companion) {
            companion->removeEventFilter(this);
            companions_.removeAt(i);
            return;
        }
}

void TDesk::Expect(QWidget* companion, QSize wanted)
{
    Placed* placed = Find(companion);
    if (!placed || placed->byUser) return;
    // Moved since the desk placed it: the user's doing, which stays.
    if (placed->known && companion->geometry().topLeft() != placed->inside.topLeft()) {
        placed->byUser = true;
        return;
    }
    placed->wanted = wanted;
    // What changed its size since (its tools docked anew) was the program's,
    // not the user's.
    if (placed->known) placed->inside = companion->geometry();
}

void TDesk::Place(QWidget* companion, QSize wanted)
{
    if (!Find(companion) || !companion->isVisible()) return;
    Expect(companion, wanted);
    Arrange(companion);
}

int TDesk::WidthFor(QWidget* companion, QSize wanted, QSize least)
{
    Placed* placed = Find(companion);
    if (!placed || !companion->isVisible()) return wanted.width();
    // A window the user moved since stays, and the plan must know it.
    NoteUserMoves();
    if (placed->byUser) return companion->width();
    // The answer decides for good (a tool docks side by side or tabbed):
    // frames not known yet (on X11, at start) are taken as thick as any.
    const Planned planned = Plan(companion, false, wanted, least, kUnframed);
    for (int i = 0; i < planned.windows.size(); ++i)
        if (planned.windows[i] == placed) {
            if (!GivenWidth(planned.plan, i)) return 0;
            return ScreenPixels(planned.scale, planned.available)
                .Inside(planned.plan.companions[i], planned.margins[i], planned.least[i], false)
                .width();
        }
    return wanted.width();
}

void TDesk::KeepTitleInSight()
{
    const auto frame = FrameShown(main_);
    if (!frame || frame->isNull() || !main_.screen()) return;
    titleChecked_ = true;
    main_.removeEventFilter(this);
    if (main_.windowHandle()) main_.windowHandle()->removeEventFilter(this);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    const ScreenPixels pixels(main_.devicePixelRatioF(), main_.screen()->availableGeometry());
    const QRect inside = main_.geometry();
    const QRect framed = pixels.Frame(inside, *frame);
    if (framed.top() >= pixels.Room().top()) return;
    // Noted as the desk's own placing, not the user's.
    NoteUserMoves();
    const QRect planned(QPoint(framed.left(), pixels.Room().top()), framed.size());
    main_.setGeometry(QRect(QPoint(inside.left(), pixels.Inside(planned, *frame, inside.size(), true).top()),
                            inside.size()));
    mainPlace_.inside = main_.geometry();
}

bool TDesk::Places(const QWidget* window) const
{
    for (const Placed& placed : companions_)
        if (placed.window == window) return placed.known;
    return false;
}

bool TDesk::AsPlaced(const QWidget* window) const
{
    for (const Placed& placed : companions_)
        if (placed.window == window) return !placed.known || placed.window->geometry() == placed.inside;
    return true;
}

bool TDesk::PlacedByUser(const QWidget* window) const
{
    if (window == &main_) return mainPlace_.byUser;
    for (const Placed& placed : companions_)
        if (placed.window == window) return placed.byUser;
    return false;
}

TDesk::Placed* TDesk::Find(const QWidget* window)
{
    for (Placed& placed : companions_)
        if (placed.window == window) return &placed;
    return nullptr;
}

bool TDesk::eventFilter(QObject* watched, QEvent* event)
{
    if (!titleChecked_ && (watched == &main_ || watched == main_.windowHandle())) {
        if (event->type() == QEvent::Show && watched == &main_ && main_.windowHandle())
            main_.windowHandle()->installEventFilter(this);
        if (event->type() == QEvent::Expose || event->type() == QEvent::Move || event->type() == QEvent::Resize)
            KeepTitleInSight();
        if (watched == &main_) return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* companion = static_cast<QWidget*>(watched);
        if (Find(companion)) Arrange(companion);
    } else if (event->type() == QEvent::Expose && settling_ && Exposed(*settling_) && Exposed(main_)) {
        // Both on the screen now, framed: where the frames are not what the
        // plan took them for, the plan again with the real ones.
        QWidget* companion = settling_;
        settling_ = nullptr;
        if (companion->windowHandle()) companion->windowHandle()->removeEventFilter(this);
        if (main_.windowHandle()) main_.windowHandle()->removeEventFilter(this);
        if (FrameOf(*companion, main_) != marginsUsed_ || FrameOf(main_, main_) != mainMarginsUsed_)
            Arrange(companion, false);
    }
    return QObject::eventFilter(watched, event);
}

void TDesk::NoteUserMoves()
{
    // Compared by the inside, which the window system reports exactly; the
    // frame around it Qt learns later, and on X11 not always at once.
    if (!mainPlace_.known) {
        mainPlace_.known = true;
        mainPlace_.inside = main_.geometry();
        mainPlace_.byUser = !WhereItFirstShowed(main_, FrameOf(main_, main_));
    } else if (main_.geometry().topLeft() != mainPlace_.inside.topLeft()) {
        mainPlace_.byUser = true;
    }
    for (Placed& placed : companions_) {
        if (!placed.known || !placed.window || placed.window->geometry() == placed.inside) continue;
        // Grown in place to a least it asks for now (its tools' other
        // language) is no move of the user's.
        const QRect now = placed.window->geometry();
        const bool grownToLeast = now.topLeft() == placed.inside.topLeft() &&
                                  now.size() == placed.inside.size().expandedTo(placed.window->minimumSize());
        if (!grownToLeast) placed.byUser = true;
    }
}

TDesk::Planned TDesk::Plan(QWidget* arriving, bool noteMoves, QSize wanted, QSize least, QMargins unframed)
{
    Planned planned;
    planned.scale = main_.devicePixelRatioF();
    planned.available = main_.screen()->availableGeometry();
    const ScreenPixels pixels(planned.scale, planned.available);
    if (noteMoves) NoteUserMoves();

    const QMargins frame = FrameOf(main_, main_, unframed);
    planned.frame = frame;
    DeskMain main;
    main.frame = pixels.Frame(main_.geometry(), frame);
    // Not framed yet (on X11 as the program starts), the window system puts
    // the frame where the inside is now and moves the inside in: the
    // decision takes the frame there, leaving less room right and below.
    if (!unframed.isNull() && !FrameShown(main_)) main.frame.moveTopLeft(pixels.Frame(main_.geometry(), {}).topLeft());
    const int fullInside = main_.Frame23->y() + main_.Frame23->height() + 5;
    main.fullHeight = pixels.Size(QSize(main_.width(), fullInside), frame).height();
    main.controlsRight = pixels.Reach(ControlsRight(main_), frame.left());
    main.titleHeight = pixels.Reach(0, frame.top());
    main.placedByUser = mainPlace_.byUser;
    planned.mainFrame = main.frame;
    // Placed before its frame was known, the main window may stand with
    // its frame past a side of the screen: the plan takes it back onto it.
    const QRect room = pixels.Room();
    if (!main.placedByUser && main.frame.width() <= room.width())
        main.frame.moveLeft(qBound(room.left(), main.frame.left(), room.right() + 1 - main.frame.width()));

    QList<DeskCompanion> companions;
    for (Placed& placed : companions_) {
        QWidget* window = placed.window;
        if (!window || (window != arriving && (!window->isVisible() || window->isMinimized()))) continue;
        const QMargins edges = FrameOf(*window, main_, unframed);
        if (!placed.known && placed.wanted.isEmpty()) placed.wanted = window->size();
        DeskCompanion companion;
        companion.size = pixels.Size(window == arriving && !wanted.isEmpty() ? wanted : placed.wanted, edges);
        const QSize leastInside = window == arriving && !least.isEmpty()
                                      ? least
                                      : window->minimumSizeHint().expandedTo(window->minimumSize());
        companion.least = pixels.Size(leastInside, edges);
        companion.frame = pixels.Frame(window->geometry(), edges);
        // Placed before any frame was known, a companion is placed again
        // with the plan that knows them, as if arriving with the other.
        companion.arriving = window == arriving || (!noteMoves && !placed.framed && wanted.isEmpty());
        companion.placedByUser = placed.byUser;
        planned.windows << &placed;
        planned.margins << edges;
        planned.least << leastInside;
        planned.given << companion.frame;
        companions << companion;
    }
    planned.plan = PlanDesk(room, main, companions);
    return planned;
}

void TDesk::Arrange(QWidget* arriving, bool noteMoves)
{
    const QScreen* screen = main_.screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QMargins companionFrame = FrameOf(*arriving, main_);
    // A Wayland compositor places windows itself and lets no program move
    // them: the companion is only kept from opening wider than the screen
    // less the main window.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        const QMargins mainFrame = FrameOf(main_, main_);
        const Placed* placed = Find(arriving);
        const QSize asked = placed && !placed->wanted.isEmpty() ? placed->wanted : arriving->size();
        const QSize outer = asked.grownBy(companionFrame);
        const QSize least = arriving->minimumSizeHint().expandedTo(arriving->minimumSize()).grownBy(companionFrame);
        const int width = WaylandWidth(room.width(), main_.width() + mainFrame.left() + mainFrame.right(),
                                       outer.width(), least.width());
        arriving->resize(width - companionFrame.left() - companionFrame.right(), asked.height());
        return;
    }
    const Planned planned = Plan(arriving, noteMoves);
    const DeskPlan& plan = planned.plan;
    const ScreenPixels pixels(planned.scale, planned.available);

    // Placed by the inside: a frame's corner asked for goes, on X11, to the
    // frame or to the inside depending on whether the window is on the
    // screen yet; an inside goes where it is asked to either way. A window
    // the plan leaves where it stands is not touched, so that the screen's
    // pixels never move it by one.
    if (plan.main != planned.mainFrame.topLeft()) {
        QRect mainInside =
            pixels.Inside(QRect(plan.main, planned.mainFrame.size()), planned.frame, main_.size(), true);
        // Moved sideways only (or only up or down), it keeps the other.
        if (plan.main.x() == planned.mainFrame.left()) mainInside.moveLeft(main_.geometry().x());
        if (plan.main.y() == planned.mainFrame.top()) mainInside.moveTop(main_.geometry().y());
        if (mainInside != main_.geometry()) main_.setGeometry(mainInside);
    }
    mainPlace_.known = true;
    mainPlace_.inside = main_.geometry();
    for (int i = 0; i < planned.windows.size(); ++i) {
        Placed& placed = *planned.windows[i];
        if (placed.byUser) continue;
        QWidget* window = placed.window;
        if (plan.companions[i] != planned.given[i]) {
            const QRect inside = pixels.Inside(plan.companions[i], planned.margins[i], planned.least[i], false);
            window->setBaseSize(pixels.BaseFor(inside.size()));
            if (inside != window->geometry()) window->setGeometry(inside);
        }
        placed.known = true;
        placed.framed = !planned.margins[i].isNull();
        placed.inside = window->geometry();
    }

    // A window not yet on the screen has no frame yet: once it is there, the
    // plan is made again where its frame is not what was taken for it.
    marginsUsed_ = companionFrame;
    mainMarginsUsed_ = FrameOf(main_, main_);
    if (!Exposed(*arriving) || !Exposed(main_)) {
        settling_ = arriving;
        for (QWidget* window : {arriving, static_cast<QWidget*>(&main_)})
            if (window->windowHandle()) window->windowHandle()->installEventFilter(this);
    }
}

}  // namespace phasorix
