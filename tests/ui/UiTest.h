// What the window tests share: the real application object, the real windows,
// and a stand-in user who answers message boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "Application.h"
#include "Extended.h"
#include "Unit1.h"
#include "Unit4.h"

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

// Creates the two windows as the program does and shows the main one.
inline void OpenWindows()
{
    Form1 = new TForm1;
    AboutBox = new TAboutBox;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// Qt Test takes a box or dialog for active as soon as the window it belongs
// to is; the keyboard reaches it only once it is the active window itself.
[[nodiscard]] inline bool WaitUntilActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

inline void CloseWindows()
{
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
}

// Puts back the locale the tests are pinned to, as a locale change would.
inline void RestorePinnedLocale()
{
    qputenv("LC_ALL", "C.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
}

// Replaces an edit's text by typing it, as a user would.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

}  // namespace phasorix::test

// Every window test runs in the program's own application object.
#define PHASORIX_UI_TEST_MAIN(TestClass)                          \
    int main(int argc, char** argv)                               \
    {                                                             \
        phasorix::EstablishFloatEnvironment();                    \
        phasorix::TApplication application(argc, argv);          \
        application.SetTitle(QStringLiteral("Phasorix"));         \
        TestClass test;                                           \
        return QTest::qExec(&test, argc, argv);                   \
    }
