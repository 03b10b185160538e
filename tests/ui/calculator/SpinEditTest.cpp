// The spin edit of the Format group: how its text reads as a number, when it
// is put back in range, and what keys, typing and its arrow buttons do.
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "SpinEdit.h"
#include "UiTest.h"

using namespace phasorix;
using namespace phasorix::test;

// Sends a shown spin edit the keys, input method commits and mouse events a user would cause, then
// compares its text, its value and the focus. Qt Test runs init before and cleanup after every
// test and every row of its data, so a row starts with a new window, the value 4, the range 0 to
// 12 and the focus on the edit. A method ending in _data fills the table that the test of the same
// name fetches by column name and type. Tests that put a text in with setText bypass the typing
// filter, so they can start from texts no key could enter.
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
        next_ = new QPushButton(QStringLiteral("next"), window_);
        next_->setGeometry(60, 10, 60, 28);
        window_->show();
        // The application has a focus widget only while one of its windows is active, so the tests
        // that compare focusWidget() depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window_));
        spin_->setFocus(Qt::TabFocusReason);
    }

    void cleanup()
    {
        // The edit and the button are children of the window and go with it; their pointers dangle
        // until the next init sets them.
        delete window_;
        // The separators belong to the application, not to the window: without this, a decimal
        // comma set by one typing row would still hold in the tests after it.
        Application()->SetLocaleSeparators(Separators{});
    }

    void readsItsTextAsAWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "7" << 7;
        QTest::newRow("leading spaces and plus") << "  +07" << 7;
        QTest::newRow("negative") << "-3" << -3;
        // Reading never limits: 99 comes back as 99 although the range ends at 12. Limiting
        // belongs to leaving the field and to stepping.
        QTest::newRow("out of range is not limited") << "99" << 99;
        // Written as a subtraction because 2147483648 does not fit an int: the plain literal would
        // have a wider type, and the table takes just the type its column was declared with.
        QTest::newRow("smallest 32-bit") << "-2147483648" << -2147483647 - 1;
        QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
        // One past the largest int counts as unreadable and gives 0; it does not wrap to
        // -2147483648.
        QTest::newRow("beyond 32 bits") << "2147483648" << 0;
        QTest::newRow("dollar hexadecimal") << "$C" << 12;
        QTest::newRow("x hexadecimal") << "xa" << 10;
        QTest::newRow("0X hexadecimal") << "0X10" << 16;
        // Eight hexadecimal digits fill all 32 bits and are read as two's complement: 4294967295 -
        // 4294967296 = -1.
        QTest::newRow("hexadecimal taken as signed") << "$FFFFFFFF" << -1;
        QTest::newRow("hexadecimal beyond 32 bits") << "$100000000" << 0;
        QTest::newRow("hexadecimal with a sign") << "-$5" << 0;
        QTest::newRow("prefix without digits") << "0x" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("lone minus") << "-" << 0;
        QTest::newRow("decimal separator") << "1.5" << 0;
        // Spaces are accepted before the number but not after it, and the next row shows that a
        // tab is not taken for a space.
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
        // Reads as -1, which lies below 0, so the field ends at the lower limit and not at 12.
        QTest::newRow("hexadecimal below") << "xFFFFFFFF" << "0";
        QTest::newRow("in range stays") << "12" << "12";
        // The text is compared, not the value: a number in range keeps its spelling, where writing
        // the value back would turn "+07" into "7".
        QTest::newRow("in range with a sign and zeros stays") << "+07" << "+07";
        QTest::newRow("in range hexadecimal stays") << "$A" << "$A";
        // Value() gives 0 for such a text, yet the field must not be rewritten to "0": the user's
        // text stays to be corrected.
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
        // Also shows that the arrow buttons are no stop in the tab order: one Tab goes from the
        // edit straight to the next control.
        QCOMPARE(QApplication::focusWidget(), next_);
        QCOMPARE(spin_->text(), after);
    }

    void windowLosingActivationKeepsTheText()
    {
        spin_->setText(QStringLiteral("99"));
        QWidget other;
        other.show();
        other.activateWindow();
        // The edit has lost the focus once the other window is active. Comparing sooner would pass
        // without having tested anything.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(spin_->text(), QStringLiteral("99"));
    }

    void keysStepWithoutWrapping_data()
    {
        QTest::addColumn<QString>("text");
        // The key travels as an int, so the rows cast it to match the column's type and the test
        // casts it back.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("up") << "4" << int(Qt::Key_Up) << "5";
        QTest::newRow("down") << "4" << int(Qt::Key_Down) << "3";
        QTest::newRow("up stops at 12") << "12" << int(Qt::Key_Up) << "12";
        QTest::newRow("down stops at 0") << "0" << int(Qt::Key_Down) << "0";
        QTest::newRow("up from above the range") << "99" << int(Qt::Key_Up) << "12";
        // The step comes before the limit: -5 + 1 = -4, raised to 0. Limiting first would give 0 +
        // 1 = 1.
        QTest::newRow("up from below the range") << "-5" << int(Qt::Key_Up) << "0";
        // Adding 1 to this value overflows an int, so the step has to be worked out without that;
        // the result is the upper limit.
        QTest::newRow("up from the largest number") << "2147483647" << int(Qt::Key_Up) << "12";
        // An unreadable text counts as 0, so one step up writes 0 + 1 = 1 over it.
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

    // Typed one key per character with the modifiers given, or committed by
    // an input method piece by piece ("|" between pieces), each shown as
    // text being composed first; "dead key" presses a dead accent key before
    // each commit, as a keyboard with dead keys delivers an accented letter.
    void typingTakesOnlyWhatANumberHolds_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        const int none = Qt::NoModifier;
        // Characters are judged one by one, not the number they form, so a sign between digits is
        // let through.
        QTest::newRow("digits and signs") << "." << "+1-2" << none << "keys" << "+1-2";
        QTest::newRow("letters and space refused") << "." << "1a b2" << none << "keys" << "12";
        QTest::newRow("the decimal separator") << "." << "1.5,0" << none << "keys" << "1.50";
        QTest::newRow("a comma as decimal separator") << "," << "1.5,0" << none << "keys" << "15,0";
        // A hexadecimal text is understood when it is set, as "$C" is above, but typing drops "$",
        // "x" and "F" and leaves the 1.
        QTest::newRow("hexadecimal cannot be typed") << "." << "$x1F" << none << "keys" << "1";
        QTest::newRow("Alt with letters refused") << "." << "1ab2" << int(Qt::AltModifier) << "keys" << "12";
        QTest::newRow("Alt with digits typed") << "." << "34" << int(Qt::AltModifier) << "keys" << "34";
        QTest::newRow("AltGr as Ctrl+Alt: letters refused")
            << "." << "5€@q6" << int(Qt::ControlModifier | Qt::AltModifier) << "keys" << "56";
        QTest::newRow("AltGr as a group switch: letters refused")
            << "." << "7łß8" << int(Qt::GroupSwitchModifier) << "keys" << "78";
        QTest::newRow("Meta with letters refused") << "." << "9zé" << int(Qt::MetaModifier) << "keys" << "9";
        QTest::newRow("Shift+Alt with signs typed") << "." << "+1" << int(Qt::ShiftModifier | Qt::AltModifier) << "keys"
                                                    << "+1";
        // Qt types these with Ctrl+Shift, where other keys are commands.
        QTest::newRow("Ctrl+Shift with joiners refused")
            << "." << "\u200D\u200C" << int(Qt::ControlModifier | Qt::ShiftModifier) << "keys" << "";
        QTest::newRow("a keypad digit typed") << "." << "3" << int(Qt::KeypadModifier) << "keys" << "3";
        QTest::newRow("Ctrl with the keypad: only digits")
            << "." << "4*5" << int(Qt::ControlModifier | Qt::KeypadModifier) << "keys" << "45";
        QTest::newRow("a private-use character refused") << "." << "6\uE000" << none << "keys" << "6";
        QTest::newRow("a character beyond the basic plane refused") << "." << "7\U0001F600" << none << "keys" << "7";
        QTest::newRow("digits committed by an input method") << "." << "12|3" << none << "input method" << "123";
        QTest::newRow("a word committed by an input method refused")
            << "." << "1|漢字|2" << none << "input method" << "12";
        // A commit is taken or refused as one piece: "5a" loses its 5 as well, which leaves 4 and
        // 6.
        QTest::newRow("a commit of digits and a letter refused whole")
            << "." << "4|5a|6" << none << "input method" << "46";
        QTest::newRow("the decimal separator committed") << "," << "1|,|5" << none << "input method" << "1,5";
        QTest::newRow("compose: an accented letter refused") << "." << "8|é|9" << none << "input method" << "89";
        QTest::newRow("dead keys: accented letters refused") << "." << "ê|ñ" << none << "dead key" << "";
        QTest::newRow("a dead accent and the digit after it, committed together")
            << "." << "^1" << none << "dead key" << "";
    }

    void typingTakesOnlyWhatANumberHolds()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, typed);
        QFETCH(int, modifiers);
        QFETCH(QString, how);
        QFETCH(QString, after);
        // Set before anything is typed, because it decides which of "." and "," passes: "1.5,0"
        // becomes "1.50" with a point and "15,0" with a comma.
        Application()->SetLocaleSeparators(Separators{decimal.toStdString(), ","});
        // Removes the 4 that init put in, which would otherwise stand among the typed characters.
        spin_->clear();
        if (how == u"keys") {
            for (qsizetype i = 0; i < typed.size(); ++i) {
                QString text(typed[i]);
                // A character beyond the basic plane is two QChars. Both go into one key event,
                // and advancing i keeps the second half from being sent again by itself.
                if (typed[i].isHighSurrogate()) text += typed[++i];
                const QChar c = text[0];
                // For ASCII letters and digits Qt's key code equals the upper-case character code,
                // so "a" gives Key_A (0x41). Others go as an unknown key, and the event's text
                // alone says what was typed.
                const Qt::Key key = c.unicode() < 0x80 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode())
                                                                                 : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Click, spin_, key, text, Qt::KeyboardModifiers(modifiers));
            }
        } else {
            for (const QString& piece : typed.split(u'|')) {
                if (how == u"dead key")  // the accent key itself types nothing
                    QTest::sendKeyEvent(QTest::Click, spin_, Qt::Key_Dead_Circumflex, QString(), Qt::NoModifier);
                // First the piece is shown as composed text, then the second event, whose own
                // composing text is empty, ends the composition and commits the piece.
                QInputMethodEvent composing(piece, {});
                QCoreApplication::sendEvent(spin_, &composing);
                QInputMethodEvent commit;
                commit.setCommitString(piece);
                QCoreApplication::sendEvent(spin_, &commit);
            }
        }
        QCOMPARE(spin_->text(), after);
        // Nothing is left half composed.
        QCOMPARE(spin_->inputMethodQuery(Qt::ImSurroundingText).toString(), after);
        // With nothing accepted there is no character for Backspace to remove.
        if (after.isEmpty()) return;
        // Backspace is a control character and goes through.
        QTest::keyClick(spin_, Qt::Key_Backspace);
        QCOMPARE(spin_->text(), after.chopped(1));
    }

    void pasteIsNotFiltered()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral(" x1 a"));
        spin_->clear();
        QTest::keyClick(spin_, Qt::Key_V, Qt::ControlModifier);
        // The same characters typed would leave just "1". The paste arrives whole, and Value()
        // then reads it as 0 because of the letters and the inner space.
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
        // The press alone changes nothing; the step comes with the release.
        QCOMPARE(spin_->text(), text);
        QTest::mouseRelease(arrows, Qt::LeftButton, {}, point);
        QCOMPARE(spin_->text(), after);
        QCOMPARE(QApplication::focusWidget(), spin_);
    }

    // One step at 400 ms, then one every 100 ms. A loaded machine may step
    // later than that, never sooner, so only the least times are checked
    // (Qt's coarse timers may fire up to 5 % early).
    void holdingAnArrowButtonRepeats()
    {
        // Starting at 0 leaves twelve steps before the limit. At 12 the text stops changing,
        // textChanged falls silent and no more times would be recorded.
        spin_->setText(QStringLiteral("0"));
        TSpinButton* arrows = spin_->Button();
        const QPoint point = arrows->UpRect().center();
        QElapsedTimer clock;
        QList<qint64> steps;
        const QMetaObject::Connection stepping =
            connect(spin_, &QLineEdit::textChanged, this, [&] { steps << clock.elapsed(); });
        // Started before the press, so the time measured for the first step cannot come out
        // shorter than the button's own wait.
        clock.start();
        QTest::mousePress(arrows, Qt::LeftButton, {}, point);
        QCOMPARE(steps.size(), 0);
        // The timeout only keeps a broken repeat from hanging the test.
        QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 3, 30000);
        // Read after the wait, since more than three steps may have happened by then; the checks
        // below count from this value.
        const int held = spin_->Value();
        disconnect(stepping);
        // The product comes first in integer arithmetic: 400 * 95 / 100 = 380 ms. The gaps below
        // get 10 % instead, as both of their ends can shift.
        QVERIFY2(steps[0] >= TSpinButton::kFirstRepeat * 95 / 100, qPrintable(QString::number(steps[0])));
        for (qsizetype i = 1; i < steps.size(); ++i)
            QVERIFY2(steps[i] - steps[i - 1] >= TSpinButton::kRepeat * 90 / 100,
                     qPrintable(QStringLiteral("step %1 after %2 ms").arg(i).arg(steps[i] - steps[i - 1])));
        // One more step on release over the button, then no more.
        QTest::mouseRelease(arrows, Qt::LeftButton, {}, point);
        // Held at 3, the release makes 4; held at 12, it stays 12.
        QCOMPARE(spin_->Value(), std::min(held + 1, 12));
        // Three repeat periods are long enough for a timer still running after the release to show
        // itself as a further step.
        QTest::qWait(3 * TSpinButton::kRepeat);
        QCOMPARE(spin_->Value(), std::min(held + 1, 12));
    }

    void releasingOffTheArrowAddsNoStep()
    {
        spin_->setText(QStringLiteral("4"));
        TSpinButton* arrows = spin_->Button();
        QTest::mousePress(arrows, Qt::LeftButton, {}, arrows->UpRect().center());
        // The button stays down while the pointer goes from the up arrow to the down arrow. The
        // release then counts for neither: the text becomes neither 5 nor 3.
        QTest::mouseMove(arrows, arrows->DownRect().center());
        QTest::mouseRelease(arrows, Qt::LeftButton, {}, arrows->DownRect().center());
        QCOMPARE(spin_->text(), QStringLiteral("4"));
    }

private:
    QWidget* window_ = nullptr;
    TSpinEdit* spin_ = nullptr;
    QPushButton* next_ = nullptr;
};

// The class with Q_OBJECT stands in a .cpp file, so moc's output is included after it; without
// that its meta-object would be undefined at link time.
PHASORIX_UI_TEST_MAIN(SpinEditTest)
#include "SpinEditTest.moc"
