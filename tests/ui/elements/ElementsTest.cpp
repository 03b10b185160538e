// The elements tool through its widgets and the real main window: values
// typed with their prefixes and units, each result against its exact value
// worked out independently (Python's fractions, π to 120 digits by
// Machin's formula, each rounded once to the 80-bit format), its formula
// with the numbers, its record step and its quantities; the elements not
// given and f = 0; the engineering display against the number text.
#include <QLabel>
#include <QTableWidget>

#include "ToolBench.h"
#include "ElementsWindow.h"
#include "Quantities.h"
#include "UiTest.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

const ToolStep* LastToolStep()
{
    const QList<WorkStep>& steps = WorkLog()->Steps();
    return steps.isEmpty() || !steps.back().tool ? nullptr : steps.back().tool.get();
}

QString HexOf(float80::Bits bits)
{
    return QString::fromStdString(float80::Hex(bits));
}

// The quantity's algebraic parts, as "real imaginary" in the format's hex.
QString ValueOf(const QString& name)
{
    const std::optional<exact::ComplexBits> value = Quantities()->Value(name);
    return value ? HexOf(value->real) + u' ' + HexOf(value->imaginary) : QStringLiteral("(none)");
}

// Replaces an edit's text by typing it, a character at a time, Cyrillic and
// µ included, as a learner's keyboard sends them.
void TypeText(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const QString kZero = QStringLiteral("0000:0000000000000000");

}  // namespace

class ElementsTest : public WindowTest {
    Q_OBJECT

    QPointer<TElementsWindow> window;

    // The tool on the screen in `language`, its first field with the keyboard.
    void Open(const QString& language = QStringLiteral("ru"))
    {
        window = new TElementsWindow(*Quantities(), language);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(WaitUntilActive(window));
        window->edR->setFocus();
    }

    // Types the four fields, going from one to the next with Tab, and
    // presses Enter in the last, as a learner does.
    void Fill(const QString& r, const QString& l, const QString& c, const QString& f)
    {
        QLineEdit* edits[] = {window->edR, window->edL, window->edC, window->edF};
        const QString texts[] = {r, l, c, f};
        window->edR->setFocus();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(QApplication::focusWidget(), edits[i]);
            TypeText(edits[i], texts[i]);
            if (i < 3) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(window->edF, Qt::Key_Return);
    }

private slots:
    void cleanup()
    {
        delete window;
        WindowTest::cleanup();
    }

    // The guide's series RLC: R = 30 Ом, L = 0,2 Гн, C = 50 мкФ at 50 Гц.
    void seriesRlcTypedWithUnits()
    {
        Open();
        const int before = int(WorkLog()->Steps().size());
        Fill(QStringLiteral("30 Ом"), QStringLiteral("0.2 Гн"), QStringLiteral("50 мкФ"), QStringLiteral("50 Гц"));
        QVERIFY(window->lbR->text().isEmpty() && window->lbF->text().isEmpty());

        // Every result, in order, each a quantity with its exact value.
        QStringList names;
        for (int row = 0; row < window->tbResults->rowCount(); ++row)
            names << window->tbResults->item(row, TElementsWindow::colName)->text();
        QCOMPARE(names, (QStringList{"ω", "X_L", "X_C", "Z_L", "Z_C", "Z", "Y", "Z_пар", "f0"}));
        QCOMPARE(ValueOf("ω"), "4007:9D1462CEAA19D7B9 " + kZero);                     // 100π
        QCOMPARE(ValueOf("X_L"), "4004:FB53D14AA9C2F2C2 " + kZero);                   // 20π
        QCOMPARE(ValueOf("X_C"), "4004:FEA5DD5C5A4A6111 " + kZero);                   // 200/π
        QCOMPARE(ValueOf("Z_L"), kZero + " 4004:FB53D14AA9C2F2C2");
        QCOMPARE(ValueOf("Z_C"), kZero + " C004:FEA5DD5C5A4A6111");
        QCOMPARE(ValueOf("Z"), "4003:F000000000000000 BFFE:D483046C21DB93C0");       // 30 + j(X_L − X_C)
        QCOMPARE(ValueOf("Y"), "3FFA:8888888888888889 BFF2:D99CB08F7ED48F1B");       // 1/30 + j(1/X_C − 1/X_L)
        QCOMPARE(ValueOf("Z_пар"), "4003:EFFD9E58BCD19B8C 3FFC:BF40D155EF065573");   // 1/Y, Y exact
        QCOMPARE(ValueOf("f0"), "4004:C9511CFA58E068F2 " + kZero);                   // 1/(2π√(LC))
        QCOMPARE(Quantities()->Find("Y")->kind, ValueKind::Siemens);
        QCOMPARE(Quantities()->Find("f0")->kind, ValueKind::Hertz);

        // The formulas with the numbers as typed and as the number text writes them.
        QCOMPARE(window->Cell("X_L", TElementsWindow::colFormula),
                 u"X_L = 2π·f·L = 2π·50 Гц·0.2 Гн = 62.8300 Ом");
        QCOMPARE(window->Cell("X_C", TElementsWindow::colFormula),
                 u"X_C = 1/(2π·f·C) = 1/(2π·50 Гц·50 мкФ) = 63.6600 Ом");
        QCOMPARE(window->Cell("Z", TElementsWindow::colFormula),
                 u"Z = R + j(X_L − X_C) = 30 Ом + j(62.8300 Ом − 63.6600 Ом) = 30.0000 − j0.8301 Ом");
        QCOMPARE(window->Cell("f0", TElementsWindow::colFormula),
                 u"f0 = 1/(2π·√(L·C)) = 1/(2π·√(0.2 Гн·50 мкФ)) = 50.3300 Гц");
        QCOMPARE(window->Cell("Z", TElementsWindow::colAlgebraic), u"30.0000 − j0.8301 Ом");
        QCOMPARE(window->Cell("Z", TElementsWindow::colExponential), u"30.0100∠−1.5850° Ом");

        // One step of the record, with the formulas, the inputs and the results.
        QCOMPARE(int(WorkLog()->Steps().size()), before + 1);
        const ToolStep* step = LastToolStep();
        QVERIFY(step);
        QCOMPARE(step->tool, u"Elements");
        QVERIFY(step->fault.isEmpty());
        QVERIFY2(step->words.russian.startsWith(u"Элементы: ω = 2π·f = 2π·50 Гц = 314.2000 рад/с; "
                                                u"X_L = 2π·f·L = 2π·50 Гц·0.2 Гн = 62.8300 Ом; "),
                 qPrintable(step->words.russian));
        QVERIFY2(step->words.englishPlain.contains(u"X_L = 2*pi*f*L = 2*pi*50 Hz*0.2 H = 62.8300 Ω"),
                 qPrintable(step->words.englishPlain));
        QCOMPARE(step->inputs.size(), 4);
        QCOMPARE(step->inputs[1], ToolValue::Real("L", "0.2000", ValueKind::Henry));
        QCOMPARE(step->inputs[2], ToolValue::Real("C", "0.0001", ValueKind::Farad));
        QCOMPARE(step->results.size(), 9);
        QCOMPARE(step->results[5],
                 ToolValue::Complex("Z", PanelForm::Algebraic, "30.0000", "-0.8301", ValueKind::Ohm));
    }

    // Prefixes in both scripts and the exponent form; a bare number is in the
    // base unit; absent elements add nothing in series and are open in parallel.
    void elementsNotGiven_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("z");
        QTest::addColumn<QString>("y");
        // R = 10, L = 31,8 мГн: Z = 10 + jX_L, Y = 1/10 − j/X_L.
        QTest::newRow("RL") << QStringList{"10", "31.8 mH", "", "50"}
                            << QStringList{"ω", "X_L", "Z_L", "Z", "Y", "Z_пар"}
                            << "4002:A000000000000000 4002:9FD81FBBC6149027"
                            << "3FFB:CCCCCCCCCCCCCCCD BFFB:CCFFE41D43DB4618";
        QTest::newRow("RL exponent") << QStringList{"1E1 Ом", "3.18E1 мГн", " ", "0.05 кГц"}
                                     << QStringList{"ω", "X_L", "Z_L", "Z", "Y", "Z_пар"}
                                     << "4002:A000000000000000 4002:9FD81FBBC6149027"
                                     << "3FFB:CCCCCCCCCCCCCCCD BFFB:CCFFE41D43DB4618";
        // C = 100 µF alone: Z = −jX_C, Y = j/X_C.
        QTest::newRow("C") << QStringList{"", "", "100 µF", "50 Hz"}
                           << QStringList{"ω", "X_C", "Z_C", "Z", "Y", "Z_пар"}
                           << kZero + " C003:FEA5DD5C5A4A6111" << kZero + " 3FFA:80ADFC90B938CE37";
        // R alone at f = 0: well defined, ω = 0.
        QTest::newRow("R at f = 0") << QStringList{"30", "", "", "0"} << QStringList{"ω", "Z", "Y", "Z_пар"}
                                    << "4003:F000000000000000 " + kZero << "3FFA:8888888888888889 " + kZero;
    }
    void elementsNotGiven()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, names);
        QFETCH(QString, z);
        QFETCH(QString, y);
        Open();
        Fill(typed[0], typed[1], typed[2], typed[3]);
        QStringList shown;
        for (int row = 0; row < window->tbResults->rowCount(); ++row)
            shown << window->tbResults->item(row, TElementsWindow::colName)->text();
        QCOMPARE(shown, names);
        QCOMPARE(ValueOf("Z"), z);
        QCOMPARE(ValueOf("Y"), y);
        for (const char* absent : {"X_L", "X_C", "Z_L", "Z_C", "f0"})
            if (!names.contains(QString::fromUtf8(absent))) QVERIFY(!Quantities()->Find(QString::fromUtf8(absent)));
        QVERIFY(LastToolStep() && LastToolStep()->fault.isEmpty());
    }

    // f = 0 with a capacitor or an inductor divides by zero: the engine's
    // fault, shown in the one error box; the record keeps the step with its
    // fault; nothing is shown or made.
    void zeroFrequencyIsTheDivisionFault_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("capacitor") << QStringList{"30", "", "50 мкФ", "0 Гц"};
        QTest::newRow("inductor") << QStringList{"30", "0.2 Гн", "", "0"};
        QTest::newRow("both") << QStringList{"", "0.2 H", "50 uF", "0"};
    }
    void zeroFrequencyIsTheDivisionFault()
    {
        QFETCH(QStringList, typed);
        Open();
        BoxAnswerer answerer;
        const int before = int(WorkLog()->Steps().size());
        Fill(typed[0], typed[1], typed[2], typed[3]);
        QTRY_COMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, u"Floating point division by zero.");
        QCOMPARE(answerer.boxes[0].title, u"Phasorix");
        QCOMPARE(window->tbResults->rowCount(), 0);
        QVERIFY(Quantities()->All().isEmpty());
        QCOMPARE(int(WorkLog()->Steps().size()), before + 1);
        const ToolStep* step = LastToolStep();
        QVERIFY(step);
        QCOMPARE(step->fault, u"Floating point division by zero.");
        QVERIFY(step->results.isEmpty());
        QCOMPARE(step->inputs.back(), ToolValue::Real("f", "0.0000", ValueKind::Hertz));
    }

    // A text the reader refuses is named beside its field, the keyboard goes
    // to the first such field, and nothing is worked out or recorded; no
    // element at all is said too.
    void refusalsBesideTheFields()
    {
        Open();
        const int before = int(WorkLog()->Steps().size());
        Fill(QStringLiteral("30"), QStringLiteral("31.8 м"), QStringLiteral("5 Гн"), QString());
        QCOMPARE(window->lbR->text(), QString());
        QVERIFY2(window->lbL->text().contains(u"«м»"), qPrintable(window->lbL->text()));
        QCOMPARE(window->lbC->text(), u"Единица «Гн» не подходит: нужна единица ёмкости, Ф.");
        QVERIFY2(window->lbF->text().startsWith(u"Введите значение"), qPrintable(window->lbF->text()));
        QCOMPARE(QApplication::focusWidget(), window->edL);
        QCOMPARE(window->tbResults->rowCount(), 0);
        QCOMPARE(int(WorkLog()->Steps().size()), before);

        Fill(QString(), QString(), QString(), QStringLiteral("50"));
        QVERIFY(window->lbL->text().isEmpty() && window->lbC->text().isEmpty() && window->lbF->text().isEmpty());
        QCOMPARE(window->lbMessage->text(), u"Задайте хотя бы один элемент: R, L или C.");
        QCOMPARE(int(WorkLog()->Steps().size()), before);

        // In English, the words are English.
        delete window;
        Open(QStringLiteral("en"));
        Fill(QStringLiteral("30"), QString(), QStringLiteral("5 H"), QStringLiteral("50"));
        QVERIFY2(window->lbC->text().startsWith(u"The unit"), qPrintable(window->lbC->text()));
    }

    // «С приставками СИ»: a real value with its prefix, on the very digits
    // the number text writes of it; the complex forms and the panels keep
    // their number text.
    void engineeringOnTheNumberTextsDigits()
    {
        Form1->spPre->SetValue(5);
        Form1->spDig->SetValue(6);
        const QString panel = Form1->Frame21->edReal->text();
        Open();
        Fill(QStringLiteral("2 кОм"), QStringLiteral("0.1 мГн"), QStringLiteral("100 мкФ"), QStringLiteral("50"));
        QCOMPARE(ValueOf("X_L"), "3FFA:80ADFC90B938CE36 " + kZero);  // π/100, a bit below X_C's 1/X_C
        QCOMPARE(window->Cell("X_L", TElementsWindow::colAlgebraic), u"0.031416 Ом");
        QCOMPARE(window->Cell("X_C", TElementsWindow::colAlgebraic), u"31.831000 Ом");
        const QString z = window->Cell("Z", TElementsWindow::colAlgebraic);
        const QString y = window->Cell("Y", TElementsWindow::colExponential);

        window->chEngineering->setFocus();
        QTest::keyClick(window->chEngineering, Qt::Key_Space);
        QVERIFY(window->chEngineering->isChecked());
        QCOMPARE(window->Cell("X_L", TElementsWindow::colAlgebraic), u"31.416 мОм");
        QCOMPARE(window->Cell("X_C", TElementsWindow::colAlgebraic), u"31.831 Ом");
        QCOMPARE(window->Cell("f0", TElementsWindow::colAlgebraic),
                 u"1.5915 кГц");  // FormatNumber: 1,591.5 (1/(2π·10^-4))
        QCOMPARE(window->Cell("X_L", TElementsWindow::colFormula),
                 u"X_L = 2π·f·L = 2π·50 Гц·0.1 мГн = 31.416 мОм");
        QCOMPARE(window->Cell("Z", TElementsWindow::colFormula),
                 QStringLiteral("Z = R + j(X_L − X_C) = 2 кОм + j(31.416 мОм − 31.831 Ом) = ") + z);
        QCOMPARE(window->Cell("Z", TElementsWindow::colAlgebraic), z);
        QCOMPARE(window->Cell("Y", TElementsWindow::colExponential), y);
        QCOMPARE(Form1->Frame21->edReal->text(), panel);
        // The record keeps the number text.
        QVERIFY(LastToolStep()->words.russian.contains(u"= 0.031416 Ом"));

        QTest::keyClick(window->chEngineering, Qt::Key_Space);
        QCOMPARE(window->Cell("X_L", TElementsWindow::colAlgebraic), u"0.031416 Ом");
    }

    // Working again replaces the tool's own results; a quantity of the
    // learner's under a result's name is kept and the result takes a free name.
    void workingAgainKeepsTheLearnersQuantities()
    {
        Open();
        Fill(QStringLiteral("30"), QStringLiteral("0.2"), QString(), QStringLiteral("50"));
        const int count = int(Quantities()->All().size());
        QCOMPARE(count, 6);
        Fill(QStringLiteral("40"), QStringLiteral("0.2"), QString(), QStringLiteral("50"));
        QCOMPARE(int(Quantities()->All().size()), count);
        QCOMPARE(ValueOf("Z").left(21), u"4004:A000000000000000");  // 40
        QVERIFY(window->lbMessage->text().isEmpty());

        // The learner's own Z.
        const NamedQuantity mine{QStringLiteral("Z"), ValueKind::Ohm,
                                 Quantities()->NumberOfParts(NumberForm::Algebraic, float80::FromWhole(false, 7),
                                                             float80::Bits{})};
        QCOMPARE(Quantities()->Replace(mine), NameOutcome::Taken);
        Fill(QStringLiteral("50"), QStringLiteral("0.2"), QString(), QStringLiteral("50"));
        QCOMPARE(ValueOf("Z").left(21), u"4001:E000000000000000");  // 7, kept
        QCOMPARE(ValueOf("Z2").left(21), u"4004:C800000000000000");  // 50
        QCOMPARE(window->lbMessage->text(), u"Имена уже заняты, результаты названы: Z2.");
        QVERIFY(window->RowOf("Z2") >= 0);
        QCOMPARE(LastToolStep()->results[3].name, u"Z2");
    }

    // Nothing of the tool is made at start; F6 makes it, its row of the
    // workbench's tools, from the main window, with the keyboard in its
    // first field, in the user's language, and brings the same one forward
    // after.
    void madeOnFirstUseByF6()
    {
        const auto tool = [] { return qobject_cast<TElementsWindow*>(ToolWidget(QStringLiteral("elements"))); };
        QVERIFY(!tool());
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F6);
        QPointer<TElementsWindow> made = tool();
        QVERIFY(made);
        QVERIFY(QTest::qWaitForWindowExposed(made->window()));
        QVERIFY(WaitUntilActive(made));
        QCOMPARE(made->Language(), u"en");  // C.UTF-8
        QCOMPARE(made->windowTitle(), u"Elements");
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F6);
        QCOMPARE(tool(), made.data());
        QVERIFY(WaitUntilActive(made));
        QCOMPARE(QApplication::focusWidget(), made->edR);
    }

    // Each control has a name a screen reader says and a key of its own.
    void keyboardAndNames()
    {
        Open();
        for (QWidget* control : std::initializer_list<QWidget*>{window->edR, window->edL, window->edC, window->edF,
                                                                 window->btWork, window->chEngineering,
                                                                 window->tbResults})
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), window->edC);
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), window->edF);
        Type(window->edF, QStringLiteral("50"));
        QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
        Type(window->edR, QStringLiteral("5"));
        // Tab from the last field to the button, Space presses it.
        window->edF->setFocus();
        QTest::keyClick(window->edF, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->btWork);
        QTest::keyClick(window->btWork, Qt::Key_Space);
        QCOMPARE(ValueOf("Z").left(21), u"4001:A000000000000000");  // 5
        QTest::keyClick(window->btWork, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->chEngineering);
    }
};

PHASORIX_UI_TEST_MAIN(ElementsTest)
#include "ElementsTest.moc"
