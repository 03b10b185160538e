#include "Desk.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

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
            const int width = GivenWidth(planned.plan, i);
            return width ? width - planned.margins[i].left() - planned.margins[i].right() : 0;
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
    const QRect room = main_.screen()->availableGeometry();
    const QRect inside = main_.geometry();
    if (inside.top() - frame->top() >= room.top()) return;
    // Noted as the desk's own placing, not the user's.
    NoteUserMoves();
    main_.move(inside.left() - frame->left(), room.top());
    mainPlace_.inside = QRect(QPoint(inside.left(), room.top() + frame->top()), inside.size());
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
    const QRect room = main_.screen()->availableGeometry();
    if (noteMoves) NoteUserMoves();

    const QMargins pad = DeskPad(main_.devicePixelRatioF());
    const QMargins frame = FrameOf(main_, main_, unframed) + pad;
    planned.frame = frame;
    DeskMain main;
    main.frame = main_.geometry().marginsAdded(frame);
    main.fullHeight = main_.Frame23->y() + main_.Frame23->height() + 5 + frame.top() + frame.bottom();
    main.controlsRight = frame.left() + ControlsRight(main_);
    main.titleHeight = frame.top();
    main.placedByUser = mainPlace_.byUser;

    QList<DeskCompanion> companions;
    for (Placed& placed : companions_) {
        QWidget* window = placed.window;
        if (!window || (window != arriving && (!window->isVisible() || window->isMinimized()))) continue;
        const QMargins edges = FrameOf(*window, main_, unframed) + pad;
        if (!placed.known && placed.wanted.isEmpty()) placed.wanted = window->size();
        DeskCompanion companion;
        companion.size = (window == arriving && !wanted.isEmpty() ? wanted : placed.wanted).grownBy(edges);
        companion.least = (window == arriving && !least.isEmpty()
                               ? least
                               : window->minimumSizeHint().expandedTo(window->minimumSize()))
                              .grownBy(edges);
        companion.frame = window->geometry().marginsAdded(edges);
        // Placed before any frame was known, a companion is placed again
        // with the plan that knows them, as if arriving with the other.
        companion.arriving = window == arriving || (!noteMoves && !placed.framed && wanted.isEmpty());
        companion.placedByUser = placed.byUser;
        planned.windows << &placed;
        planned.margins << edges;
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
    const QMargins& frame = planned.frame;

    // Placed by the inside: a frame's corner asked for goes, on X11, to the
    // frame or to the inside depending on whether the window is on the
    // screen yet; an inside goes where it is asked to either way.
    const QRect mainInside(plan.main + QPoint(frame.left(), frame.top()), main_.size());
    if (mainInside != main_.geometry()) main_.setGeometry(mainInside);
    mainPlace_.known = true;
    mainPlace_.inside = main_.geometry();
    const QMargins pad = DeskPad(main_.devicePixelRatioF());
    for (int i = 0; i < planned.windows.size(); ++i) {
        Placed& placed = *planned.windows[i];
        if (placed.byUser) continue;
        QWidget* window = placed.window;
        const QRect inside = plan.companions[i].marginsRemoved(planned.margins[i]);
        if (inside != window->geometry()) window->setGeometry(inside);
        placed.known = true;
        placed.framed = !(planned.margins[i] - pad).isNull();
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
