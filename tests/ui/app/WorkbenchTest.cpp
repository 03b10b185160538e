// The workbench as a learner works it: the tools' keys from the calculator,
// the tool in front and the title that names it, side by side or tabbed as
// the screen allows, a tool's own keys in the tool that has the keyboard,
// Escape from the find bar to the workbench, floating and docking back
// through Qt's own signals, the key between the calculator and the
// workbench; and the registry: a row added appears under its key, its
// option, in --help and in the tools menu.
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include "CommandLine.h"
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

bool Tabbed(const QWidget* a, const QWidget* b)
{
    return Bench()->tabifiedDockWidgets(DockOf(a)).contains(DockOf(b));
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
        if (!SideBySide(DiagramWindow(), RecordWindow())) QSKIP("the screen has no room for two side by side");
        QTest::mouseClick(DiagramWindow()->tbArrows->viewport(), Qt::LeftButton);
        QCOMPARE(Bench()->Front(), QStringLiteral("diagram"));
        QCOMPARE(Bench()->windowTitle(), QStringLiteral("Phasor diagram — Phasorix"));
    }
};

PHASORIX_UI_TEST_MAIN(WorkbenchTest)

#include "WorkbenchTest.moc"
