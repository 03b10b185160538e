// The spin edit of the Format group: how its text reads as a number, when it
// is put back in range, and what keys, typing and its arrow buttons do.
#include <QClipboard>
#include <QPushButton>
#include <QVBoxLayout>

#include "SpinEdit.h"
#include "UiTest.h"

using namespace phasorix;
using namespace phasorix::test;

// Drives a real spin edit limited to 0 to 12 with Qt Test's simulated keys, mouse and focus
// changes, then checks its text and the number read from it. Qt Test runs init() and cleanup()
// around each row of a data table, so a row starts with a new window, the value 4 and the focus in
// the edit. Functions ending in _data fill the tables that their namesakes fetch from. Text that
// cannot be read counts as 0, yet leaving the edit does not rewrite it. The application's
// separators outlive the window, so they have to be put back separately.
class SpinEditTest : public QObject {
    Q_OBJECT

private slots:
    // A window with the spin edit, as the Format group has it, and a button
    // the focus can move on to.
    void init()
    {
        window_ = new QWidget;
        spin_ = new TSpinEdit(window_, 0, 12);
        spin_->setGeometry(10, 10, 41, 28);
        spin_->SetValue(4);
        // Made after the spin edit because Qt's default tab order follows creation: Tab from the
        // edit must land here.
        next_ = new QPushButton(QStringLiteral("next"), window_);
        next_->setGeometry(60, 10, 60, 28);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        spin_->setFocus(Qt::TabFocusReason);
    }

    void cleanup()
    {
        // Deletes the spin edit and the button too, as children of the window.
        delete window_;
        Application()->SetLocaleSeparators(Separators{});
    }

    void readsItsTextAsAWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "7" << 7;
        QTest::newRow("leading spaces and plus") << "  +07" << 7;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("out of range is not limited") << "99" << 99;
        // Written as a subtraction because 2147483648 does not fit an int: the plain literal would
        // have a wider type than the column's int.
        QTest::newRow("smallest 32-bit") << "-2147483648" << -2147483647 - 1;
        QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
        // One past the largest int reads as 0; it neither wraps to a negative number nor stops at
        // the largest.
        QTest::newRow("beyond 32 bits") << "2147483648" << 0;
        QTest::newRow("dollar hexadecimal") << "$C" << 12;
        QTest::newRow("x hexadecimal") << "xa" << 10;
        QTest::newRow("0X hexadecimal") << "0X10" << 16;
        // All 32 bits set is -1 in two's complement; the next row needs a 33rd bit and so is
        // unreadable.
        QTest::newRow("hexadecimal taken as signed") << "$FFFFFFFF" << -1;
        QTest::newRow("hexadecimal beyond 32 bits") << "$100000000" << 0;
        QTest::newRow("hexadecimal with a sign") << "-$5" << 0;
        QTest::newRow("prefix without digits") << "0x" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("lone minus") << "-" << 0;
        QTest::newRow("decimal separator") << "1.5" << 0;
        QTest::newRow("trailing space") << "7 " << 0;
        QTest::newRow("tab before") << "\t7" << 0;
        QTest::newRow("letters") << "abc" << 0;
    }

    void readsItsTextAsAWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        spin_->setText(text);
        QCOMPARE(spin_->Value(), value);
    }

    void leavingForAnotherControlPutsTheValueInRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("above") << "99" << "12";
        QTest::newRow("below") << "-5" << "0";
        QTest::newRow("hexadecimal above") << "$FF" << "12";
        // Reads as -1, so it is raised to the lower limit 0 rather than cut to 12.
        QTest::newRow("hexadecimal below") << "xFFFFFFFF" << "0";
        QTest::newRow("in range stays") << "12" << "12";
        // Reads as 7, which is in range, so the text is kept as written and not tidied to "7".
        QTest::newRow("in range with a sign and zeros stays") << "+07" << "+07";
        QTest::newRow("in range hexadecimal stays") << "$A" << "$A";
        QTest::newRow("unreadable stays") << "abc" << "abc";
        QTest::newRow("beyond 32 bits is unreadable and stays") << "2147483648" << "2147483648";
        QTest::newRow("empty stays") << "" << "";
    }

    void leavingForAnotherControlPutsTheValueInRange()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        spin_->setText(text);
        QTest::keyClick(spin_, Qt::Key_Tab);
        // Proves that the focus really left; without this, the rows whose text stays would pass
        // even if Tab did nothing.
        QCOMPARE(QApplication::focusWidget(), next_);
        QCOMPARE(spin_->text(), after);
    }

    void windowLosingActivationKeepsTheText()
    {
        // 99 is out of range on purpose: if losing activation counted as leaving the edit, the
        // text would become "12".
        spin_->setText(QStringLiteral("99"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(spin_->text(), QStringLiteral("99"));
    }

    void keysStepWithoutWrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("up") << "4" << int(Qt::Key_Up) << "5";
        QTest::newRow("down") << "4" << int(Qt::Key_Down) << "3";
        QTest::newRow("up stops at 12") << "12" << int(Qt::Key_Up) << "12";
        QTest::newRow("down stops at 0") << "0" << int(Qt::Key_Down) << "0";
        // The step comes first and the limit after: 99 + 1 = 100 is cut to 12, and in the next row
        // -5 + 1 = -4 is raised to 0.
        QTest::newRow("up from above the range") << "99" << int(Qt::Key_Up) << "12";
        QTest::newRow("up from below the range") << "-5" << int(Qt::Key_Up) << "0";
        // Adding 1 here exceeds an int; a sum wrapped to a negative number would end at 0 instead
        // of 12.
        QTest::newRow("up from the largest number") << "2147483647" << int(Qt::Key_Up) << "12";
        // "abc" counts as 0, so one step up gives 1.
        QTest::newRow("up from unreadable") << "abc" << int(Qt::Key_Up) << "1";
        QTest::newRow("down writes plain decimal") << "$A" << int(Qt::Key_Down) << "9";
        QTest::newRow("Enter is refused") << "4" << int(Qt::Key_Return) << "4";
    }

    void keysStepWithoutWrapping()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QString, after);
        spin_->setText(text);
        QTest::keyClick(spin_, Qt::Key(key));
        QCOMPARE(spin_->text(), after);
    }

    void typingTakesOnlyWhatANumberHolds_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // Characters are judged one at a time, so a text that is no number as a whole can still be
        // typed.
        QTest::newRow("digits and signs") << "." << "+1-2" << "+1-2";
        QTest::newRow("letters and space refused") << "." << "1a b2" << "12";
        QTest::newRow("the decimal separator") << "." << "1.5,0" << "1.50";
        // The same keys as the row above with the other separator: now the point is dropped and
        // the comma kept.
        QTest::newRow("a comma as decimal separator") << "," << "1.5,0" << "15,0";
        // Of these four keys only the digit 1 passes, although setText() and paste can bring in
        // hexadecimal text.
        QTest::newRow("hexadecimal cannot be typed") << "." << "$x1F" << "1";
    }

    void typingTakesOnlyWhatANumberHolds()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Application()->SetLocaleSeparators(Separators{decimal.toStdString(), ","});
        // Removes the "4" from init(), which would otherwise stand before the typed text.
        spin_->clear();
        QTest::keyClicks(spin_, typed);
        QCOMPARE(spin_->text(), after);
        // Backspace is a control character and goes through.
        QTest::keyClick(spin_, Qt::Key_Backspace);
        QCOMPARE(spin_->text(), after.chopped(1));
    }

    void pasteIsNotFiltered()
    {
        // Holds spaces and letters that typing would refuse; the pasted text stays whole and,
        // being unreadable, gives 0.
        QGuiApplication::clipboard()->setText(QStringLiteral(" x1 a"));
        spin_->clear();
        QTest::keyClick(spin_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(spin_->text(), QStringLiteral(" x1 a"));
        QCOMPARE(spin_->Value(), 0);
    }

    void arrowButtonClickStepsOnceOnRelease_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("up") << true << "4" << "5";
        QTest::newRow("down") << false << "4" << "3";
        QTest::newRow("up stops at 12") << true << "12" << "12";
        QTest::newRow("down stops at 0") << false << "0" << "0";
    }

    void arrowButtonClickStepsOnceOnRelease()
    {
        QFETCH(bool, up);
        QFETCH(QString, text);
        QFETCH(QString, after);
        spin_->setText(text);
        TSpinButton* arrows = spin_->Button();
        const QPoint point = (up ? arrows->UpRect() : arrows->DownRect()).center();
        QTest::mousePress(arrows, Qt::LeftButton, {}, point);
        // The press alone must leave the text unchanged; the step belongs to the release.
        QCOMPARE(spin_->text(), text);
        QTest::mouseRelease(arrows, Qt::LeftButton, {}, point);
        QCOMPARE(spin_->text(), after);
        // Clicking the arrows must not take the keyboard focus from the edit.
        QCOMPARE(QApplication::focusWidget(), spin_);
    }

    void holdingAnArrowButtonRepeats()
    {
        // Starting at 0 leaves room below 12 for the repeats and for the extra step on release,
        // which the limit would otherwise hide.
        spin_->setText(QStringLiteral("0"));
        TSpinButton* arrows = spin_->Button();
        const QPoint point = arrows->UpRect().center();
        QTest::mousePress(arrows, Qt::LeftButton, {}, point);
        QTest::qWait(TSpinButton::kFirstRepeat - 150);
        QCOMPARE(spin_->text(), QStringLiteral("0"));
        // One step at 400 ms, then one every 100 ms.
        QTRY_VERIFY_WITH_TIMEOUT(spin_->Value() >= 1, 1000);
        // Tests for at least 3, not exactly 3, since a late poll may find further steps already
        // taken.
        QTRY_VERIFY_WITH_TIMEOUT(spin_->Value() >= 3, 1000);
        // Read right before the release, so that the release's own step can be told from the
        // repeats.
        const int held = spin_->Value();
        // One more step on release over the button, then no more.
        QTest::mouseRelease(arrows, Qt::LeftButton, {}, point);
        QCOMPARE(spin_->Value(), held + 1);
        // Three repeat intervals are long enough for a timer still running to show itself as a
        // further step.
        QTest::qWait(3 * TSpinButton::kRepeat);
        QCOMPARE(spin_->Value(), held + 1);
    }

    void releasingOffTheArrowAddsNoStep()
    {
        spin_->setText(QStringLiteral("4"));
        TSpinButton* arrows = spin_->Button();
        QTest::mousePress(arrows, Qt::LeftButton, {}, arrows->UpRect().center());
        // Moves from the up arrow to the down arrow before the first repeat is due; the result
        // must be neither 5 nor 3.
        QTest::mouseMove(arrows, arrows->DownRect().center());
        QTest::mouseRelease(arrows, Qt::LeftButton, {}, arrows->DownRect().center());
        QCOMPARE(spin_->text(), QStringLiteral("4"));
    }

private:
    // Owns the other two; all three pointers are valid only from init() to cleanup().
    QWidget* window_ = nullptr;
    TSpinEdit* spin_ = nullptr;
    QPushButton* next_ = nullptr;
};

// Defines main(), which starts the application before the test object exists; its exit code is
// nonzero if a test fails or the floating-point state has changed.
PHASORIX_UI_TEST_MAIN(SpinEditTest)
#include "SpinEditTest.moc"
