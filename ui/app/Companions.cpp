#include "Companions.h"

#include <QLocale>
#include <QPointer>
#include <QShortcut>

#include "Controls.h"
#include "Desk.h"
#include "DiagramWindow.h"
#include "Guide.h"
#include "HelpWindow.h"
#include "Quantities.h"
#include "QuantitiesWindow.h"
#include "RecordWindow.h"
#include "Unit1.h"
#include "WorkLog.h"

namespace phasorix {

THelpWindow* HelpWindow = nullptr;
TDiagramWindow* DiagramWindow = nullptr;
TRecordWindow* RecordWindow = nullptr;
TQuantitiesWindow* QuantitiesWindow = nullptr;

namespace {

QPointer<TWorkLog> Log;
QPointer<TQuantities> Named;
QPointer<TDesk> Desk;

// Brings a window to the front and gives it the keyboard, from minimised too.
void Raise(QWidget* window)
{
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

// An example's set-up links write the main window: it comes forward in full
// mode, so every panel the example uses is in sight.
void BringMainWindowForward()
{
    if (!Form1) return;
    // Mode's Tag is 0 while the window is compact.
    if (Form1->Button1->Tag == 0) Form1->Button1Click(Form1->Button1);
    Form1->raise();
    Form1->activateWindow();
}

}  // namespace

void StartCompanions(TForm1& form)
{
    // Both go with the main window.
    Log = new TWorkLog(form);
    // The learner's quantities live as long as the record of the work they
    // are made from: an empty list, nothing more at start.
    Named = new TQuantities(*Log, Log);
    Desk = new TDesk(form, &form);
    // Application shortcuts: F1, F2 and F3 work wherever the focus is, in an
    // edit, a spin edit or a companion, none of which use the keys.
    const auto key = [&form](Qt::Key which, void (*show)()) {
        auto* shortcut = new QShortcut(QKeySequence(which), &form);
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &form, show);
    };
    key(Qt::Key_F1, ShowHelpWindow);
    key(Qt::Key_F2, ShowDiagramWindow);
    key(Qt::Key_F3, ShowRecordWindow);
    key(Qt::Key_F4, ShowQuantitiesWindow);
}

TWorkLog* WorkLog()
{
    return Log;
}

TQuantities* Quantities()
{
    return Named;
}

void ShowHelpWindow()
{
    if (!Log) return;
    if (!HelpWindow) {
        HelpWindow = new THelpWindow(*Log);
        QObject::connect(HelpWindow, &THelpWindow::ExampleSetUp, HelpWindow, BringMainWindowForward);
        QObject::connect(HelpWindow, &THelpWindow::DiagramAsked, HelpWindow, ShowDiagramWindow);
        Desk->Add(HelpWindow);
        HelpWindow->ShowGuide(GuideLanguage(QLocale::system()));
    }
    Raise(HelpWindow);
}

void ShowDiagramWindow()
{
    if (!Log) return;
    if (!DiagramWindow) {
        DiagramWindow = new TDiagramWindow(*Log);
        Desk->Add(DiagramWindow);
    }
    Raise(DiagramWindow);
}

void ShowRecordWindow()
{
    if (!Log) return;
    if (!RecordWindow) {
        RecordWindow = new TRecordWindow(*Log, GuideLanguage(QLocale::system()));
        RecordWindow->SetQuantities(Named);
        Desk->Add(RecordWindow);
    }
    Raise(RecordWindow);
}

void ShowQuantitiesWindow()
{
    if (!Named) return;
    if (!QuantitiesWindow) {
        QuantitiesWindow = MakeQuantitiesTool(*Named, GuideLanguage(QLocale::system()));
        Desk->Add(QuantitiesWindow);
    }
    Raise(QuantitiesWindow);
}

void DestroyCompanions()
{
    delete QuantitiesWindow;
    QuantitiesWindow = nullptr;
    // The diagram and the record window watch the record of the work, which
    // watches the main window's controls.
    delete RecordWindow;
    RecordWindow = nullptr;
    delete DiagramWindow;
    DiagramWindow = nullptr;
    delete HelpWindow;
    HelpWindow = nullptr;
    delete Log;
    delete Desk;
}

}  // namespace phasorix
