// The workbench: one window of its own beside the calculator (its own
// taskbar entry, not a dialog of the calculator) that holds the tools as
// dock widgets, side by side where it has room and tabbed where it has not,
// decided when a tool opens and never again on a resize, so the learner's
// own arrangement stays. The tool in front is the one that last had the
// keyboard; the window's title names it, and a tool's keys pressed with the
// keyboard elsewhere in the workbench act in it.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include "BenchPlan.h"
#include "Tools.h"

class QAction;
class QDockWidget;
class QMenu;
class QScrollArea;
class QTabBar;

namespace phasorix {

class TDesk;

class TWorkbench : public QMainWindow {
    Q_OBJECT

public:
    TWorkbench(const ToolContext& context, TDesk& desk);
    ~TWorkbench() override;

    // The tool of `row` in front, made and docked on its first opening (side
    // by side with the tools docked where the desk gives the workbench the
    // width for all of them, tabbed with the one in front where it does not),
    // and the workbench shown, raised and active, the keyboard in the tool.
    void Open(const ToolRow& row);

    // The tool `id`'s widget and dock, null until it is first opened.
    QWidget* Tool(const QString& id) const;
    QDockWidget* Dock(const QString& id) const;
    // The tool in front: the one that last had the keyboard, or last opened.
    QString Front() const;

    // Closes the tool in front (Escape, and the menu's Close), and the
    // workbench with the last tool docked in it.
    void CloseFront();
    // Floats the tool in front out of the workbench, or docks it back.
    void FloatFront();

    // What it adds around its tools, as measured when its first tool docked.
    const BenchChrome& Chrome() const { return chrome_; }

    // The tools menu: every tool with its key, then what acts on the tool in front.
    QMenu* ToolsMenu;
    QAction* acFloat;  // checkable: the tool in front is a window of its own
    QAction* acClose;

signals:
    void FrontChanged(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    struct Held {
        const ToolRow* row = nullptr;
        QPointer<QDockWidget> dock;
        QPointer<QWidget> widget;
        // Where the screen is lower than the tool's least, the tool in a
        // scroll area of the dock, so the workbench's least fits the screen.
        QPointer<QScrollArea> scroll;
        QSize wanted;           // the size the tool asked for as it was made
        bool floatedOnce = false;
        int group = 0;          // the tools of one group are tabbed in one place
        bool open = false;      // shown, docked or floated; not closed
    };

    void MakeMenu();
    QDockWidget* MakeDock(const ToolRow& row, QWidget* widget);
    void DockBeside(Held& arriving);
    void Floated(Held& held, bool floating);
    void SetFront(const Held* held);
    void FocusChanged(QWidget* now);
    // The tabs Qt makes for tools sharing a place: the one brought forward
    // (a click, the keyboard on the tabs) is the tool in front.
    void FollowTabs(QTabBar* tabs);
    void TabChosen(const QTabBar* tabs, int index);
    void ShowFront();
    void CloseIfEmpty();
    QList<Held*> Docked();
    Held* Find(const QString& id);
    Held* FindOf(const QObject* object);
    const Held* FrontHeld() const;
    // The size the workbench asks the desk for with its tools as they are
    // docked: its least, grown by what each tool side by side (or the most
    // any tabbed one) asks for above its own least.
    QSize Wanted() const;
    // The workbench's least (or wanted) size with `tools` docked as their
    // groups stand, from the tools' own sizes and what the workbench adds.
    QSize Sizes(const QList<const Held*>& tools, bool wanted) const;
    QSize ToolLeast(const Held& held) const;
    BenchTool AsBenchTool(const Held& held) const;
    // The highest a tool `width` wide may be for the workbench to fit the
    // screen's height (or, on a screen with no room beside the calculator,
    // the height below the calculator's title bar).
    int HighestTool(int width) const;
    void MeasureChrome(const ToolRow& row);
    QList<const Held*> DockedTools() const;
    // The tools docked changed: the workbench's least follows, and the desk
    // places it again.
    void Resized();

    ToolContext context_;
    TDesk& desk_;
    QList<Held> held_;
    QString front_;
    int nextGroup_ = 0;
    bool replacePosted_ = false;
    BenchChrome chrome_;  // what the workbench adds around its tools
    QSize placedLeast_;  // the least the desk last placed the workbench with
};

}  // namespace phasorix
