// The About dialog: how it opens, where, and what closes it.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

#include "Controls.h"
#include "UiTest.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// Opens the dialog with the main window's "О программе" button and, once it
// shows, lets `act` work on it. Returns the dialog's result.
template <class Act>
int OpenAbout(Act act)
{
    QSignalSpy finished(AboutBox, &QDialog::finished);
    QTimer::singleShot(0, [act] {
        QVERIFY(WaitUntilActive(AboutBox));
        QCOMPARE(QApplication::activeModalWidget(), AboutBox);
        act();
    });
    // Should the dialog not close, it is closed here so the test fails rather than hangs.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, AboutBox, [] { AboutBox->done(-1); });
    stuck.start(30000);
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    if (finished.size() != 1) return -1;
    return finished.at(0).at(0).toInt();
}

}  // namespace

class AboutBoxTest : public WindowTest {
    Q_OBJECT

private slots:
    void showsTheProgramsNameAndVersion()
    {
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About"));
        QCOMPARE(AboutBox->size(), QSize(230, 213));
        QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
        QVERIFY(!AboutBox->isVisible());
        QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Phasorix II"));
        QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version 1.0 beta"));
        QVERIFY(AboutBox->OKButton->isDefault());
        QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());
    }

    void closesOnOkAndEnterButNotEscape_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("result");
        QTest::newRow("OK clicked") << "click OK" << int(QDialog::Accepted);
        QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted);
        QTest::newRow("Escape does nothing, then Enter") << "Escape Enter" << int(QDialog::Accepted);
        QTest::newRow("the close box") << "close box" << int(QDialog::Rejected);
    }

    void closesOnOkAndEnterButNotEscape()
    {
        QFETCH(QString, keys);
        QFETCH(int, result);
        const int got = OpenAbout([keys] {
            if (keys == u"click OK") {
                QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
            } else if (keys == u"close box") {
                AboutBox->windowHandle()->close();
            } else {
                for (const QString& key : keys.split(u' ')) {
                    QTest::keyClick(QApplication::focusWidget(), key == u"Enter" ? Qt::Key_Return : Qt::Key_Escape);
                    if (key == u"Escape") QVERIFY(AboutBox->isVisible());
                }
            }
        });
        QCOMPARE(got, result);
        QVERIFY(!AboutBox->isVisible());
        // The main window is usable again.
        QTRY_VERIFY(Form1->isActiveWindow());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A dialog of the main window, which the user cannot reach while it is
    // open: the window system keeps it above the main window and does not
    // list it on its own. So at every showing.
    void opensAsADialogOfTheMainWindow()
    {
        for (int showing = 0; showing < 2; ++showing) {
            QWindow* parent = nullptr;
            Qt::WindowModality modality = Qt::NonModal;
            BoxAnswerer user;
            OpenAbout([&] {
                parent = AboutBox->windowHandle()->transientParent();
                modality = AboutBox->windowModality();
                // A click on the joke button, as the window system brings it, does not get through.
                QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                                  Form1->Button4->mapTo(Form1, Form1->Button4->rect().center()));
                QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
            });
            QCOMPARE(parent, Form1->windowHandle());
            QCOMPARE(modality, Qt::ApplicationModal);
            QCOMPARE(user.boxes.size(), 0);
            // Once it is closed, the same click does.
            QTRY_VERIFY(Form1->isActiveWindow());
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                              Form1->Button4->mapTo(Form1, Form1->Button4->rect().center()));
            QCOMPARE(user.boxes.size(), 1);
        }
    }

    void opensCentredThenWhereTheUserLeftIt()
    {
        QPoint first;
        OpenAbout([&first] {
            first = AboutBox->frameGeometry().center();
            AboutBox->move(40, 50);
            QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        });
        QCOMPARE(first, QGuiApplication::primaryScreen()->geometry().center());
        QPoint second;
        OpenAbout([&second] {
            second = AboutBox->pos();
            QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        });
        QCOMPARE(second, QPoint(40, 50));
    }
};

PHASORIX_UI_TEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
