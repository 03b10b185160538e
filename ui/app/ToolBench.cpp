#include "ToolBench.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include "Controls.h"
#include "Desk.h"
#include "Guide.h"
#include "Quantities.h"
#include "Tools.h"
#include "Unit1.h"
#include "Workbench.h"
#include "WorkLog.h"

namespace phasorix {

namespace {

QPointer<TWorkLog> Log;
QPointer<TQuantities> Named;
QPointer<TDesk> TheDesk;
QPointer<TWorkbench> Bench;

// An example's set-up links write the main window: it comes forward in full
// mode, so every panel the example uses is in sight.
void BringMainWindowForward()
{
    if (!Form1) return;
    // Mode's Tag is 0 while the window is compact.
    if (Form1->Button1->Tag == 0) Form1->Button1Click(Form1->Button1);
    if (Form1->isMinimized()) Form1->showNormal();
    Form1->raise();
    Form1->activateWindow();
}

// The keyboard from the calculator to the workbench and back.
void SwitchWindows()
{
    if (!Bench || !Bench->isVisible()) return;
    QWidget* active = QApplication::activeWindow();
    const bool inBench = active && (active == Bench || Bench->isAncestorOf(active));
    if (!inBench) {
        if (const ToolRow* front = FindTool(Bench->Front())) Bench->Open(*front);
        return;
    }
    if (!Form1) return;
    if (Form1->isMinimized()) Form1->showNormal();
    Form1->raise();
    Form1->activateWindow();
}

// The workbench goes with the calculator: closing the main window closes it.
class TCloser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched == Form1)
            QTimer::singleShot(0, this, [] {
                if (Bench && Form1 && Form1->isHidden()) Bench->close();
            });
        return false;
    }
};

}  // namespace

void StartTools(TForm1& form)
{
    // All three go with the main window.
    Log = new TWorkLog(form);
    // The learner's quantities live as long as the record of the work they
    // are made from: an empty list, nothing more at start.
    Named = new TQuantities(*Log, Log);
    TheDesk = new TDesk(form, &form);
    form.installEventFilter(new TCloser(&form));
    // Application shortcuts: each tool's key works wherever the focus is, in
    // an edit, a spin edit or a tool, none of which use the keys.
    const auto key = [&form](const QKeySequence& which, auto what) {
        auto* shortcut = new QShortcut(which, &form);
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &form, what);
    };
    for (const ToolRow& row : ToolRows()) {
        if (row.key.isEmpty()) continue;
        const QString id = row.id;
        key(row.key, [id] { OpenTool(id); });
    }
    key(SwitchKey(), SwitchWindows);
}

TWorkLog* WorkLog()
{
    return Log;
}

TQuantities* Quantities()
{
    return Named;
}

TDesk* Desk()
{
    return TheDesk;
}

void OpenTool(const QString& id)
{
    const ToolRow* row = FindTool(id);
    if (!Log || !Named || !TheDesk || !row) return;
    if (!Bench) {
        const ToolContext context{*Log, Named, GuideLanguage(QLocale::system()), OpenTool, BringMainWindowForward,
                                  [](const QString& tool) {
                                      OpenTool(tool);
                                      return ToolWidget(tool);
                                  }};
        Bench = new TWorkbench(context, *TheDesk);
        TheDesk->Add(Bench);
    }
    Bench->Open(*row);
}

TWorkbench* Workbench()
{
    return Bench;
}

QWidget* ToolWidget(const QString& id)
{
    return Bench ? Bench->Tool(id) : nullptr;
}

void DestroyTools()
{
    // The tools watch the record of the work, which watches the main
    // window's controls.
    delete Bench;
    delete Log;
    delete TheDesk;
}

}  // namespace phasorix
