// What the window tests share: the real application object, the real windows,
// and a stand-in user who answers message boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include "Application.h"
#include "Controls.h"
#include "FloatState.h"
#include "Guide.h"
#include "Startup.h"
#include "SpinEdit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace phasorix::test {

// A message box as the user saw it.
struct ShownBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool applicationModal = false;
    QWindow* transientParent = nullptr;  // the window the box belongs to
};

// Answers each message box that opens: notes what it shows, then clicks its
// OK button with the mouse.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::Poll);
        timer_.start(10);
    }

    QList<ShownBox> boxes;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        ShownBox shown{box->text(), box->windowTitle(), box->icon(), {},
                       box->windowModality() == Qt::ApplicationModal, box->windowHandle()->transientParent()};
        for (QAbstractButton* button : box->buttons()) shown.buttons << button->text();
        boxes << shown;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    QTimer timer_;
};

// Stands in for the user's viewer: notes the files it is asked to open
// (QDesktopServices::setUrlHandler(scheme, &viewer, "open")).
class Viewer : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Creates the two windows as the program does, and waits until the main one
// is on the screen and active, as the user would before typing or clicking.
inline void OpenWindows()
{
    CreateWindows();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// A control of the main window by its path, "Frame21.edAbs" or "spPre", as
// the guide's examples name them; a path that names none ends the run.
inline QWidget* Control(const QString& path)
{
    QWidget* widget = Form1;
    for (const QString& name : path.split(u'.')) {
        widget = widget ? widget->findChild<QWidget*>(name) : nullptr;
        if (!widget) qFatal("no control %s", qPrintable(path));
    }
    return widget;
}

// The path of a control inside its window, as Control() takes it.
inline QString PathOf(const QWidget* control)
{
    if (!control) return QStringLiteral("(none)");
    QString path = control->objectName();
    for (QWidget* parent = control->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget())
        if (parent->objectName().startsWith(QStringLiteral("Frame"))) path = parent->objectName() + u'.' + path;
    return path;
}

// Qt Test takes a box or dialog for active as soon as the window it belongs
// to is; the keyboard reaches it only once it is the active window itself.
[[nodiscard]] inline bool WaitUntilActive(QWidget* window)
{
    // A tool docked in the workbench is active with the workbench.
    return QTest::qWaitFor([window] { return window && QApplication::activeWindow() == window->window(); });
}

#ifdef Q_OS_WIN
// Tells every top-level window that the user's settings changed, as Control
// Panel does; `area` names what changed ("intl" for the regional settings).
inline void BroadcastSettingsChange(const wchar_t* area = L"intl")
{
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, LPARAM(area), SMTO_ABORTIFHUNG, 5000, nullptr);
}
#endif

// Switches the user's locale for numbers while the program runs, named as on
// Linux ("de_DE.UTF-8", "C"). On Linux the locale variables change and the
// application is told, as a desktop session tells it. On Windows the user
// picks that locale's number format in the regional settings: Windows writes
// its separators into the user's settings (the registry under
// HKCU\Control Panel\International) and broadcasts the settings-change
// message, which reaches the program through its message loop.
inline void SwitchUserLocale(const QByteArray& locale)
{
#ifdef Q_OS_WIN
    QString name = QString::fromLatin1(locale.left(locale.indexOf('.')));
    name = name == QLatin1String("C") ? QString() : name.replace(QLatin1Char('_'), QLatin1Char('-'));
    for (LCTYPE type : {LCTYPE(LOCALE_SDECIMAL), LCTYPE(LOCALE_STHOUSAND)}) {
        wchar_t value[16] = {};
        QVERIFY(GetLocaleInfoEx(reinterpret_cast<LPCWSTR>(name.utf16()), type, value, int(std::size(value))) > 0);
        QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value));
    }
    BroadcastSettingsChange();
    QCoreApplication::sendPostedEvents(qApp, QEvent::LocaleChange);
#else
    qputenv("LC_ALL", locale);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
#endif
}

// Puts back the locale the tests are pinned to.
inline void RestorePinnedLocale()
{
    SwitchUserLocale("C.UTF-8");
}

// The fixture of a window test: every test function starts with the two
// windows on the screen and active, and ends with them gone and the locale
// the tests are pinned to put back, whatever the function switched to. A test
// class derives from it; one that needs more set-up declares its own init()
// or cleanup() and calls these first.
class WindowTest : public QObject {
    Q_OBJECT

protected slots:
    void init() { OpenWindows(); }
    void cleanup()
    {
        DestroyWindows();
        RestorePinnedLocale();
    }
};

// Replaces an edit's text by typing it, as a user would.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A file the test reads whole (one of the program's resources, a file it
// saved); the test stops where it cannot be read.
inline QString ReadFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// Types a text key by key; a character no ASCII key gives ("−", "∠", "Е")
// as a key event carrying it, as a keyboard layout or an input method sends it.
inline void KeyClicks(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces an edit's text by typing it so.
inline void TypeKeys(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    KeyClicks(edit, text);
}

// A panel of the main window by its number: 1, 2, or 3 for the answer.
inline TFrame2* Panel(int number)
{
    return std::array<TFrame2*, 3>{Form1->Frame21, Form1->Frame22, Form1->Frame23}[std::size_t(number - 1)];
}

// A step of the user's, written as the tests' tables write it:
//   "1.edReal=30"   types 30 into number 1's real part
//   "paste 2.edAbs=7" pastes 7 there with Ctrl+V
//   "press Frame31.Button3" or "press 1.Button1" clicks a button
//   "deg=0"         unchecks Градусы; "pre=12", "dig=8" set Точность and Знаков
//   "locale=de_DE.UTF-8" switches the user's locale
inline void Do(const QString& step)
{
    if (step.startsWith(QLatin1String("press "))) {
        const QStringList path = step.mid(6).split(u'.');
        QWidget* owner = path[0].size() == 1 ? static_cast<QWidget*>(Panel(path[0].toInt()))
                                             : Form1->findChild<QWidget*>(path[0]);
        auto* button = owner ? owner->findChild<TButton*>(path[1]) : nullptr;
        QVERIFY2(button, qPrintable(step));
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    const qsizetype equals = step.indexOf(u'=');
    const QString target = step.left(equals), text = step.mid(equals + 1);
    if (target == u"deg") return Form1->chDeg->setChecked(text == u"1");
    if (target == u"pre") return Form1->spPre->SetValue(text.toInt());
    if (target == u"dig") return Form1->spDig->SetValue(text.toInt());
    if (target == u"locale") return SwitchUserLocale(text.toLatin1());
    const bool paste = target.startsWith(QLatin1String("paste "));
    const QStringList path = (paste ? target.mid(6) : target).split(u'.');
    auto* edit = Panel(path[0].toInt())->findChild<QLineEdit*>(path[1]);
    QVERIFY2(edit, qPrintable(step));
    if (!paste) return Type(edit, text);
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The steps one after the other, up to the first that fails.
inline void DoAll(const QStringList& steps)
{
    for (const QString& step : steps) {
        Do(step);
        if (QTest::currentTestFailed()) return;
    }
}

}  // namespace phasorix::test

namespace phasorix::test {

// Runs a Qt Test object under the guard of the floating-point state
// (engine/FloatState.h): the program's when the tests start, and still the
// same when they end; if not, the run fails. The application is started.
inline int RunGuarded(QObject& test, int argc, char** argv)
{
    const float_state::State established = float_state::Read();
    if (!float_state::Check("before the tests", established)) return 1;
    const int failures = QTest::qExec(&test, argc, argv);
    const bool kept = float_state::Check("after the tests", established);
    return kept ? failures : failures + 1;
}

}  // namespace phasorix::test

// Every window test runs in the program's own application object, started
// as the program starts it, under the guard of the floating-point state.
#define PHASORIX_UI_TEST_MAIN(TestClass)                                 \
    int main(int argc, char** argv)                                      \
    {                                                                    \
        const auto application = phasorix::StartApplication(argc, argv); \
        TestClass test;                                                  \
        return phasorix::test::RunGuarded(test, argc, argv);             \
    }
