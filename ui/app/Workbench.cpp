#include "Workbench.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

#include "Desk.h"

namespace phasorix {

namespace {

struct BenchWords {
    const char16_t* menu;
    const char16_t* floating;
    const char16_t* close;
    const char16_t* calculator;
    const char16_t* tabs;
};

constexpr BenchWords kRussian{u"&Инструменты", u"Отдельным окном", u"Закрыть", u"К калькулятору",
                              u"Вкладки инструментов"};
constexpr BenchWords kEnglish{u"&Tools", u"In a window of its own", u"Close", u"To the calculator", u"Tools' tabs"};

const BenchWords& WordsOf(const QString& language)
{
    return language == u"ru" ? kRussian : kEnglish;
}

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A menu entry's text with its key beside it, as a menu shows a shortcut,
// without the entry taking the key from the application's own shortcut.
QString WithKey(const QString& text, const QKeySequence& key)
{
    return key.isEmpty() ? text : text + u'\t' + key.toString(QKeySequence::NativeText);
}

// Lays out what waits to be laid out: a request climbs from a tool's
// layout through its dock's to the workbench's, a posted event at each step,
// and the sizes read next must be those of the tools as they now stand.
void SettleLayouts(QWidget* window)
{
    for (int step = 0; step < 4; ++step) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->layout()) window->layout()->activate();
}

}  // namespace

TWorkbench::TWorkbench(const ToolContext& context, TDesk& desk) : QMainWindow(nullptr), context_(context), desk_(desk)
{
    setObjectName(QStringLiteral("Workbench"));
    setWindowTitle(QStringLiteral("Phasorix"));
    setAccessibleName(QStringLiteral("Phasorix"));
    // A window of its own: closing it never ends the program, and the
    // calculator closes it as it goes.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Tools docked side by side as well as above each other, tabbed where
    // they share a place; no animation, so a tool is where it goes at once.
    setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    setDockNestingEnabled(true);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    MakeMenu();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TWorkbench::~TWorkbench()
{
    // The tools go before the window's own children, while their docks stand.
    for (Held& held : held_) delete held.widget;
}

void TWorkbench::MakeMenu()
{
    const BenchWords& words = WordsOf(context_.language);
    ToolsMenu = menuBar()->addMenu(Text(words.menu));
    ToolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
    for (const ToolRow& row : ToolRows()) {
        QAction* open = ToolsMenu->addAction(WithKey(row.Name(context_.language), row.key));
        open->setObjectName(row.id + QStringLiteral("Action"));
        const QString id = row.id;
        connect(open, &QAction::triggered, this, [this, id] {
            if (const ToolRow* tool = FindTool(id)) Open(*tool);
        });
    }
    ToolsMenu->addSeparator();
    acFloat = ToolsMenu->addAction(Text(words.floating));
    acFloat->setObjectName(QStringLiteral("FloatAction"));
    acFloat->setCheckable(true);
    connect(acFloat, &QAction::triggered, this, &TWorkbench::FloatFront);
    acClose = ToolsMenu->addAction(WithKey(Text(words.close), QKeySequence(Qt::Key_Escape)));
    acClose->setObjectName(QStringLiteral("CloseAction"));
    connect(acClose, &QAction::triggered, this, &TWorkbench::CloseFront);
    QAction* calculator = ToolsMenu->addAction(WithKey(Text(words.calculator), SwitchKey()));
    calculator->setObjectName(QStringLiteral("CalculatorAction"));
    connect(calculator, &QAction::triggered, this, [this] { context_.bringCalculatorForward(); });
    // The entries that act on the tool in front say what it is as the menu opens.
    connect(ToolsMenu, &QMenu::aboutToShow, this, [this] {
        const Held* front = FrontHeld();
        acFloat->setEnabled(front && front->dock->isVisible());
        acFloat->setChecked(front && front->dock->isFloating());
        acClose->setEnabled(front && front->dock->isVisible());
    });
}

QDockWidget* TWorkbench::MakeDock(const ToolRow& row, QWidget* widget)
{
    const QString name = row.Name(context_.language);
    auto* dock = new QDockWidget(name, this);
    dock->setObjectName(row.id + QStringLiteral("Dock"));
    dock->setAccessibleName(name);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    // The chrome first, for the height a tool may have on this screen.
    if (chrome_.menuBar == 0) MeasureChrome(row);
    const QSize least = widget->minimumSizeHint().expandedTo(widget->minimumSize());
    if (least.height() > HighestTool(least.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent))) {
        auto* scroll = new QScrollArea(dock);
        scroll->setObjectName(row.id + QStringLiteral("Scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The keyboard goes to the tool's own controls, never to the scroll area.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(widget);
        dock->setWidget(scroll);
    } else {
        dock->setWidget(widget);
    }
    // The tool closes its dock where it closes itself (Escape), and the
    // dock's own close button may leave the workbench empty.
    widget->installEventFilter(this);
    dock->installEventFilter(this);
    const QString id = row.id;
    connect(dock, &QDockWidget::topLevelChanged, this, [this, id](bool floating) {
        if (Held* held = Find(id)) Floated(*held, floating);
    });
    return dock;
}

void TWorkbench::Open(const ToolRow& row)
{
    Held* held = Find(row.id);
    if (!held) {
        QWidget* widget = row.make(context_);
        held_.append(Held{&row, nullptr, widget, nullptr, widget->size()});
        held_.last().open = true;
        held = &held_.last();
        held->dock = MakeDock(row, widget);
        held->scroll = qobject_cast<QScrollArea*>(held->dock->widget());
        DockBeside(*held);
    } else if (!held->open) {
        // Floated, it comes back where it was; docked, it is docked anew
        // beside the tools open now, as on its first opening.
        held->open = true;
        if (held->dock->isFloating())
            held->dock->show();
        else
            DockBeside(*held);
    }
    SetFront(held);
    ShowFront();
}

QList<TWorkbench::Held*> TWorkbench::Docked()
{
    QList<Held*> docked;
    for (Held& held : held_)
        if (held.dock && held.open && !held.dock->isFloating()) docked << &held;
    return docked;
}

void TWorkbench::MeasureChrome(const ToolRow& row)
{
    // What the workbench adds around a tool: the menu bar, the dock's title
    // and edges, as the style draws them (the layout's own figures come
    // only once the window system has shown the window, later than the desk
    // needs them).
    const int frame = style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
    const int margin = style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this);
    chrome_.dockFrame = frame;
    chrome_.dockTitle = qMax(fontMetrics().height() + 2 * margin,
                             style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 2 * margin);
    chrome_.menuBar = menuBar()->sizeHint().height();
    chrome_.separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    QTabBar probe;
    probe.addTab(row.Name(context_.language));
    chrome_.tabBar = probe.sizeHint().height();
}

QSize TWorkbench::ToolLeast(const Held& held) const
{
    QSize least = held.widget->minimumSizeHint().expandedTo(held.widget->minimumSize());
    if (held.scroll) {
        // Beside the tool its scroll bar, and no higher than the screen has room for.
        least.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, held.scroll);
        least.setHeight(qMin(least.height(), HighestTool(least.width())));
    }
    return least;
}

int TWorkbench::HighestTool(int width) const
{
    // A row of tabs counted, so that tools tabbed later fit too.
    return desk_.HighestInside(*this, width + 2 * chrome_.dockFrame) - chrome_.menuBar - chrome_.dockTitle -
           2 * chrome_.dockFrame - chrome_.tabBar;
}

BenchTool TWorkbench::AsBenchTool(const Held& held) const
{
    return BenchTool{held.wanted, ToolLeast(held), held.group};
}

QSize TWorkbench::Sizes(const QList<const Held*>& tools, bool wanted) const
{
    QList<BenchTool> docked;
    for (const Held* held : tools) docked << AsBenchTool(*held);
    return BenchSize(docked, chrome_, wanted);
}

QList<const TWorkbench::Held*> TWorkbench::DockedTools() const
{
    QList<const Held*> docked;
    for (const Held& held : held_)
        if (held.dock && held.open && !held.dock->isFloating()) docked << &held;
    return docked;
}

void TWorkbench::DockBeside(Held& arriving)
{
    QList<Held*> docked = Docked();
    docked.removeOne(&arriving);
    if (docked.isEmpty()) {
        arriving.group = nextGroup_++;
        addDockWidget(arriving.row->area, arriving.dock);
        arriving.dock->show();
        MeasureChrome(*arriving.row);
        Resized();
        return;
    }
    QList<BenchTool> tools;
    for (const Held* held : docked) tools << AsBenchTool(*held);
    arriving.group = nextGroup_++;
    const Held* front = FrontHeld();
    Held* beside = docked.last();
    for (Held* held : docked)
        if (held == front) beside = held;
    const BenchDocking docking =
        DockTool(tools, AsBenchTool(arriving), beside->group, chrome_, [this](QSize wanted, QSize least) {
            return isVisible() ? desk_.WidthFor(this, wanted, least) : wanted.width();
        });
    arriving.group = docking.group;
    if (docking.sideBySide) {
        // Right of all the tools docked, so the tools stand in the order
        // opened. (Split beside the rightmost, a tool tabbed with others
        // would be taken out of its tabs, and both parked out of sight.)
        addDockWidget(arriving.row->area, arriving.dock, Qt::Horizontal);
    } else {
        // The place it shares: the tool in front's, or the one the
        // arithmetic found room in; every tool docked there too where it
        // found room only for all of them in one place.
        Held* place = beside;
        for (Held* held : docked)
            if (held->group == docking.group && place->group != docking.group) place = held;
        tabifyDockWidget(place->dock, arriving.dock);
        for (Held* held : docked)
            if (docking.allInOne && held->group != docking.group) {
                held->group = docking.group;
                tabifyDockWidget(place->dock, held->dock);
            }
    }
    // A child made after its window was shown shows only when told to.
    arriving.dock->show();
    Resized();
}

void TWorkbench::Resized()
{
    // The least is the workbench's own, so Qt and the desk agree on it.
    const QSize least = Sizes(DockedTools(), false);
    setMinimumSize(least);
    if (isVisible()) desk_.Place(this, Wanted());
}

QSize TWorkbench::Wanted() const
{
    return Sizes(DockedTools(), true);
}

void TWorkbench::Floated(Held& held, bool floating)
{
    // The workbench's least and place follow the tools docked in it.
    if (!floating) desk_.Remove(held.dock);
    if (isVisible()) Resized();
    if (!floating) return;
    if (held.floatedOnce) return;
    held.floatedOnce = true;
    // Floated the first time by its button, a double click or the menu, the
    // desk places it as it places the workbench; dragged out (X11, Windows),
    // it stays where the learner lets go of it. A drag floats it with the
    // mouse held, and the mouse moves before it is let go.
    QPointer<QDockWidget> dock = held.dock;
    const bool pressed = QGuiApplication::mouseButtons() != Qt::NoButton;
    const QPoint cursor = QCursor::pos();
    auto* wait = new QTimer(this);
    wait->setInterval(20);
    connect(wait, &QTimer::timeout, this, [this, dock, wait, pressed, cursor] {
        if (dock && dock->isFloating() && QGuiApplication::mouseButtons() != Qt::NoButton) return;
        wait->deleteLater();
        const bool dragged =
            pressed && (QCursor::pos() - cursor).manhattanLength() >= QApplication::startDragDistance();
        if (!dock || !dock->isFloating() || dragged) return;
        desk_.Add(dock);
        desk_.Place(dock, dock->size());
    });
    wait->start();
}

void TWorkbench::SetFront(const Held* held)
{
    const QString id = held ? held->row->id : QString();
    if (held) setWindowTitle(held->row->Name(context_.language) + QStringLiteral(" — Phasorix"));
    if (id == front_) return;
    front_ = id;
    emit FrontChanged(front_);
}

const TWorkbench::Held* TWorkbench::FrontHeld() const
{
    for (const Held& held : held_)
        if (held.row->id == front_) return &held;
    return nullptr;
}

void TWorkbench::FocusChanged(QWidget* now)
{
    if (!now) return;
    if (const Held* held = FindOf(now)) SetFront(held);
}

void TWorkbench::childEvent(QChildEvent* event)
{
    QMainWindow::childEvent(event);
    // Qt makes a tab bar where tools first share a place (the tools' own
    // tabbing or the learner's drag) and keeps it for later ones; each is
    // followed once it is a whole tab bar, as it is polished to be shown.
    if (event->type() == QEvent::ChildPolished)
        if (auto* tabs = qobject_cast<QTabBar*>(event->child())) FollowTabs(tabs);
}

void TWorkbench::FollowTabs(QTabBar* tabs)
{
    static const char* const kFollowed = "phasorixFollowed";
    if (tabs->property(kFollowed).toBool()) return;
    tabs->setProperty(kFollowed, true);
    // Connected after Qt's own layout, so the tool chosen is shown when this runs.
    connect(tabs, &QTabBar::currentChanged, this, [this, tabs](int index) { TabChosen(tabs, index); });
}

void TWorkbench::TabChosen(const QTabBar* tabs, int index)
{
    if (index < 0 || !isVisible() || !tabs->isVisible()) return;
    const QString title = tabs->tabText(index);
    for (Held& held : held_) {
        if (!held.open || !held.dock || held.dock->isFloating() || held.dock->windowTitle() != title) continue;
        if (held.row->id == front_) return;
        SetFront(&held);
        // The keyboard goes with the tool brought forward, so that its keys
        // and the title name the same tool; once Qt has shown it.
        QPointer<QWidget> widget = held.widget;
        QTimer::singleShot(0, this, [widget] {
            if (!widget || !widget->isVisible() || widget->isAncestorOf(QApplication::focusWidget())) return;
            QWidget* focus = widget->focusWidget();
            if (!focus || !widget->isAncestorOf(focus)) focus = widget->nextInFocusChain();
            focus->setFocus(Qt::TabFocusReason);
        });
        return;
    }
}

void TWorkbench::ShowFront()
{
    const Held* held = FrontHeld();
    if (!held) return;
    if (!isVisible()) {
        setMinimumSize(Sizes(DockedTools(), false));
        resize(Wanted());
        desk_.Expect(this, Wanted());
    }
    QWidget* window = held->dock->isFloating() ? static_cast<QWidget*>(held->dock) : this;
    if (!isVisible()) {
        show();
    }
    if (isMinimized()) showNormal();
    if (window->isMinimized()) window->showNormal();
    window->show();
    // Its tab in front, where tabbed (Qt keeps a tool behind another's tab
    // shown, out of sight, so its own visibility does not tell).
    SettleLayouts(this);
    held->dock->raise();
    if (!held->dock->isFloating() && !tabifiedDockWidgets(held->dock).isEmpty())
        for (QTabBar* tabs : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == held->dock->windowTitle() && tabs->isVisible()) tabs->setCurrentIndex(i);
    // Each tab says its tool's name to a screen reader, as its dock does.
    for (QTabBar* tabs : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        FollowTabs(tabs);
        tabs->setAccessibleName(Text(WordsOf(context_.language).tabs));
        for (int i = 0; i < tabs->count(); ++i) tabs->setAccessibleTabName(i, tabs->tabText(i));
    }
    window->raise();
    window->activateWindow();
    // The keyboard in the tool, where it was last in it, or its first control.
    QWidget* focus = held->widget->focusWidget();
    if (!focus || !held->widget->isAncestorOf(focus)) focus = held->widget;
    focus->setFocus(Qt::OtherFocusReason);
    if (!held->widget->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != held->widget)
        held->widget->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

void TWorkbench::CloseFront()
{
    const Held* held = FrontHeld();
    if (held && held->dock->isVisible()) held->dock->close();
    CloseIfEmpty();
}

void TWorkbench::FloatFront()
{
    const Held* held = FrontHeld();
    if (!held || !held->dock->isVisible()) return;
    held->dock->setFloating(!held->dock->isFloating());
    ShowFront();
}

void TWorkbench::CloseIfEmpty()
{
    if (!isVisible()) return;
    if (!Docked().isEmpty()) {
        // The tool in front was closed: the one the keyboard goes to next is.
        const Held* front = FrontHeld();
        if (!front || !front->open) {
            QList<Held*> docked = Docked();
            SetFront(docked.last());
            ShowFront();
        }
        return;
    }
    close();
}

bool TWorkbench::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && isVisible() && FindOf(watched) &&
        watched == FindOf(watched)->widget) {
        // A tool that asks for more room than the workbench has (the
        // guide's buttons in the other language), or for less, has the
        // workbench's least follow it at once, and the desk place it again.
        const QSize least = Sizes(DockedTools(), false);
        if (least != placedLeast_) {
            placedLeast_ = least;
            // Placed again only where it no longer fits; a smaller least
            // leaves the workbench as it stands.
            if (least.width() > width() || least.height() > height())
                Resized();
            else
                setMinimumSize(least);
        }
    }
    if (event->type() == QEvent::Close) {
        Held* held = FindOf(watched);
        if (held && watched == held->widget) {
            // A tool closes itself (Escape): its dock goes, the tool stays made.
            event->ignore();
            held->dock->close();
            CloseIfEmpty();
            return true;
        }
        if (held && watched == held->dock) {
            held->open = false;
            // Out of the layout, so that no tab or place is kept for it.
            QPointer<QDockWidget> dock = held->dock;
            QTimer::singleShot(0, this, [this, dock] {
                if (dock && !dock->isFloating() && !FindOf(dock)->open) removeDockWidget(dock);
                CloseIfEmpty();
                Resized();
            });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TWorkbench::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Grown by Qt's own layout to the least its docks need (a tab bar kept
    // for a closed tool), not by the user: placed again, once the layout is
    // done, so it stays on the screen.
    if (event->spontaneous() || !isVisible() || replacePosted_) return;
    replacePosted_ = true;
    QTimer::singleShot(0, this, [this] {
        replacePosted_ = false;
        if (isVisible() && !desk_.PlacedByUser(this) && !desk_.AsPlaced(this)) desk_.Place(this, Wanted());
    });
}

void TWorkbench::keyPressEvent(QKeyEvent* event)
{
    // A key no widget took, pressed with the keyboard outside every tool (on
    // a tab, a dock's title, the workbench itself): the tool in front's key.
    const Held* front = FrontHeld();
    QWidget* focus = QApplication::focusWidget();
    if (front && front->dock->isVisible() && !(focus && FindOf(focus))) {
        const QKeySequence pressed(event->keyCombination());
        for (QShortcut* shortcut : front->widget->findChildren<QShortcut*>()) {
            if (!shortcut->isEnabled() || shortcut->parent() != front->widget) continue;
            if (shortcut->keys().contains(pressed)) {
                emit shortcut->activated();
                event->accept();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TWorkbench::closeEvent(QCloseEvent* event)
{
    // Its tools close with it, those floated out of it too; opened again,
    // the workbench holds the one asked for.
    for (Held& held : held_) {
        held.open = false;
        if (!held.dock) continue;
        if (held.dock->isFloating())
            held.dock->hide();
        else
            removeDockWidget(held.dock);
    }
    QMainWindow::closeEvent(event);
}

QWidget* TWorkbench::Tool(const QString& id) const
{
    for (const Held& held : held_)
        if (held.row->id == id) return held.widget;
    return nullptr;
}

QDockWidget* TWorkbench::Dock(const QString& id) const
{
    for (const Held& held : held_)
        if (held.row->id == id) return held.dock;
    return nullptr;
}

QString TWorkbench::Front() const
{
    return front_;
}

TWorkbench::Held* TWorkbench::Find(const QString& id)
{
    for (Held& held : held_)
        if (held.row->id == id) return &held;
    return nullptr;
}

TWorkbench::Held* TWorkbench::FindOf(const QObject* object)
{
    for (Held& held : held_) {
        for (const QObject* up = object; up; up = up->parent())
            if (up == held.dock) return &held;
    }
    return nullptr;
}

}  // namespace phasorix
