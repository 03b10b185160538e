// The workbench as a learner works it: the tools' keys from the calculator,
// the tool in front and the title that names it, side by side or tabbed as
// the screen allows, a tool's own keys in the tool that has the keyboard,
// Escape from the find bar to the workbench, floating and docking back
// through Qt's own signals, the key between the calculator and the
// workbench; and the registry: a row added appears under its key, its
// option, in --help and in the tools menu.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QPushButton>
#include <QLabel>
#include <QComboBox>
#include <QClipboard>
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "CommandLine.h"
#include "DeskInputs.h"
#include "Unit2.h"
#include "Desk.h"
#include "OpenTools.h"
#include "Tools.h"
#include "UiTest.h"
#include "Unit1.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

TWorkbench* Bench()
{
    return Workbench();
}

// Presses `key` where the keyboard is in the active window.
void Press(QKeySequence key)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    const QKeyCombination combination = key[0];
    QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
}

bool SideBySide(const QWidget* a, const QWidget* b)
{
    const QDockWidget* da = DockOf(a);
    const QDockWidget* db = DockOf(b);
    return da && db && da->isVisible() && db->isVisible() && !da->geometry().intersects(db->geometry()) &&
           Bench()->tabifiedDockWidgets(const_cast<QDockWidget*>(da)).isEmpty();
}

// A docked tool the learner sees: Qt keeps a tool behind another's tab
// shown, out of the workbench's sight.
bool InSight(const QWidget* tool)
{
    const QDockWidget* dock = DockOf(tool);
    return dock && dock->isVisible() && Bench()->rect().contains(dock->geometry());
}

// A tool as the workbench's own menu lists it.
QAction* MenuEntry(const QString& id)
{
    return Bench()->ToolsMenu->findChild<QAction*>(id + QStringLiteral("Action"), Qt::FindDirectChildrenOnly)
               ? Bench()->ToolsMenu->findChild<QAction*>(id + QStringLiteral("Action"))
               : [&id]() -> QAction* {
                     for (QAction* action : Bench()->ToolsMenu->actions())
                         if (action->objectName() == id + QStringLiteral("Action")) return action;
                     return nullptr;
                 }();
}

}  // namespace

class WorkbenchTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenWindows(); }
    void cleanup() { DestroyWindows(); }

    // The real windows as DeskTest, which links the desk's plan alone,
    // takes them (DeskInputs.h): the main window keeps its design's size, its
    // rightmost controls (Закрыть, О программе, and the operation panels'
    // right-hand buttons) end at 601, each tool asks for its size and works
    // in its least (in the wider of the two languages), and the workbench
    // measures what it adds around its tools as DeskTest takes it, on the
    // platforms the Linux builds test on (Wine's fonts give other figures);
    // and Qt's own layout of the workbench never needs more than the
    // workbench's arithmetic gives it, one tool alone, two tabbed and two
    // side by side.
    void realWindowsAsTheDeskTestTakesThem()
    {
        QCOMPARE(Form1->size(), kMainSize);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCOMPARE(Form1->height(), kMainCompactHeight);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCOMPARE(Form1->height(), kMainSize.height());
        QCOMPARE(ControlsRight(*Form1), kMainControlsRight);
        QCOMPARE(qsizetype(std::size(kToolSizes)), ToolRows().size());
        const auto leastOf = [](const QWidget* tool) { return tool->minimumSizeHint().expandedTo(tool->minimumSize()); };
        for (const ToolSizes& tool : kToolSizes) {
            const ToolRow* row = FindTool(QLatin1String(tool.id));
            QVERIFY2(row, tool.id);
            QSize least;
            for (const QString language : {"en", "ru"}) {
                std::unique_ptr<QWidget> made(
                    row->make(ToolContext{*WorkLog(), Quantities(), language, [](const QString&) {}, [] {}}));
                QCOMPARE(made->size(), tool.size);
                least = least.expandedTo(leastOf(made.get()));
            }
#ifndef Q_OS_WIN
            QCOMPARE(least, tool.least);
#endif
        }
        ShowHelpWindow();
        const BenchChrome chrome = Bench()->Chrome();
#ifndef Q_OS_WIN
        const auto figures = [](const BenchChrome& c) {
            return QList<int>{c.menuBar, c.dockTitle, c.dockFrame, c.separator, c.tabBar};
        };
        QCOMPARE(figures(chrome), figures(kBenchChrome));
#endif
        const auto within = [](QSize needed, QSize given) {
            return needed.width() <= given.width() && needed.height() <= given.height();
        };
        const auto layoutNeeds = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return Bench()->minimumSizeHint();
        };
        const BenchTool guide{{}, leastOf(HelpWindow()), 0};
        QVERIFY(within(layoutNeeds(), BenchSize({guide}, chrome, false)));
        // The offscreen screen is too narrow for two beside the calculator.
        ShowDiagramWindow();
        QVERIFY(!Bench()->tabifiedDockWidgets(DockOf(DiagramWindow())).isEmpty());
        BenchTool diagram{{}, leastOf(DiagramWindow()), 0};
        QVERIFY(within(layoutNeeds(), BenchSize({guide, diagram}, chrome, false)));
        Bench()->splitDockWidget(DockOf(HelpWindow()), DockOf(DiagramWindow()), Qt::Horizontal);
        QTRY_VERIFY(SideBySide(HelpWindow(), DiagramWindow()));
        diagram.group = 1;
        const QSize needed = layoutNeeds();
        const QSize given = BenchSize({guide, diagram}, chrome, false);
        QVERIFY2(within(needed, given), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                      .arg(needed.width())
                                                      .arg(needed.height())
                                                      .arg(given.width())
                                                      .arg(given.height())));
    }

    // Each tool, in either language, made as small as its least (what
    // DeskTest plans the workbench for) and at the size it asks for: every
    // control it shows, on each of its pages, lies whole inside it and over
    // no other, and no button is narrower than its words; the guide's
    // buttons stand on one row where it has room (on two at its least in
    // Russian, or they would overlap).
    void toolsWholeAtTheirLeast()
    {
        const auto controls = [](QWidget* tool) {
            QList<QWidget*> shown;
            for (QWidget* widget : tool->findChildren<QWidget*>()) {
                if (!widget->isVisibleTo(tool)) continue;
                const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                                     qobject_cast<QComboBox*>(widget) ||
                                     (qobject_cast<QLabel*>(widget) && !static_cast<QLabel*>(widget)->text().isEmpty());
                // A table's cells, a tab bar's arrows and a line's own
                // buttons are their parents' to lay out.
                bool own = control;
                for (QWidget* up = widget->parentWidget(); own && up != tool; up = up->parentWidget())
                    own = !qobject_cast<QAbstractItemView*>(up) && !qobject_cast<QTabBar*>(up) &&
                          !qobject_cast<QLineEdit*>(up) && !qobject_cast<QComboBox*>(up);
                if (own) shown << widget;
            }
            return shown;
        };
        const auto faults = [&controls](QWidget* tool) {
            QStringList found;
            const QList<QWidget*> shown = controls(tool);
            QList<QRect> places;
            for (QWidget* widget : shown) places << QRect(widget->mapTo(tool, QPoint()), widget->size());
            for (qsizetype i = 0; i < shown.size(); ++i) {
                const QString name = shown[i]->objectName().isEmpty()
                                         ? QString::fromLatin1(shown[i]->metaObject()->className())
                                         : shown[i]->objectName();
                if (!tool->rect().contains(places[i])) found << name + QStringLiteral(" past the edge");
                const auto* label = qobject_cast<QLabel*>(shown[i]);
                if ((qobject_cast<QAbstractButton*>(shown[i]) || (label && !label->wordWrap())) &&
                    shown[i]->width() < shown[i]->minimumSizeHint().width())
                    found << name + QStringLiteral(" narrower than its words");
                for (qsizetype j = i + 1; j < shown.size(); ++j)
                    if (places[i].intersects(places[j]) && !shown[i]->isAncestorOf(shown[j]) &&
                        !shown[j]->isAncestorOf(shown[i]))
                        found << name + QStringLiteral(" over ") + shown[j]->objectName();
            }
            return found;
        };
        for (const ToolRow& row : ToolRows())
            for (const QString language : {"en", "ru"})
                for (const bool least : {true, false}) {
                    std::unique_ptr<QWidget> tool(
                        row.make(ToolContext{*WorkLog(), Quantities(), language, [](const QString&) {}, [] {}}));
                    // Its own least here: Windows' fonts give other figures.
                    const QSize size =
                        least ? tool->minimumSizeHint().expandedTo(tool->minimumSize()) : tool->size();
                    const QString where = QStringLiteral("%1 %2 %3x%4")
                                              .arg(row.id, language)
                                              .arg(size.width())
                                              .arg(size.height());
                    tool->resize(size);
                    tool->show();
                    QVERIFY(QTest::qWaitForWindowExposed(tool.get()));
                    QVERIFY2(tool->size() == size, qPrintable(where));
                    auto* tabs = tool->findChild<QTabWidget*>();
                    for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
                        if (tabs) tabs->setCurrentIndex(page);
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                        const QStringList found = faults(tool.get());
                        QVERIFY2(found.isEmpty(),
                                 qPrintable(where + QStringLiteral(", page %1: ").arg(page) + found.join(u", ")));
                    }
                    // The guide's buttons on one row where it has room.
                    if (row.id == u"guide" && !least) {
                        auto* back = tool->findChild<QWidget*>(QStringLiteral("btBack"));
                        auto* pdf = tool->findChild<QWidget*>(QStringLiteral("btPdf"));
                        QVERIFY(back && pdf);
                        QVERIFY2(pdf->y() < back->y() + back->height(), qPrintable(where));
                    }
                }
    }

    // On a screen with room beside the calculator for two tools but not
    // three (1280×800: WorkbenchTest_1280): the guide and the elements open
    // side by side; a tool wider at its least than the guide (a row added
    // here, 500 px, for the real tools all fit in one place beside the
    // elements there), which fits in neither's place with the other beside
    // it, gathers all three in one place, itself in front; and the
    // workbench stands clear of the calculator's controls all along.
    void toolsGatherWhereTheScreenEnds()
    {
        if (Form1->screen()->availableGeometry().size() != QSize(1280, 800))
            QSKIP("on a screen of 1280x800 only (WorkbenchTest_1280)");
        DestroyWindows();
        ToolRows().append(ToolRow{QStringLiteral("wide"), QStringLiteral("Широкий"), QStringLiteral("Wide"),
                                  QKeySequence(Qt::Key_F9), QStringLiteral("--wide"), QStringLiteral("a wide tool"),
                                  QStringLiteral("the wide tool"),
                                  [](const ToolContext&) {
                                      auto* wide = new QWidget;
                                      wide->setMinimumSize(500, 200);
                                      wide->resize(640, 480);
                                      new QLineEdit(wide);
                                      return wide;
                                  },
                                  Qt::RightDockWidgetArea});
        const auto drop = qScopeGuard([] { ToolRows().removeLast(); });
        OpenWindows();
        const auto clear = [] {
            const QRect controls(Form1->frameGeometry().topLeft(),
                                 QSize(Form1->x() - Form1->frameGeometry().x() + ControlsRight(*Form1),
                                       Form1->frameGeometry().height()));
            return !Bench()->frameGeometry().intersects(controls) &&
                   Form1->screen()->availableGeometry().contains(Bench()->frameGeometry());
        };
        ShowHelpWindow();
        QTRY_VERIFY(clear());
        OpenTool(QStringLiteral("elements"));
        QWidget* elements = ToolWidget(QStringLiteral("elements"));
        QTRY_VERIFY(SideBySide(HelpWindow(), elements));
        QTRY_VERIFY(clear());
        OpenTool(QStringLiteral("wide"));
        QWidget* wide = ToolWidget(QStringLiteral("wide"));
        QCOMPARE(Bench()->tabifiedDockWidgets(DockOf(wide)).size(), 2);
        QTRY_VERIFY(InSight(wide));
        QVERIFY(!InSight(HelpWindow()) && !InSight(elements));
        QCOMPARE(Bench()->Front(), QStringLiteral("wide"));
        QTRY_VERIFY(clear());
    }

    // Nothing of the workbench is made at start; each tool's key makes it
    // with that tool in front, one window for all of them, not a dialog of
    // the calculator, its title naming the tool in front; pressed again,
    // a key brings its tool forward and never closes it.
    void keysOpenTheWorkbench()
    {
        QVERIFY(!Bench());
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F2);
        QVERIFY(Bench());
        QVERIFY(WaitUntilActive(Bench()));
        QVERIFY(Bench()->isWindow());
        QVERIFY(!Bench()->parentWidget());
        QVERIFY(!Bench()->windowHandle()->transientParent());
        QCOMPARE(Bench()->Front(), QStringLiteral("diagram"));
        QCOMPARE(Bench()->windowTitle(), QStringLiteral("Phasor diagram — Phasorix"));
        QVERIFY(DiagramWindow()->isAncestorOf(QApplication::focusWidget()));
        TWorkbench* bench = Bench();
        for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F2, Qt::Key_F2}) {
            Press(QKeySequence(key));
            const QString id = key == Qt::Key_F1 ? "guide" : key == Qt::Key_F2 ? "diagram" : "record";
            QCOMPARE(Bench(), bench);
            QCOMPARE(Bench()->Front(), id);
            QVERIFY2(IsOpen(ToolWidget(id)), qPrintable(id));
            QVERIFY(ToolWidget(id)->isAncestorOf(QApplication::focusWidget()));
        }
        QVERIFY(IsOpen(HelpWindow()) && IsOpen(DiagramWindow()) && IsOpen(RecordWindow()));
        int workbenches = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TWorkbench*>(window)) ++workbenches;
        QCOMPARE(workbenches, 1);
        // Each dock and tab is named for a screen reader.
        for (const QString id : {"guide", "diagram", "record"}) {
            const QDockWidget* dock = DockOf(ToolWidget(id));
            QCOMPARE(dock->accessibleName(), FindTool(id)->nameEn);
        }
        for (const QTabBar* tabs : Bench()->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i) QCOMPARE(tabs->accessibleTabName(i), tabs->tabText(i));
        // Closing the calculator closes the workbench.
        Form1->close();
        QTRY_VERIFY(!Bench()->isVisible());
    }

    // The tool in front is the one that last had the keyboard: the title
    // follows a click into another tool.
    void frontFollowsTheKeyboard()
    {
        ShowDiagramWindow();
        ShowRecordWindow();
        QCOMPARE(Bench()->windowTitle(), QStringLiteral("Record of calculations — Phasorix"));
        // Side by side, as a learner may arrange them where the screen is narrow.
        if (!SideBySide(DiagramWindow(), RecordWindow()))
            Bench()->splitDockWidget(DockOf(DiagramWindow()), DockOf(RecordWindow()), Qt::Horizontal);
        QTRY_VERIFY(SideBySide(DiagramWindow(), RecordWindow()));
        QTest::mouseClick(DiagramWindow()->tbArrows->viewport(), Qt::LeftButton);
        QTRY_COMPARE(Bench()->Front(), QStringLiteral("diagram"));
        QCOMPARE(Bench()->windowTitle(), QStringLiteral("Phasor diagram — Phasorix"));
    }

    // A tab brought forward by a click is the tool in front: the title
    // names it, the keyboard goes into it, and a tool's key pressed on the
    // workbench itself acts in it; clicked back, the other one again; and
    // a tool's F-key brings its tab forward too.
    void aTabClickedIsTheToolInFront()
    {
        ShowDiagramWindow();
        ShowRecordWindow();
        if (Bench()->tabifiedDockWidgets(DockOf(RecordWindow())).isEmpty())
            Bench()->tabifyDockWidget(DockOf(RecordWindow()), DockOf(DiagramWindow()));
        QCOMPARE(Bench()->Front(), QStringLiteral("record"));
        const auto tabOf = [](const QString& name) -> std::pair<QTabBar*, int> {
            for (QTabBar* tabs : Bench()->findChildren<QTabBar*>())
                for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i)
                    if (tabs->tabText(i) == name) return {tabs, i};
            return {nullptr, -1};
        };
        QClipboard* clipboard = QApplication::clipboard();
        struct Click {
            const char* id;
            const char* title;
            bool picture;  // Ctrl+C copies the diagram's picture, the record's text
        };
        for (const Click click : {Click{"diagram", "Phasor diagram — Phasorix", true},
                                  Click{"record", "Record of calculations — Phasorix", false}}) {
            const QString id = QLatin1String(click.id);
            const auto [tabs, index] = tabOf(FindTool(id)->nameEn);
            QVERIFY2(tabs, click.id);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
            QTRY_VERIFY(InSight(ToolWidget(id)));
            QVERIFY(!InSight(ToolWidget(click.picture ? QStringLiteral("record") : QStringLiteral("diagram"))));
            QCOMPARE(Bench()->Front(), id);
            QCOMPARE(Bench()->windowTitle(), QString::fromUtf8(click.title));
            QTRY_VERIFY(ToolWidget(id)->isAncestorOf(QApplication::focusWidget()));
            clipboard->clear();
            Bench()->setFocus();
            QTest::keyClick(Bench(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(!clipboard->image().isNull(), click.picture);
            if (!click.picture) QCOMPARE(clipboard->text(), RecordWindow()->Text(Notation::Unicode));
        }
        // The tool's key brings its tab forward as the click does.
        QTest::keyClick(RecordWindow()->List, Qt::Key_F2);
        QTRY_VERIFY(InSight(DiagramWindow()));
        QVERIFY(!InSight(RecordWindow()));
    }

    // With the diagram and the record side by side (as a learner arranges
    // them), Ctrl+C copies in the tool that has the keyboard: the picture
    // from the diagram, the entries from the record; with the keyboard on
    // neither (the workbench itself), in the tool in front.
    void keysActInTheFocusedTool()
    {
        ShowDiagramWindow();
        ShowRecordWindow();
        Bench()->splitDockWidget(DockOf(DiagramWindow()), DockOf(RecordWindow()), Qt::Horizontal);
        QTRY_VERIFY(SideBySide(DiagramWindow(), RecordWindow()));
        QClipboard* clipboard = QApplication::clipboard();
        const auto copyIn = [&](QWidget* tool, QWidget* where) {
            clipboard->clear();
            QTest::mouseClick(where, Qt::LeftButton);
            QTRY_VERIFY(tool->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        };
        copyIn(DiagramWindow(), DiagramWindow()->tbArrows->viewport());
        QCOMPARE(Bench()->Front(), QStringLiteral("diagram"));
        QVERIFY(!clipboard->image().isNull());
        QVERIFY(clipboard->text().isEmpty());
        copyIn(RecordWindow(), RecordWindow()->List->viewport());
        QCOMPARE(Bench()->Front(), QStringLiteral("record"));
        QVERIFY(clipboard->image().isNull());
        QCOMPARE(clipboard->text(), RecordWindow()->Text(Notation::Unicode));
        // The keyboard on the workbench itself: the key goes to the tool in front.
        clipboard->clear();
        Bench()->setFocus();
        QApplication::focusWidget()->clearFocus();
        QTest::keyClick(Bench(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), RecordWindow()->Text(Notation::Unicode));
        // Escape with the keyboard on the workbench closes the tool in front.
        QTest::keyClick(Bench(), Qt::Key_Escape);
        QVERIFY(!IsOpen(RecordWindow()));
        QVERIFY(IsOpen(DiagramWindow()));
    }

    // Escape: the guide's find bar first, then the guide, then the
    // workbench with its last docked tool.
    void escapeClosesInTurn()
    {
        ShowDiagramWindow();
        ShowHelpWindow();
        QTest::keyClick(HelpWindow()->Browser, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(HelpWindow()->FindBar->isVisible());
        QTest::keyClick(HelpWindow()->edFind, Qt::Key_Escape);
        QVERIFY(!HelpWindow()->FindBar->isVisible());
        QVERIFY(IsOpen(HelpWindow()));
        QTest::keyClick(HelpWindow()->Browser, Qt::Key_Escape);
        QVERIFY(!IsOpen(HelpWindow()));
        QVERIFY(Bench()->isVisible());
        QTRY_COMPARE(Bench()->Front(), QStringLiteral("diagram"));
        QTRY_VERIFY(DiagramWindow()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!Bench()->isVisible());
        QVERIFY(Form1->isVisible());
        // Opened again, the one asked for alone.
        ShowHelpWindow();
        QVERIFY(IsOpen(HelpWindow()));
        QVERIFY(!IsOpen(DiagramWindow()));
    }

    // Floated out by the tools menu, the dock's float button and a double
    // click on its title, and docked back the same ways, as Qt's own
    // signals tell it.
    void floatsAndDocksBack()
    {
        ShowDiagramWindow();
        QDockWidget* dock = DockOf(DiagramWindow());
        QSignalSpy changed(dock, &QDockWidget::topLevelChanged);
        Bench()->acFloat->trigger();
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.takeFirst().first().toBool());
        QVERIFY(dock->isFloating() && dock->isVisible());
        Bench()->acFloat->trigger();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!changed.takeFirst().first().toBool());
        auto* button = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.takeFirst().first().toBool());
        QTest::mouseClick(dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton")), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!changed.takeFirst().first().toBool());
        const QPoint title(dock->width() / 3, dock->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
        QTest::mouseDClick(dock, Qt::LeftButton, {}, title);
        QCOMPARE(changed.count(), 1);
        QVERIFY(dock->isFloating());
        // Floating, its title is the window system's; the menu docks it back.
        Bench()->acFloat->trigger();
        QCOMPARE(changed.count(), 2);
        QVERIFY(!dock->isFloating());
    }

    // The registry: a row added appears under its key, its option, in
    // --help and in the tools menu, and its tool is made on first use.
    void aRowAddedIsATool()
    {
        DestroyWindows();
        int made = 0;
        ToolRows().append(ToolRow{QStringLiteral("probe"), QStringLiteral("Проба"), QStringLiteral("Probe"),
                                  QKeySequence(Qt::Key_F9), QStringLiteral("--probe"),
                                  QStringLiteral("open the probe beside it"), QStringLiteral("the probe"),
                                  [&made](const ToolContext&) {
                                      ++made;
                                      auto* probe = new QWidget;
                                      probe->setObjectName(QStringLiteral("Probe"));
                                      new QLineEdit(probe);
                                      return probe;
                                  },
                                  Qt::RightDockWidgetArea});
        const auto drop = qScopeGuard([] { ToolRows().removeLast(); });
        QVERIFY(Usage().contains(QStringLiteral("[--probe]")));
        QVERIFY(Usage().contains(QRegularExpression(QStringLiteral("\n  --probe +open the probe beside it\n"))));
        QVERIFY2(Usage().simplified().contains(QStringLiteral("F7 the power and F9 the probe;")), qPrintable(Usage()));
        const CommandLine line = ReadCommandLine({QStringLiteral("phasorix"), QStringLiteral("--probe"),
                                                  QStringLiteral("--guide")}, true);
        QVERIFY(!line.exitCode);
        QCOMPARE(line.tools, (QStringList{QStringLiteral("probe"), QStringLiteral("guide")}));
        OpenWindows();
        QCOMPARE(made, 0);
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F9);
        QCOMPARE(made, 1);
        QCOMPARE(Bench()->Front(), QStringLiteral("probe"));
        QCOMPARE(Bench()->windowTitle(), QStringLiteral("Probe — Phasorix"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QCOMPARE(made, 1);
        QAction* entry = MenuEntry(QStringLiteral("probe"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("Probe\tF9"));
        // The last named on the command line is in front.
        DestroyWindows();
        CreateWindows(line);
        QCOMPARE(Bench()->Front(), QStringLiteral("guide"));
        QVERIFY(IsOpen(ToolWidget(QStringLiteral("probe"))) ||
                Bench()->tabifiedDockWidgets(DockOf(HelpWindow())).contains(Bench()->Dock(QStringLiteral("probe"))));
    }

    // One key moves the keyboard from the calculator to the workbench and back.
    void switchKeyMovesBetweenTheWindows()
    {
        ShowDiagramWindow();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F6, Qt::ControlModifier);
        QVERIFY(WaitUntilActive(Bench()));
        QVERIFY(DiagramWindow()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }
};

PHASORIX_UI_TEST_MAIN(WorkbenchTest)

#include "WorkbenchTest.moc"
