// The error box under hostile field texts: a megabyte without a space, line
// breaks by the thousand, control characters, markup. The conversion error
// quotes the whole text; the box that shows it must still fit on the screen
// with its OK button in reach, open at once and leave the window working.
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cfenv>
#include <cstdint>

#include "Controls.h"
#include "Failures.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// The box must open within a second. Sanitizers slow every instruction
// several times over, so their build only checks that it opens at all soon.
#ifdef PHASORIX_SANITIZED
constexpr qint64 kOpensWithinMs = 10000;
#else
constexpr qint64 kOpensWithinMs = 1000;
#endif


QString Repeated(const QString& piece, qsizetype length)
{
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length) text += piece;
    text.truncate(length);
    return text;
}

// The box as it stood when it opened, before it was answered.
struct OpenedBox {
    qint64 openedAfterMs = -1;
    QString text;
    QString shownText;  // what the label or the scrolling area holds
    Qt::TextFormat format = Qt::AutoText;
    QRect frame;
    QRect okButton;
    bool okVisible = false;
    bool okHasFocus = false;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenWindows(); }
    void cleanup() { CloseWindows(); }

    void hostileTextStillFitsTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a megabyte without a space") << Repeated(QStringLiteral("12345678x"), 1 << 20) << true;
        QTest::newRow("ten thousand line breaks") << Repeated(QStringLiteral("1\n"), 20000) << true;
        QString controls;
        for (char16_t c = 1; c < 0x20; ++c) controls += QChar(c);
        controls += QChar(0x7F) + QStringLiteral("\u2028\u2029\u200E\u202E");
        QTest::newRow("control characters") << controls << false;
        QTest::newRow("control characters, a hundred kilobytes") << Repeated(controls, 100000) << true;
        QTest::newRow("markup is quoted, not drawn") << QStringLiteral("<b>1</b>&lt;<br>") << false;
        QTest::newRow("a word wider than the screen") << Repeated(QStringLiteral("ЖЖЖЖ"), 300) << true;
        QTest::newRow("wide characters and emoji") << Repeated(QStringLiteral("漢字\U0001F600e\u0301"), 50000) << true;
    }

    void hostileTextStillFitsTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(bool, scrolls);
        QLineEdit* field = Form1->Frame21->edReal;
        // Pasted, as a user would bring in such a text.
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), text.size());
        QVERIFY(field->text() == text);

        OpenedBox opened;
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            opened.openedAfterMs = clock.elapsed();
            opened.text = box->text();
            opened.format = box->textFormat();
            auto* area = box->findChild<QPlainTextEdit*>();
            opened.shownText = area && area->isVisible() ? area->toPlainText()
                                                         : box->findChild<QLabel*>("qt_msgbox_label")->text();
            opened.frame = box->frameGeometry();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            opened.okButton = QRect(ok->mapToGlobal(QPoint()), ok->size());
            opened.okVisible = ok->isVisible();
            // Enter and Space answer the box from the start: OK has the focus.
            if (WaitUntilActive(box)) opened.okHasFocus = QApplication::focusWidget() == ok;
            opened.title = box->windowTitle();
            opened.icon = box->icon();
            opened.buttons = box->buttons().size();
            if (opened.okHasFocus)
                QTest::keyClick(ok, Qt::Key_Return);
            else
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        clock.start();
        QTest::mouseClick(Form1->Frame21->Button2, Qt::LeftButton);
        QVERIFY2(opened.openedAfterMs >= 0, "no box opened");

        // The box carries the whole message, shown as plain text.
        std::string quoted = "'";
        quoted += text.toStdString();
        quoted += "' is not a valid floating point value";
        const QString message = QString::fromStdString(ErrorBoxText(quoted));
        QCOMPARE(opened.text.size(), message.size());
        QVERIFY(opened.text == message);
        QCOMPARE(opened.format, Qt::PlainText);
        if (scrolls) {
            // Cut into paragraphs for the layout's sake, but nothing lost.
            QString shown = opened.shownText;
            shown.remove(u'\n');
            QString whole = message;
            whole.remove(u'\n');
            for (const QChar c : {QChar(u'\r'), QChar(0x2028), QChar(0x2029)}) {
                shown.remove(c);
                whole.remove(c);
            }
            QVERIFY(shown == whole);
        } else {
            QVERIFY(opened.shownText == message);
        }

        const QRect screen = Form1->screen()->availableGeometry();
        QVERIFY2(screen.contains(opened.frame), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                               .arg(opened.frame.x())
                                                               .arg(opened.frame.y())
                                                               .arg(opened.frame.width())
                                                               .arg(opened.frame.height())));
        QVERIFY(opened.okVisible);
        QVERIFY(opened.frame.contains(opened.okButton));
        QVERIFY(opened.okHasFocus);
        QCOMPARE(opened.title, QStringLiteral("Phasorix"));
        QCOMPARE(opened.icon, QMessageBox::Critical);
        QCOMPARE(opened.buttons, 1);
        qInfo("box opened after %lld ms", static_cast<long long>(opened.openedAfterMs));
        QVERIFY2(opened.openedAfterMs < kOpensWithinMs, qPrintable(QString::number(opened.openedAfterMs)));

        // The window works on: the next action runs and writes its result.
        QTRY_VERIFY(Form1->isActiveWindow());
        Type(Form1->Frame22->edReal, QStringLiteral("2"));
        BoxAnswerer user;
        QTest::mouseClick(Form1->Frame22->Button2, Qt::LeftButton);
        QCOMPARE(user.boxes.size(), 0);
        QCOMPARE(Form1->Frame22->edAbs->text(), QStringLiteral("2.0000"));
    }

    // A rejected text leaves the floating-point unit as the program set it,
    // even when its digits overflowed the mantissa before the parser found
    // what else was wrong with it.
    void rejectedTextLeavesNoPendingFault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("too many digits") << QString(5000, u'1');
        QTest::newRow("too many digits, then a letter") << QString(5000, u'1') + u'x';
        QTest::newRow("too many digits, then an emoji") << QString(5000, u'1') + QStringLiteral("\U0001F600");
        QTest::newRow("too many digits, then an exponent left over") << QString(5000, u'1') + QStringLiteral("e-10000");
    }

    void rejectedTextLeavesNoPendingFault()
    {
        QFETCH(QString, text);
        Form1->Frame21->edPwr->setText(text);
        BoxAnswerer user;
        std::feclearexcept(FE_ALL_EXCEPT);
        QTest::mouseClick(Form1->Frame21->Button1, Qt::LeftButton);
        QCOMPARE(user.boxes.size(), 1);
        QVERIFY(user.boxes.at(0).text.endsWith(QStringLiteral("' is not a valid floating point value.")));
        std::uint16_t status = 0;
        asm volatile("fnstsw %0" : "=m"(status));
        // Invalid operation, division by zero, overflow.
        QCOMPARE(status & 0x0D, 0);
        QCOMPARE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
#if !PHASORIX_PORTABLE_ARITHMETIC
        QCOMPARE(CurrentControlWord(), kControlWord);
#endif
    }

    // Every message the actions raise keeps its one-line box.
    void ordinaryMessagesKeepTheirLabel()
    {
        for (const char* message : {"Floating point division by zero.", "Invalid floating point operation.",
                                    "'abc' is not a valid floating point value."}) {
            QString label;
            bool area = true;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                const auto* shown = box->findChild<QLabel*>("qt_msgbox_label");
                if (shown->isVisible()) label = shown->text();
                area = box->findChild<QPlainTextEdit*>() != nullptr;
                QTest::keyClick(box, Qt::Key_Return);
            });
            Application()->MessageBox(QString::fromLatin1(message), QMessageBox::Critical);
            QCOMPARE(label, QString::fromLatin1(message));
            QVERIFY(!area);
        }
    }
};

PHASORIX_UI_TEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
