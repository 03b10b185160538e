// The main window through its real widgets: panels and operation panels
// computing into their fields, the error box, Mode, tab order, hints, the
// locale separators and the ways out.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

#include "OpenTools.h"
#include "Controls.h"
#include "Failures.h"
#include "HelpWindow.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// Notes, in milliseconds from its making, when the hint's window (Qt's
// tool-tip label) is made (polished, just before Qt starts the time it stays
// up), shown, and hidden again.
class TooltipWatch : public QObject {
public:
    // The clock starts before the filter goes in, so no event can reach the filter with the clock
    // still unset. On qApp the filter sees the events of every widget, which it needs because Qt
    // makes the tip label itself and gives no pointer to it. Qt drops the filter when this object
    // dies.
    TooltipWatch()
    {
        clock_.start();
        qApp->installEventFilter(this);
    }

    // Milliseconds since the constructor ran; 0 means the moment has not come yet.
    qint64 made = 0, shown = 0, hidden = 0;

protected:
    // Notes only the first event of each kind and returns false throughout, so watching never
    // holds an event back from its widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->inherits("QTipLabel")) {
            // At least 1, because 0 stands for "not seen": an event in the very first millisecond
            // is noted as 1 instead of being lost.
            const qint64 now = std::max<qint64>(1, clock_.elapsed());
            if (event->type() == QEvent::Polish && made == 0) made = now;
            if (event->type() == QEvent::Show && shown == 0) shown = now;
            // A Hide counts only after a Show, so hiding a label that never appeared does not pass
            // for the end of the hint.
            if (event->type() == QEvent::Hide && shown != 0 && hidden == 0) hidden = now;
        }
        return false;
    }

private:
    QElapsedTimer clock_;
};

// "Frame21.edAbs=2; chDeg=0; spDig=2": texts for edits and spin edits, a state for the check box.
void Apply(const QString& settings)
{
    for (const QString& item : settings.split(u';', Qt::SkipEmptyParts)) {
        // The path is trimmed because the lists put a space after each semicolon. The value is
        // not: "Frame22.edImg= x" must reach the field as " x", and a failure row checks that very
        // text in the message.
        const QString path = item.section(u'=', 0, 0).trimmed();
        const QString value = item.section(u'=', 1);
        QWidget* control = Control(path);
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            // Clicks only when the state differs, so "chDeg=0" unchecks a checked box and does
            // nothing to an unchecked one. Any value but "1" means unchecked.
            if (check->isChecked() != (value == u"1")) QTest::mouseClick(check, Qt::LeftButton);
        } else if (qobject_cast<TSpinEdit*>(control)) {
            // Spin edits are line edits too, so this branch has to come before the last one; here
            // the text is set directly instead of being typed.
            static_cast<QLineEdit*>(control)->setText(value);
        } else {
            Type(qobject_cast<QLineEdit*>(control), value);
        }
    }
}

// Every text of the answer panel and of the panel a conversion ran on.
QString Texts(const QString& panel)
{
    // The order is fixed: modulus, argument, real part, imaginary part. A product of 6∠90 thus
    // reads "6.0000 | 90.0000 | 0 | 0", the last two being texts the action left alone.
    QStringList texts;
    for (const char* field : {"edAbs", "edPwr", "edReal", "edImg"})
        texts << qobject_cast<QLineEdit*>(Control(panel + u'.' + QLatin1String(field)))->text();
    return texts.join(QStringLiteral(" | "));
}

// Sends a press and a release through the widget itself. Where a box may open, a BoxAnswerer has
// to exist before this call, since the tests count its boxes straight after it.
void Click(const QString& path)
{
    QTest::mouseClick(Control(path), Qt::LeftButton);
}

}  // namespace

// QtTest runs the private slots in the order written, a slot with a _data partner once for each
// row, and cleanup after each run. The tests count on the starting state: full mode, degrees, 4
// and 4 in the spin edits, and "0" in every field.
class MainWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    // The title a test changed, put back with the rest.
    void cleanup()
    {
        // QtTest calls only this cleanup, as it hides the one of the base class, so the base
        // version must be called from here.
        WindowTest::cleanup();
        Application()->SetTitle(QStringLiteral("Phasorix"));
    }

    void startsInFullModeWithDefaults()
    {
        // The window's own title has the extra "][", while the boxes are captioned with the
        // application title, plain "Phasorix".
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Phasorix ]["));
        QCOMPARE(Form1->size(), QSize(614, 510));
        // Equal least and greatest sizes are what keep the user from resizing the window; the Mode
        // button has to move both together.
        QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
        QVERIFY(!(Form1->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The Mode button's Tag holds the state: -1 in full mode, 0 in compact mode.
        QCOMPARE(Form1->Button1->Tag, -1);
        // Centred at the first showing, in full-mode size.
        QCOMPARE(Form1->frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());

        // The focus starts on the sum button, which is why Space right after the start computes a
        // sum.
        QCOMPARE(PathOf(QApplication::focusWidget()), QStringLiteral("Frame32.Button1"));
        QVERIFY(Form1->chDeg->isChecked());
        QCOMPARE(Form1->spPre->text(), QStringLiteral("4"));
        QCOMPARE(Form1->spDig->text(), QStringLiteral("4"));
        for (const char* panel : {"Frame21", "Frame22", "Frame23"})
            QCOMPARE(Texts(QLatin1String(panel)), QStringLiteral("0 | 0 | 0 | 0"));

        QCOMPARE(Form1->Frame21->GroupBox1->title(), QStringLiteral("Число 1"));
        QCOMPARE(Form1->Frame21->GroupBox1->mapTo(Form1, QPoint()), QPoint(0, 0));
        QCOMPARE(Form1->Frame22->GroupBox1->title(), QStringLiteral("Число 2"));
        QCOMPARE(Form1->Frame23->GroupBox1->title(), QStringLiteral("Ответ"));
        QCOMPARE(Form1->Frame31->GroupBox1->title(), QStringLiteral("В показательной"));
        QCOMPARE(Form1->Frame32->GroupBox1->title(), QStringLiteral("В алгебраической"));
        QCOMPARE(Form1->Frame32->Button1->pos(), QPoint(8, 24));
        QCOMPARE(Form1->Frame31->Button1->pos(), QPoint(0, 24));
    }

    // Where the fonts the windows ask for are missing, the fonts standing in
    // must still draw the Russian captions, at the pixel height asked for.
    void fontsDrawCyrillicAtTheirPixelHeights_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        // An empty control name stands for the main window itself.
        QTest::newRow("main window") << "" << "Comic Sans MS" << 16;
        QTest::newRow("Mode button") << "Button1" << "Comic Sans MS" << 24;
        QTest::newRow("sum button") << "Frame32.Button1" << "Comic Sans MS" << 19;
        QTest::newRow("spin edit") << "spPre" << "Comic Sans MS" << 13;
        QTest::newRow("modulus edit") << "Frame21.edAbs" << "MS Sans Serif" << 16;
        QTest::newRow("argument edit") << "Frame21.edPwr" << "MS Sans Serif" << 11;
        QTest::newRow("big e") << "Frame21.Label1" << "Comic Sans MS" << 48;
    }

    void fontsDrawCyrillicAtTheirPixelHeights()
    {
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QWidget* widget = control.isEmpty() ? Form1 : Control(control);
        // QFontInfo tells which font is really drawn, whereas widget->font() would only repeat the
        // family that was asked for, installed or not.
        const QFontInfo shown(widget->font());
        // The designed font where it is installed, otherwise one of its stand-ins.
        if (QFontDatabase::hasFamily(family))
            QCOMPARE(shown.family(), family);
#ifdef Q_OS_WIN
        // Windows has both designed fonts and the program names no stand-ins
        // there; Wine ships neither font, so Qt's own fallback shows instead.
        else
            QVERIFY(QFont::substitutes(family).isEmpty());
#else
        else
            QVERIFY2(QFont::substitutes(family).contains(shown.family(), Qt::CaseInsensitive), qPrintable(shown.family()));
#endif
        QCOMPARE(shown.pixelSize(), pixels);
        QVERIFY2(QFontDatabase::writingSystems(shown.family()).contains(QFontDatabase::Cyrillic),
                 qPrintable(shown.family()));
    }

    // Only the buttons of each panel's own form respond, with their own Tags.
    void operationPanelsEnableTheirOwnButtons()
    {
        // Collects each enabled button as path=Tag, for example "Frame32.Button6=-1". Comparing
        // the whole list catches a button enabled by mistake as well as one missing or carrying
        // the wrong Tag.
        QStringList enabled;
        for (const char* frame : {"Frame31", "Frame32"})
            for (const char* button : {"Button1", "Button2", "Button3", "Button5", "Button6"}) {
                auto* control = qobject_cast<TButton*>(Control(QLatin1String(frame) + u'.' + QLatin1String(button)));
                if (control->isEnabled()) enabled << PathOf(control) + u'=' + QString::number(control->Tag);
            }
        QCOMPARE(enabled, QStringList({"Frame31.Button3=0", "Frame31.Button5=0", "Frame32.Button1=1",
                                       "Frame32.Button2=1", "Frame32.Button6=-1"}));
    }

    void modeSwitchesBetweenFullAndCompact()
    {
        const QPoint topLeft = Form1->pos();
        // Texts set before the first switch show at the end that changing the mode neither clears
        // nor recalculates the fields.
        Apply(QStringLiteral("Frame22.edAbs=12; Frame23.edImg=-7"));
        // Four presses go through both directions twice, so a switch that works only the first
        // time fails, and the window ends in full mode again.
        const int heights[] = {174, 510, 174, 510};
        for (const int height : heights) {
            Click(QStringLiteral("Button1"));
            QCOMPARE(Form1->height(), height);
            QCOMPARE(Form1->width(), 614);
            QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
            QCOMPARE(Form1->pos(), topLeft);
            QCOMPARE(Form1->Button1->Tag, height == 174 ? 0 : -1);
        }
        QCOMPARE(Texts(QStringLiteral("Frame22")), QStringLiteral("12 | 0 | 0 | 0"));
        QCOMPARE(Texts(QStringLiteral("Frame23")), QStringLiteral("0 | 0 | 0 | -7"));
    }

    void tabVisitsEveryControlInOrder_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::newRow("full mode") << false;
        QTest::newRow("compact mode: the cut-off panels keep their place") << true;
    }

    void tabVisitsEveryControlInOrder()
    {
        QFETCH(bool, compact);
        if (compact) Click(QStringLiteral("Button1"));
        // The round starts from a known place, because the click on Mode may have moved the focus.
        Form1->Frame32->Button1->setFocus(Qt::TabFocusReason);

        // The list begins and ends with the sum button, so it also proves that the tab chain
        // closes into a ring.
        QStringList expected = {"Frame32.Button1", "Frame32.Button2", "Frame32.Button6", "Frame31.Button3",
                                "Frame31.Button5", "Button3", "chDeg", "spPre", "spDig"};
        for (const char* panel : {"Frame21", "Frame22", "Frame23"})
            for (const char* field : {"edAbs", "edPwr", "Button1", "Button2", "edReal", "edImg"})
                expected << QLatin1String(panel) + u'.' + QLatin1String(field);
        expected << "Button1" << "Button2" << "Button4" << "Frame32.Button1";

        QStringList visited = {PathOf(QApplication::focusWidget())};
        // Starts at 1 because the first entry is already in visited: 9 + 18 + 4 = 31 entries take
        // 30 presses of Tab.
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << PathOf(QApplication::focusWidget());
        }
        QCOMPARE(visited, expected);

        // Space on the focused sum button runs it, below the window's edge too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // 0 + 0 is written with four decimals into the real and imaginary fields only; the plain
        // "0" in the first two shows that a sum leaves modulus and argument alone.
        QCOMPARE(Texts(QStringLiteral("Frame23")), QStringLiteral("0 | 0 | 0.0000 | 0.0000"));
    }

    void spaceRightAfterStartRunsTheSum()
    {
        // No focus is set here on purpose: the key goes to whatever has the focus after the start.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Texts(QStringLiteral("Frame23")), QStringLiteral("0 | 0 | 0.0000 | 0.0000"));
    }

    void enterPressesTheFocusedButton()
    {
        Form1->Frame31->Button3->setFocus(Qt::TabFocusReason);
        Apply(QStringLiteral("Frame21.edAbs=2; Frame22.edAbs=3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // 2 · 3 = 6 in the modulus field proves that Enter went to the product button and not to
        // the sum button, which would have filled the last two fields.
        QCOMPARE(Texts(QStringLiteral("Frame23")), QStringLiteral("6.0000 | 0.0000 | 0 | 0"));
    }

    void buttonsWriteTheirResults_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("texts");

        // Shared by two rows. The product multiplies the moduli and adds the arguments, 2 · 3 = 6
        // and 30 + 60 = 90; the ratio divides and subtracts, 2 / 3 = 0.6667 and 30 - 60 = -30.
        const QString exponential = QStringLiteral("Frame21.edAbs=2; Frame21.edPwr=30; Frame22.edAbs=3; Frame22.edPwr=60");
        QTest::newRow("product of 2∠30 and 3∠60")
            << exponential << "Frame31.Button3" << "Frame23" << "6.0000 | 90.0000 | 0 | 0";
        QTest::newRow("ratio of 2∠30 and 3∠60")
            << exponential << "Frame31.Button5" << "Frame23" << "0.6667 | -30.0000 | 0 | 0";

        const QString algebraic = QStringLiteral("Frame21.edReal=1; Frame21.edImg=1; Frame22.edReal=1; Frame22.edImg=-1");
        QTest::newRow("sum of 1+j1 and 1-j1") << algebraic << "Frame32.Button1" << "Frame23" << "0 | 0 | 2.0000 | 0.0000";
        QTest::newRow("difference of 1+j1 and 1-j1")
            << algebraic << "Frame32.Button6" << "Frame23" << "0 | 0 | 0.0000 | 2.0000";
        // The parallel sum is a · b / (a + b): 100 · 100 / 200 = 50.
        QTest::newRow("parallel sum of 100 and 100")
            << "Frame21.edReal=100; Frame22.edReal=100" << "Frame32.Button2" << "Frame23" << "0 | 0 | 50.0000 | 0.0000";
        // j100 / (10 + j10) = j100 · (10 - j10) / 200 = 5 + j5, so this row needs real complex
        // arithmetic, not separate sums of the parts.
        QTest::newRow("parallel sum of 10 and j10")
            << "Frame21.edReal=10; Frame22.edImg=10" << "Frame32.Button2" << "Frame23" << "0 | 0 | 5.0000 | 5.0000";
        QTest::newRow("sum with a thousands separator")
            << "Frame21.edReal=999; Frame22.edReal=1" << "Frame32.Button1" << "Frame23" << "0 | 0 | 1,000.0000 | 0.0000";

        // A conversion reads one pair of fields and writes the other pair of the same panel; the
        // source texts "1 | 90" stay as typed, without added decimals.
        QTest::newRow(">> on number 1, 1∠90")
            << "Frame21.edAbs=1; Frame21.edPwr=90" << "Frame21.Button1" << "Frame21" << "1 | 90 | 0.0000 | 1.0000";
        QTest::newRow("<< on number 2, -1+j0")
            << "Frame22.edReal=-1" << "Frame22.Button2" << "Frame22" << "1.0000 | 180.0000 | -1 | 0";
        // The sign of the zero counts: -1 with -0 lies at -π, where -1 with +0 gives +π. Four
        // significant digits turn -3.14159 into -3.142, and four decimals then show it as -3.1420.
        QTest::newRow("<< on the answer, radians, -1-j0")
            << "chDeg=0; Frame23.edReal=-1; Frame23.edImg=-0" << "Frame23.Button2" << "Frame23"
            << "1.0000 | -3.1420 | -1 | -0";
        // 2 · sin(3.14159) is about 0.000005, which four decimals show as 0.0000.
        QTest::newRow(">> in radians, 2∠3.14159")
            << "chDeg=0; Frame21.edAbs=2; Frame21.edPwr=3.14159" << "Frame21.Button1" << "Frame21"
            << "2 | 3.14159 | -2.0000 | 0.0000";
        // Precision limits the significant digits, Digits sets the decimals. 1234.5 has four
        // digits before the point, more than the three allowed, so it turns to exponent form,
        // 1.23E3, while the zero becomes 0.00.
        QTest::newRow("Digits 2 and Precision 3")
            << "spDig=2; spPre=3; Frame21.edReal=1234; Frame22.edReal=0.5" << "Frame32.Button1" << "Frame23"
            << "0 | 0 | 1.23E3 | 0.00";
        // With no decimals 1.5 + 1 = 2.5 is shown as 3, so a half is rounded away from zero, not
        // to the even digit.
        QTest::newRow("Digits that cannot be read count as 0")
            << "spDig=abc; Frame21.edReal=1.5; Frame22.edReal=1" << "Frame32.Button1" << "Frame23" << "0 | 0 | 3 | 0";
    }

    void buttonsWriteTheirResults()
    {
        QFETCH(QString, settings);
        QFETCH(QString, button);
        QFETCH(QString, panel);
        QFETCH(QString, texts);
        // Collects any box that opens, so a calculation that fails unexpectedly shows up as a
        // count other than 0.
        BoxAnswerer user;
        Apply(settings);
        Click(button);
        QCOMPARE(user.boxes.size(), 0);
        QCOMPARE(Texts(panel), texts);
    }

    // The old texts of every field are 7, 8, 9 and 10; a failing action keeps
    // what it wrote before its failing step and no more.
    void failuresShowTheErrorBox_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("texts");

        // The modulus is the first result of a ratio, so a division failing there leaves all four
        // old texts.
        QTest::newRow("ratio 5 / 0") << "Frame21.edAbs=5; Frame22.edAbs=0" << "Frame31.Button5" << "Frame23"
                                     << "Floating point division by zero." << "7 | 8 | 9 | 10";
        // Zero divided by zero has no value of either sign, so it is reported as an invalid
        // operation and not as a division by zero.
        QTest::newRow("ratio 0 / -0") << "Frame21.edAbs=0; Frame22.edAbs=-0" << "Frame31.Button5" << "Frame23"
                                      << "Invalid floating point operation." << "7 | 8 | 9 | 10";
        // The modulus 2 · 3 = 6 is written before the argument is read, so it stays when "abc"
        // fails, and the old 8 remains beside it.
        QTest::newRow("product with the argument abc")
            << "Frame21.edAbs=2; Frame21.edPwr=abc; Frame22.edAbs=3" << "Frame31.Button3" << "Frame23"
            << "'abc' is not a valid floating point value." << "6.0000 | 8 | 9 | 10";
        // The largest extended number is about 1.19e4932: each operand can still be read, but
        // their sum, 2e4932, is too large.
        QTest::newRow("sum of 1e4932 and 1e4932")
            << "Frame21.edReal=1e4932; Frame22.edReal=1e4932" << "Frame32.Button1" << "Frame23"
            << "Floating point overflow." << "7 | 8 | 9 | 10";
        // The real part 5 - 2 = 3 is already written when the imaginary text fails. The message
        // quotes that text with its leading space.
        QTest::newRow("difference with the imaginary part x")
            << "Frame21.edReal=5; Frame22.edReal=2; Frame22.edImg= x" << "Frame32.Button6" << "Frame23"
            << "' x' is not a valid floating point value." << "7 | 8 | 3.0000 | 10";
        // The sum under the fraction is j10 - j10 = 0, so the division fails before either part is
        // written.
        QTest::newRow("parallel sum of j10 and -j10")
            << "Frame21.edReal=0; Frame21.edImg=10; Frame22.edReal=0; Frame22.edImg=-10" << "Frame32.Button2"
            << "Frame23" << "Floating point division by zero." << "7 | 8 | 9 | 10";
        // The square of 2e2466 is 4e4932, beyond the extended range, although the modulus itself
        // would fit easily.
        QTest::newRow("<< of 2e2466")
            << "Frame21.edReal=2e2466; Frame21.edImg=0" << "Frame21.Button2" << "Frame21" << "Floating point overflow."
            << "7 | 8 | 2e2466 | 0";
        // 5e4931 can still be read, but times π it would be about 1.57e4932, over the limit of
        // about 1.19e4932.
        QTest::newRow(">> of 1∠5e4931 in degrees")
            << "Frame21.edAbs=1; Frame21.edPwr=5e4931" << "Frame21.Button1" << "Frame21" << "Floating point overflow."
            << "1 | 5e4931 | 9 | 10";
    }

    void failuresShowTheErrorBox()
    {
        QFETCH(QString, settings);
        QFETCH(QString, button);
        QFETCH(QString, panel);
        QFETCH(QString, message);
        QFETCH(QString, texts);
        // The old texts go in before the row's settings. When the action works on the same panel
        // as its input, as << does, the reverse order would wipe the input out.
        Apply(panel + QStringLiteral(".edAbs=7;") + panel + QStringLiteral(".edPwr=8;") + panel +
              QStringLiteral(".edReal=9;") + panel + QStringLiteral(".edImg=10"));
        Apply(settings);

        BoxAnswerer user;
        Click(button);
        QCOMPARE(user.boxes.size(), 1);
        const ShownBox box = user.boxes.at(0);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Phasorix"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList({"OK"}));
        QVERIFY(box.applicationModal);
        QCOMPARE(box.transientParent, Form1->windowHandle());
        QCOMPARE(Texts(panel), texts);

        // The window carries on: the same press shows the same box again.
        QTRY_VERIFY(Form1->isActiveWindow());
        Click(button);
        QCOMPARE(user.boxes.size(), 2);
        QCOMPARE(user.boxes.at(1).text, message);
    }

    void errorBoxCaptionIsTheTitleWhenItOpens()
    {
        Apply(QStringLiteral("Frame21.edReal=oops"));
        // The title changes after the window is up and before the press, so a caption stored at
        // the start would still read "Phasorix" and fail; cleanup puts the title back.
        Application()->SetTitle(QStringLiteral("Renamed"));
        BoxAnswerer user;
        Click(QStringLiteral("Frame32.Button2"));
        QCOMPARE(user.boxes.size(), 1);
        QCOMPARE(user.boxes.at(0).title, QStringLiteral("Renamed"));
        QCOMPARE(user.boxes.at(0).text, QStringLiteral("'oops' is not a valid floating point value."));
    }

    // The failure handler on failures no action of ours raises.
    void failureHandlerSkipsSilentAbort_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // An empty message stands for "no box at all".
        QTest::newRow("silent abort") << 0 << QString();
        // The handler adds a full stop to a message ending in a letter; the next row shows that
        // one ending in "!" is left as it is.
        QTest::newRow("a message ending in a letter") << 1 << QStringLiteral("Out of memory.");
        QTest::newRow("a message ending in !") << 2 << QStringLiteral("Done!");
        QTest::newRow("something not a std::exception") << 3 << QStringLiteral("Unknown failure.");
    }

    void failureHandlerSkipsSilentAbort()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        BoxAnswerer user;
        // A control holding the mouse lets it go.
        Form1->Frame21->edAbs->grabMouse();
        // The lambda throws what the row's kind picks. The test goes on after Dispatch, so the
        // exception has to be caught inside it.
        Dispatch(Form1->Frame32->Button1, [kind] {
            switch (kind) {
            case 0: throw EAbort();
            case 1: throw std::runtime_error("Out of memory");
            case 2: throw std::runtime_error("Done!");
            default: throw 42;
            }
        });
        // Holds for the silent abort too: the mouse is let go whether or not a box follows.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(user.boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QCOMPARE(user.boxes.at(0).text, message);
    }

    void jokeButtonShowsItsBoxAndChangesNothing()
    {
        Apply(QStringLiteral("Frame21.edAbs=3"));
        BoxAnswerer user;
        for (int press = 0; press < 2; ++press) {
            Click(QStringLiteral("Button4"));
            // The window active before the box is active again.
            QTRY_VERIFY(Form1->isActiveWindow());
        }
        QCOMPARE(user.boxes.size(), 2);
        for (const ShownBox& box : user.boxes) {
            QCOMPARE(box.text, QStringLiteral("Ха! Щас! Мечтай!"));
            QCOMPARE(box.title, QStringLiteral("Phasorix"));
            QCOMPARE(box.icon, QMessageBox::NoIcon);
            QCOMPARE(box.buttons, QStringList({"OK"}));
            QVERIFY(box.applicationModal);
            QCOMPARE(box.transientParent, Form1->windowHandle());
        }
        QCOMPARE(Texts(QStringLiteral("Frame21")), QStringLiteral("3 | 0 | 0 | 0"));
        // Still the full-mode height, so the presses did not switch the mode either.
        QCOMPARE(Form1->height(), 510);
    }

    void hintsShowAfterTheRestAndGoAfterTheirTime_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        // This button is disabled, and a disabled widget must show its hint all the same.
        QTest::newRow("disabled sum button") << "Frame31.Button1"
                                             << "Для сопротивления при ПОСЛЕДОВАТЕЛЬНОМ соединении";
        // The arrows are a widget of their own, fetched through Button() below, and must show the
        // hint of the spin edit.
        QTest::newRow("arrows of a spin edit") << "spPre.arrows" << "Максимальное количество значащих знаков в ответе";
        QTest::newRow("a button without a hint") << "Frame32.Button3" << QString();
    }

    void hintsShowAfterTheRestAndGoAfterTheirTime()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QWidget* target = control == u"spPre.arrows" ? Form1->spPre->Button() : Control(control);
        // The moments the hint's window is made, shown and hidden, as the
        // event loop delivers them; polling for them would see each late by
        // up to a poll, on a loaded machine by more.
        TooltipWatch watch;
        QTest::mouseMove(target, target->rect().center());
        if (hint.isEmpty()) {
            // Twice the half second after which a hint would come up, so by then its absence means
            // something.
            QTest::qWait(1000);
            QVERIFY(!QToolTip::isVisible());
            return;
        }
        // A loaded machine shows and hides the hint later, never sooner: the
        // least times are checked, and that it shows sooner after the rest
        // than it goes after showing. The timeouts only keep the test from
        // hanging.
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 30000);
        QCOMPARE(QToolTip::text(), hint);
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 30000);
        // A moment still at 0 was never seen, which would make the differences below meaningless,
        // so this comes before they are used.
        QVERIFY(watch.made > 0 && watch.shown >= watch.made && watch.hidden > watch.shown);
        // It stays from when Qt starts its time, which a loaded machine may
        // leave a while before the window is shown.
        const qint64 appeared = watch.shown, lasted = watch.hidden - watch.made;
        // Half a second after the pointer comes to rest, for two and a half
        // seconds (Qt's coarse timers may fire up to 5 % early, and each
        // moment is read in whole milliseconds: one more off).
        QVERIFY2(appeared >= 474, qPrintable(QString::number(appeared)));
        // 2500 ms less 5 % is 2375, less one for the whole milliseconds 2374; the 474 above comes
        // from 500 ms in the same way.
        QVERIFY2(lasted >= 2374, qPrintable(QString::number(lasted)));
        // The nominal times give 1000 < 2500, which leaves room for delays but fails if the two
        // times are swapped.
        QVERIFY2(2 * appeared < lasted, qPrintable(QStringLiteral("shown after %1 ms for %2 ms").arg(appeared).arg(lasted)));
    }

    void localeSeparatorsFollowTheLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("thousand");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8") << "1.000,0000";
#ifdef Q_OS_WIN
        // Wine's French format, unlike Qt's locale data, groups with a no-break space.
        QTest::newRow("French: a no-break space") << QByteArray("fr_FR.UTF-8") << "1\u00A0000,0000";
#else
        QTest::newRow("French: a narrow no-break space") << QByteArray("fr_FR.UTF-8") << "1\u202F000,0000";
#endif
        QTest::newRow("Swiss German") << QByteArray("de_CH.UTF-8") << "1’000.0000";
        QTest::newRow("C") << QByteArray("C") << "1,000.0000";
    }

    void localeSeparatorsFollowTheLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, thousand);
        SwitchUserLocale(locale);
        // 999 + 1 = 1000 is the smallest sum that needs a group separator, and its four decimals
        // show the decimal separator too, so one text checks both.
        Apply(QStringLiteral("Frame21.edReal=999; Frame22.edReal=1"));
        Click(QStringLiteral("Frame32.Button1"));
        QCOMPARE(Form1->Frame23->edReal->text(), thousand);
    }

    void closingEndsTheProgram_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("guideOpen");
        QTest::newRow("Закрыть") << false << false;
        QTest::newRow("the window's close box") << true << false;
        QTest::newRow("Закрыть, the help window open") << false << true;
        QTest::newRow("the close box, the help window open") << true << true;
    }

    // The help window never keeps the program running on its own.
    void closingEndsTheProgram()
    {
        QFETCH(bool, closeBox);
        QFETCH(bool, guideOpen);
        if (guideOpen) {
            // F1 opens the help window, and the test waits until it is on screen, so that a second
            // window is really open when the main one closes.
            QTest::keyClick(Form1, Qt::Key_F1);
            QVERIFY(QTest::qWaitForWindowExposed(HelpWindow()));
        }
        // Queued, because exec() is not running yet: a quit asked for before the event loop starts
        // would have no effect, and the loop would then run on.
        QTimer::singleShot(0, [closeBox] {
            if (closeBox)
                Form1->windowHandle()->close();
            else
                Click(QStringLiteral("Button3"));
        });
        // A program that fails to end is stopped here and fails.
        QTimer stuck;
        // The exit code 1 tells a stopped run from a proper end, which returns 0 from exec().
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(30000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
    }
};

// The moc file is included after the class because Q_OBJECT stands in a .cpp file, and the
// generated code needs the full class definition.
PHASORIX_UI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
