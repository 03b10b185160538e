// The error box under hostile field texts: a megabyte without a space, line
// breaks by the thousand, control characters, markup. The conversion error
// quotes the whole text; the box that shows it must still fit on the screen
// with its OK button in reach, open about as soon as a one-line box does and
// leave the window working. Its text, and the joke box's, can be selected
// with the mouse and copied with Ctrl+C.
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <ctime>

#include "Controls.h"
#include "Failures.h"
#include "FloatState.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// A box with a hostile text takes longer to open than a one-line box: the
// text is parsed, quoted, converted and cut into blocks, all in time linear
// in its length (a megabyte: a few hundred times a one-line box). Laid out
// whole, in the label or as one block, it would take tens of thousands of
// times as long, and that is what this bound catches. Both are timed in the
// same run, in the processor time of this thread, which other programs
// running at the same time do not lengthen; a slower machine or a sanitizer
// build slows both alike.
constexpr qint64 kOpensWithinOneLineBoxes = 2000;

// The processor time this thread has used, in nanoseconds.
qint64 ThreadTime()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The smallest step of that clock, seen by waiting for it to move. Linux
// counts nanoseconds; Windows counts its scheduler's ticks (10 to 16 ms), so
// there a one-line box may take no step at all and is taken as one.
qint64 ThreadTimeStep()
{
    qint64 step = 0;
    for (int i = 0; i < 3; ++i) {
        const qint64 start = ThreadTime();
        qint64 now = start;
        while (now == start) now = ThreadTime();
        step = std::max(step, now - start);
    }
    return step;
}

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
    qint64 openedAfterNs = -1;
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
    QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
};

// The label that shows the box's text, when no scrolling area does.
QLabel* TextLabel(QMessageBox* box)
{
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) return label;
    return nullptr;
}

QPlainTextEdit* ScrollingArea(QMessageBox* box)
{
    auto* area = box->findChild<QPlainTextEdit*>();
    return area && area->isVisible() ? area : nullptr;
}

// Pastes `text` into number 1's real part, as a user would bring in such a
// text, and presses "<<", whose conversion error quotes it. Once the box's
// modal loop runs, `look` gets the box; it must close it. Returns the
// processor time from the press until then.
template <class Look>
qint64 OpenErrorBox(const QString& text, Look look)
{
    QLineEdit* field = Form1->Frame21->edReal;
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    if (field->text() != text) return -1;

    qint64 opened = -1;
    qint64 pressed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        opened = ThreadTime() - pressed;
        look(box);
    });
    pressed = ThreadTime();
    QTest::mouseClick(Form1->Frame21->Button2, Qt::LeftButton);
    return opened;
}

// The text of the conversion error for a field text, as the box shows it.
QString ConversionErrorFor(const QString& text)
{
    std::string quoted = "'";
    quoted += text.toStdString();
    quoted += "' is not a valid floating point value";
    return QString::fromStdString(ErrorBoxText(quoted));
}

// Drags the mouse with its left button across `widget` from one point to another.
void Drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

}  // namespace

class ErrorBoxTest : public WindowTest {
    Q_OBJECT

private slots:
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

        // A one-line box, the same way and in the same run: the median of five.
        QList<qint64> oneLine;
        for (int i = 0; i < 5; ++i)
            oneLine << OpenErrorBox(QStringLiteral("abc"), [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        std::sort(oneLine.begin(), oneLine.end());
        QVERIFY(oneLine.front() >= 0);

        OpenedBox opened;
        opened.openedAfterNs = OpenErrorBox(text, [&opened](QMessageBox* box) {
            opened.text = box->text();
            opened.format = box->textFormat();
            QPlainTextEdit* area = ScrollingArea(box);
            QLabel* label = TextLabel(box);
            opened.shownText = area ? area->toPlainText() : label ? label->text() : QString();
            opened.frame = box->frameGeometry();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            opened.okButton = QRect(ok->mapToGlobal(QPoint()), ok->size());
            opened.okVisible = ok->isVisible();
            // Enter and Space answer the box from the start: OK has the focus.
            if (WaitUntilActive(box)) opened.okHasFocus = QApplication::focusWidget() == ok;
            opened.title = box->windowTitle();
            opened.icon = box->icon();
            opened.buttons = box->buttons().size();
            opened.transientParent = box->windowHandle()->transientParent();
            opened.modality = box->windowModality();
            if (opened.okHasFocus)
                QTest::keyClick(ok, Qt::Key_Return);
            else
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        QVERIFY2(opened.openedAfterNs >= 0, "no box opened");

        // The box carries the whole message, shown as plain text.
        const QString message = ConversionErrorFor(text);
        QCOMPARE(opened.text.size(), message.size());
        QVERIFY(opened.text == message);
        QCOMPARE(opened.format, Qt::PlainText);
        if (scrolls) {
            // Cut into blocks for the layout's sake, but nothing lost.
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
        // A dialog of the main window, which the user cannot reach meanwhile.
        QCOMPARE(opened.transientParent, Form1->windowHandle());
        QCOMPARE(opened.modality, Qt::ApplicationModal);

        const qint64 median = std::max(oneLine.at(oneLine.size() / 2), ThreadTimeStep());
        qInfo("box opened after %.1f ms of processor time; a one-line box after %.1f ms (median of 5)",
              opened.openedAfterNs / 1e6,
              median / 1e6);
        QVERIFY2(opened.openedAfterNs <= kOpensWithinOneLineBoxes * median,
                 qPrintable(QStringLiteral("%1 times a one-line box").arg(double(opened.openedAfterNs) / median)));

        // The window works on: the next action runs and writes its result.
        QTRY_VERIFY(Form1->isActiveWindow());
        Type(Form1->Frame22->edReal, QStringLiteral("2"));
        BoxAnswerer user;
        QTest::mouseClick(Form1->Frame22->Button2, Qt::LeftButton);
        QCOMPARE(user.boxes.size(), 0);
        QCOMPARE(Form1->Frame22->edAbs->text(), QStringLiteral("2.0000"));
    }

    // The user copies the message, or the part of it they need, into a
    // report: with the mouse and Ctrl+C, from a one-line box, a scrolling
    // box and the joke box, through the clipboard the program uses.
    void textIsSelectedAndCopied_data()
    {
        QTest::addColumn<QString>("field");  // the text the error box quotes; none for the joke box
        QTest::addColumn<QString>("how");
        const QString oneLine = QStringLiteral("abc");
        QTest::newRow("one line, dragged over") << oneLine << "drag over all";
        QTest::newRow("one line, half of it dragged over") << oneLine << "drag over part";
        QTest::newRow("one line, nothing selected") << oneLine << "nothing selected";
        QTest::newRow("joke box, dragged over") << QString() << "drag over all";
        QTest::newRow("joke box, nothing selected") << QString() << "nothing selected";
        const QString megabyte = Repeated(QStringLiteral("12345678x"), 1 << 20);
        QTest::newRow("a megabyte, the start of its first line dragged over") << megabyte << "drag over part";
        // The area cuts the text into blocks; a copy gives the message without the cuts.
        QTest::newRow("a megabyte, all selected") << megabyte << "select all";
        QTest::newRow("a megabyte, nothing selected") << megabyte << "nothing selected";
        QTest::newRow("line breaks of every kind, all selected")
            << Repeated(QStringLiteral("1\r\n2\r3\n4\u20295\u2028"), 60000) << "select all";
    }

    void textIsSelectedAndCopied()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);
        const QString message = field.isEmpty() ? QStringLiteral("Ха! Щас! Мечтай!") : ConversionErrorFor(field);
        const QString untouched = QStringLiteral("(nothing copied)");
        QString copied;
        const auto copy = [&](QMessageBox* box) {
            QVERIFY(WaitUntilActive(box));
            QGuiApplication::clipboard()->setText(untouched);
            QPlainTextEdit* area = ScrollingArea(box);
            QWidget* text = area ? area->viewport() : static_cast<QWidget*>(TextLabel(box));
            QVERIFY(text);
            const int line = area ? area->fontMetrics().height() / 2 + 4 : text->height() / 2;
            if (how == u"drag over all") {
                Drag(text, QPoint(1, line), QPoint(text->width() - 1, line));
            } else if (how == u"drag over part") {
                Drag(text, QPoint(1, line), QPoint(text->width() / 2, line));
            } else if (how == u"select all") {
                QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(1, line));
                QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            box->button(QMessageBox::Ok)->click();
        };
        if (field.isEmpty()) {
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) copy(box);
            });
            QTest::mouseClick(Form1->Button4, Qt::LeftButton);
        } else {
            QVERIFY(OpenErrorBox(field, copy) >= 0);
        }
        QVERIFY2(copied != untouched, "Ctrl+C copied nothing");
        if (how == u"drag over part") {
            QVERIFY2(!copied.isEmpty() && copied.size() < message.size() && message.startsWith(copied),
                     qPrintable(copied.left(200)));
        } else {
            QCOMPARE(copied.size(), message.size());
            QVERIFY2(copied == message, qPrintable(copied.left(200)));
        }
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
        // Invalid operation, division by zero, overflow.
        QCOMPARE(int(float_state::PendingX87Faults()), 0);
        QCOMPARE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
        const float_state::State state = float_state::Read();
        QVERIFY2(float_state::IsEstablished(state), float_state::Describe(state).c_str());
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
                if (const QLabel* shown = TextLabel(box)) label = shown->text();
                area = box->findChild<QPlainTextEdit*>() != nullptr;
                QTest::keyClick(box, Qt::Key_Return);
            });
            Application()->ShowBox(QString::fromLatin1(message), QMessageBox::Critical);
            QCOMPARE(label, QString::fromLatin1(message));
            QVERIFY(!area);
        }
    }
};

PHASORIX_UI_TEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
