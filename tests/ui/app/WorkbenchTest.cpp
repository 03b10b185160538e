// The workbench as a learner works it: the tools' keys from the calculator,
// the tool in front and the title that names it, side by side or tabbed as
// the screen allows, a tool's own keys in the tool that has the keyboard,
// Escape from the find bar to the workbench, floating and docking back
// through Qt's own signals, the key between the calculator and the
// workbench; and the registry: a row added appears under its key, its
// option, in --help and in the tools menu.
#include <QAbstractButton>
#include <QClipboard>
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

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
    // right-hand buttons) end at 601, and each tool asks for its size and
    // works in its least (the guide's in the wider of its languages) on the
    // platforms the Linux builds test on; Wine's fonts give other leasts.
    void realWindowsAsTheDeskTestTakesThem()
    {
        QCOMPARE(Form1->size(), kMainSize);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCOMPARE(Form1->height(), kMainCompactHeight);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCOMPARE(Form1->height(), kMainSize.height());
        QCOMPARE(ControlsRight(*Form1), kMainControlsRight);
        for (const ToolSizes& tool : kToolSizes) {
            const ToolRow* row = FindTool(QLatin1String(tool.id));
            QVERIFY(row);
            std::unique_ptr<QWidget> made(row->make(ToolContext{*WorkLog(), Quantities(), QStringLiteral("en"), [](const QString&) {}, [] {}}));
            QCOMPARE(made->size(), tool.size);
#ifndef Q_OS_WIN
            QCOMPARE(made->minimumSizeHint().expandedTo(made->minimumSize()), tool.least);
#endif
        }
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
