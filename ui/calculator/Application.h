// The application object: title, locale separators, the look shared by all
// windows, Qt's own texts in the user's language, and the one failure
// handler every click reports to.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <exception>
#include <utility>

#include "Conversions.h"
#include "Engine.h"
#include "Operations.h"

namespace phasorix {

// What a click runs, named once, where its button is wired (the main
// window's table of operation buttons, the number panel's conversions), and
// handed along with the click: the record of the work, the diagram and the
// record read it here rather than work it out again from the controls'
// names. Empty for a handler that runs neither (Mode, About, the record
// window's buttons, a tool beside the main window).
struct Action {
    const Operation* operation = nullptr;    // an operation of the engine's table, on the three panels; or
    const Conversion* conversion = nullptr;  // a conversion of the number panel `panel`
    const NumberPanel* panel = nullptr;
};

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // The title shown as the caption of the program's message boxes. Kept
    // apart from Qt's display name, which the window system would append to
    // every window caption.
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // The separators the engine parses and formats with, read from the user's
    // locale at start and again whenever the locale changes.
    const Separators& LocaleSeparators() const { return separators_; }
    void SetLocaleSeparators(Separators separators) { separators_ = std::move(separators); }
    void ReadLocaleSeparators();

    // Hints show only once this is switched on (the main window does so as it is created).
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }

    // Shows a message box with the title as its caption: modal over every
    // window of the program, a dialog of the window that was active (or, when
    // none is, of the window of `from`, the control whose action shows it),
    // which is active again afterwards.
    QMessageBox::StandardButton ShowBox(const QString& text, QMessageBox::Icon icon, QObject* from = nullptr);

    // The failure handler: every failure of an action ends here. The sender
    // (the control whose click failed) plays no part in what is shown; the
    // box belongs to its window when no window is active.
    void HandleException(QObject* sender, const std::exception* failure);

signals:
    // The separators were read again: what shows numbers outside the fields
    // (the phasor diagram's labels and grid) writes them anew.
    void LocaleSeparatorsRead();

    // An event handler of ours begins and ends (Dispatch), and the failure
    // handler is about to show `text` in the error box for the failure that
    // ended it: what the record of the work learns an action by. Nothing
    // connected may change a field or show a box.
    void ActionStarted(QObject* sender, const phasorix::Action& action);
    void ActionFinished(QObject* sender);
    void FailureShown(QObject* sender, const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString title_;
    Separators separators_;
    bool showHint_ = false;
};

// The running application, as the windows see it.
TApplication* Application();

// Runs an event handler of ours, which runs `action` (or, without one,
// neither an operation nor a conversion). This is the one place a failure
// stops: a C++ exception must never unwind through Qt's event loop, so
// whatever a handler throws goes to the application's failure handler here,
// and the event counts as handled.
template <class Handler>
void Dispatch(QObject* sender, const Action& action, Handler&& handler) noexcept
{
    emit Application()->ActionStarted(sender, action);
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& failure) {
        Application()->HandleException(sender, &failure);
    } catch (...) {
        Application()->HandleException(sender, nullptr);
    }
    emit Application()->ActionFinished(sender);
}

template <class Handler>
void Dispatch(QObject* sender, Handler&& handler) noexcept
{
    Dispatch(sender, Action{}, std::forward<Handler>(handler));
}

}  // namespace phasorix
