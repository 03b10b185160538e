// The power tool driven through its widgets beside the real main window:
// the learner's quantities and numbers typed whole in, S = U·I* with I* at
// the format's edges, P, Q with its character, |S| and cos φ, the
// wattmeter's reading, balance sheets (one that agrees, one that does not,
// one with a source that takes power, the tolerance's edge), i(t) and the
// phasor back, the capacitor of a correction; each click one step of the
// record, each result a quantity, a result past the range the engine's box.
// References: exact rationals, and Python's decimal to 40 digits.
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <tuple>

#include "Guide.h"
#include "HelpWindow.h"
#include "PowerWindow.h"
#include "Quantities.h"
#include "ToolBench.h"
#include "UiTest.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

void AddQuantity(const QString& name, const QString& real, const QString& imaginary, ValueKind kind)
{
    const QuantityReading reading =
        ReadQuantityNumber({NumberForm::Algebraic, real.toStdString(), imaginary.toStdString()}, true, {".", ","});
    if (!reading.Ok()) qFatal("no number");
    if (Quantities()->Add({name, kind, reading.number}) != NameOutcome::Taken) qFatal("not taken");
}

const ToolStep* LastToolStep()
{
    const QList<WorkStep>& steps = WorkLog()->Steps();
    return steps.isEmpty() || !steps.back().tool ? nullptr : steps.back().tool.get();
}

// A result of the last step by its name: "first|second", or a real's text.
QString ResultOf(const QString& name)
{
    const ToolStep* step = LastToolStep();
    if (!step) return QStringLiteral("(no step)");
    for (const ToolValue& value : step->results)
        if (value.name == name) return value.shape == ToolValue::Shape::Complex ? value.first + u'|' + value.second
                                                                                  : value.first;
    return QStringLiteral("(none)");
}

QString Hex(const QString& quantity, bool imaginary = false)
{
    const std::optional<exact::ComplexBits> value = Quantities()->Value(quantity);
    if (!value) return QStringLiteral("(none)");
    return QString::fromStdString(float80::Hex(imaginary ? value->imaginary : value->real));
}

}  // namespace

class PowerTest : public WindowTest {
    Q_OBJECT

    TPowerWindow* tool = nullptr;

    void Click(QPushButton* button)
    {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }

private slots:
    void init()
    {
        WindowTest::init();
        // F7 from the calculator makes it, in the workbench.
        QVERIFY(!ToolWidget(QStringLiteral("power")));
        QTest::keyClick(Form1, Qt::Key_F7);
        tool = qobject_cast<TPowerWindow*>(ToolWidget(QStringLiteral("power")));
        QVERIFY(tool);
        QVERIFY(QTest::qWaitForWindowExposed(tool->window()));
        QTRY_VERIFY(tool->isVisible());
    }

    void powerOfAPair_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("reactive");
        QTest::addColumn<QString>("factor");
        // U = 230: S = 230·I*.
        QTest::newRow("inductive") << "3-j4" << "690.0000|920.0000" << "Q = Im S = 920.0000 var, inductive"
                                   << "cos φ = P/|S| = 0.6000";
        QTest::newRow("capacitive") << "3+j4" << "690.0000|-920.0000" << "Q = Im S = −920.0000 var, capacitive"
                                    << "cos φ = P/|S| = 0.6000";
        QTest::newRow("resistive") << "-2" << "-460.0000|0.0000" << "Q = Im S = 0.0000 var"
                                   << "cos φ = P/|S| = −1.0000";
        QTest::newRow("none") << "0" << "0.0000|0.0000" << "Q = Im S = 0.0000 var" << "cos φ is undefined: |S| = 0";
    }
    // U by a quantity's name, I typed whole: the results in the labels, in
    // one step of the record and as quantities.
    void powerOfAPair()
    {
        QFETCH(QString, current);
        AddQuantity(QStringLiteral("U1"), QStringLiteral("230"), QStringLiteral("0"), ValueKind::Volt);
        const qsizetype before = WorkLog()->Steps().size();
        Type(tool->edVoltage, QStringLiteral("U1"));
        Type(tool->edCurrent, current);
        Click(tool->btPower);
        QCOMPARE(tool->lbRefusal->text(), QString());
        QCOMPARE(WorkLog()->Steps().size(), before + 1);
        const ToolStep* step = LastToolStep();
        QVERIFY(step);
        QCOMPARE(step->tool, u"Power");
        QCOMPARE(step->inputs.size(), 2);
        QCOMPARE(step->inputs[0].name, u"U1");
        QCOMPARE(step->inputs[0].kind, ValueKind::Volt);
        QTEST(ResultOf(QStringLiteral("S")), "power");
        QTEST(tool->lbReactive->text(), "reactive");
        QTEST(tool->lbFactor->text(), "factor");
        const NamedQuantity* s = Quantities()->Find(QStringLiteral("S"));
        QVERIFY(s);
        QCOMPARE(s->kind, ValueKind::VoltAmpere);
        QVERIFY(Quantities()->Find(QStringLiteral("P")));
        QCOMPARE(Quantities()->Find(QStringLiteral("Q"))->kind, ValueKind::Var);
        // Computed again, the tool's own results are replaced, not doubled.
        const qsizetype quantities = Quantities()->All().size();
        Click(tool->btPower);
        QCOMPARE(Quantities()->All().size(), quantities);
    }

    // I* and S at the format's edges, typed whole: a current near the
    // largest finite one times 1 is S itself, times 2 the engine's overflow in its
    // box, recorded as the step's fault; the smallest denormal is S's P
    // exactly, though four digits show it as 0.
    void edgesOfTheFormat()
    {
        BoxAnswerer answerer;
        Type(tool->edVoltage, QStringLiteral("1"));
        Type(tool->edCurrent, QStringLiteral("1.18973149535723176502E4932+j0"));
        Click(tool->btPower);
        QCOMPARE(tool->lbRefusal->text(), QString());
        // The text's own value, three steps below the largest finite one.
        QCOMPARE(Hex(QStringLiteral("P")), u"7FFE:FFFFFFFFFFFFFFFC");
        QCOMPARE(ResultOf(QStringLiteral("I*")), u"1.19E4932|0.0000");
        QVERIFY(answerer.boxes.isEmpty());

        Type(tool->edVoltage, QStringLiteral("2"));
        const qsizetype before = WorkLog()->Steps().size();
        Click(tool->btPower);
        QTRY_COMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, u"Floating point overflow.");
        QCOMPARE(WorkLog()->Steps().size(), before + 1);
        QCOMPARE(LastToolStep()->fault, u"Floating point overflow.");
        QVERIFY(LastToolStep()->results.isEmpty());

        // 2^-16445, the smallest denormal, as I's imaginary part: −j·that in I*.
        Type(tool->edVoltage, QStringLiteral("j1"));
        Type(tool->edCurrent, QStringLiteral("0+j3.6451995318824746025E-4951"));
        Click(tool->btPower);
        QCOMPARE(Hex(QStringLiteral("P")), u"0000:0000000000000001");
        QCOMPARE(Hex(QStringLiteral("Q")), u"0000:0000000000000000");
        QCOMPARE(tool->lbFactor->text(), u"cos φ = P/|S| = 1.0000");
        QCOMPARE(answerer.boxes.size(), 1);
    }

    // In Russian: the character of Q, the undefined cos φ, the units and
    // the mark, as the tool made for a Russian user writes them.
    void russianWords()
    {
        TPowerWindow russian(*WorkLog(), *Quantities(), QStringLiteral("ru"));
        russian.show();
        QVERIFY(QTest::qWaitForWindowExposed(&russian));
        QCOMPARE(russian.windowTitle(), u"Мощность");
        const auto power = [&](const QString& current) {
            Type(russian.edVoltage, QStringLiteral("230"));
            Type(russian.edCurrent, current);
            Click(russian.btPower);
        };
        power(QStringLiteral("3-j4"));
        QCOMPARE(russian.lbReactive->text(), u"Q = Im S = 920.0000 вар, инд.");
        // 1150 with its thousands separator, quoted as the number text quotes
        // what reads back no more.
        QCOMPARE(russian.lbApparent->text(), u"|S| = «1,150.0000» ВА");
        power(QStringLiteral("3+j4"));
        QCOMPARE(russian.lbReactive->text(), u"Q = Im S = −920.0000 вар, ёмк.");
        power(QStringLiteral("0"));
        QCOMPARE(russian.lbFactor->text(), u"cos φ не определён: |S| = 0");
        Type(russian.edCurrent, QStringLiteral("abc"));
        Click(russian.btPower);
        QCOMPARE(russian.lbRefusal->text(), u"«abc» — не число и не имя величины.");
        // A source taking power, against a tolerance of 1 %.
        QVERIFY(russian.SetSheetText(QStringLiteral("1\nemf-against\t10\t2\nload-impedance\t5\t1")));
        Click(russian.btBalance);
        QCOMPARE(russian.tbRows->item(0, 5)->text(), u"источник потребляет мощность");
        // The sheet writes its numbers as the number text does, "−" and all.
        QCOMPARE(russian.tbRows->item(0, 3)->text(), u"−20.0000");
        QCOMPARE(russian.lbMark->text(), u"✗ баланс не сходится: расхождение больше 1.0000 %");
    }

    // The wattmeter on the pair named; a text that is neither a number nor
    // a name is refused beside the results, and nothing is recorded.
    void wattmeterAndRefusal()
    {
        AddQuantity(QStringLiteral("U_ab"), QStringLiteral("100"), QStringLiteral("50"), ValueKind::Volt);
        Type(tool->edWattVoltage, QStringLiteral("U_ab"));
        Type(tool->edWattCurrent, QStringLiteral("2-j1"));
        Click(tool->btWattmeter);
        // Re((100 + j50)(2 + j1)) = 200 − 50.
        QCOMPARE(tool->lbWattmeter->text(), u"P_W = Re(U·I*) = 150.0000 W");
        QCOMPARE(Quantities()->Find(QStringLiteral("P_W"))->kind, ValueKind::Watt);
        const qsizetype before = WorkLog()->Steps().size();
        Type(tool->edWattCurrent, QStringLiteral("I_nowhere"));
        Click(tool->btWattmeter);
        QCOMPARE(tool->lbRefusal->text(), u"“I_nowhere” is neither a number nor a quantity's name.");
        QCOMPARE(WorkLog()->Steps().size(), before);
    }

    void balance_data()
    {
        QTest::addColumn<QStringList>("rows");  // kind index, first, second
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("note");  // the second row's
        // E = 100, Z1 = 10 + j10, Z2 = 10 − j20: I1 = 5 − j5, I2 = 2 + j4,
        // I = 7 − j1; E·I* = 700 + j100 = 50·Z1 + 20·Z2.
        QTest::newRow("agrees") << QStringList{"0", "E", "I", "3", "Z1", "I1", "3", "Z2", "I2"} << "1"
                                << "0.0000|0.0000" << "δP = 0.0000 %, δQ = 0.0000 %"
                                << "✓ the balance agrees: within 1.0000 %" << "";
        // I2 read off as 2 + j3,9: loads 692,1 + j115,8.
        QTest::newRow("does not") << QStringList{"0", "E", "I", "3", "Z1", "I1", "3", "Z2", "2+j3.9"} << "1"
                                  << "7.9000|-15.8000" << "δP = 1.1290 %, δQ = −15.8000 %"
                                  << "✗ the balance does not agree: more than 1.0000 % off" << "";
        // A second EMF of 10 against a current of 2 takes 20 W: 20/680 off.
        const QStringList taking{"0", "E", "I", "1", "10", "2", "3", "Z1", "I1", "3", "Z2", "I2"};
        QTest::newRow("takes power") << taking << "1" << "-20.0000|0.0000" << "δP = −2.9410 %, δQ = 0.0000 %"
                                     << "✗ the balance does not agree: more than 1.0000 % off"
                                     << "the source takes power";
        QTest::newRow("within 3 %") << taking << "3" << "-20.0000|0.0000" << "δP = −2.9410 %, δQ = 0.0000 %"
                                    << "✓ the balance agrees: within 3.0000 %"
                                    << "the source takes power";
        // J = 1 + j1 at U = 10: U·J* = 10 − j10 for a load U·I* of 10 − j10.
        QTest::newRow("current source") << QStringList{"2", "1+j1", "10", "4", "10", "1+j1"} << "1"
                                        << "0.0000|0.0000" << "δP = 0.0000 %, δQ = 0.0000 %"
                                        << "✓ the balance agrees: within 1.0000 %" << "";
    }
    // The sheet filled through its own controls, rows by the quantities'
    // names or numbers typed whole; kept and read back as the task file
    // keeps it.
    void balance()
    {
        QFETCH(QStringList, rows);
        for (const auto& [name, real, imaginary, kind] :
             {std::tuple{"E", "100", "0", ValueKind::Volt}, {"I", "7", "-1", ValueKind::Ampere},
              {"Z1", "10", "10", ValueKind::Ohm}, {"I1", "5", "-5", ValueKind::Ampere},
              {"Z2", "10", "-20", ValueKind::Ohm}, {"I2", "2", "4", ValueKind::Ampere}})
            AddQuantity(QString::fromLatin1(name), QString::fromLatin1(real), QString::fromLatin1(imaginary), kind);
        tool->tabs->setCurrentIndex(1);
        for (qsizetype i = 0; i + 2 < rows.size(); i += 3) {
            tool->cbRowKind->setFocus();
            tool->cbRowKind->setCurrentIndex(rows[i].toInt());
            Type(tool->edRowFirst, rows[i + 1]);
            Type(tool->edRowSecond, rows[i + 2]);
            Click(tool->btAddRow);
        }
        QCOMPARE(tool->tbRows->rowCount(), int(rows.size() / 3));
        QFETCH(QString, tolerance);
        Type(tool->edTolerance, tolerance);
        const qsizetype before = WorkLog()->Steps().size();
        Click(tool->btBalance);
        QCOMPARE(tool->lbRefusal->text(), QString());
        QCOMPARE(WorkLog()->Steps().size(), before + 1);
        QTEST(ResultOf(QStringLiteral("dS")), "difference");
        QTEST(tool->lbPercent->text(), "percent");
        QTEST(tool->lbMark->text(), "mark");
        QTEST(tool->tbRows->item(1, 5)->text(), "note");
        QCOMPARE(Quantities()->Find(QStringLiteral("S_src"))->kind, ValueKind::VoltAmpere);
        QVERIFY(Quantities()->Find(QStringLiteral("S_load")));

        const QString sheet = tool->SheetText();
        TPowerWindow other(*WorkLog(), *Quantities(), QStringLiteral("en"));
        QVERIFY(other.SetSheetText(sheet));
        QCOMPARE(other.SheetText(), sheet);
        QVERIFY(!other.SetSheetText(QStringLiteral("1\nnothing\tE\tI")));
        QCOMPARE(other.SheetText(), sheet);
    }

    // The sheet goes with the task file in its own section: opened again,
    // it comes back; a row of no kind refuses the whole file with its line.
    void sheetInTheTaskFile()
    {
        const QString sheet = QStringLiteral("2\nemf\tE\tI\nload-impedance\tZ1\tI1");
        QVERIFY(tool->SetSheetText(sheet));
        const QByteArray task = Quantities()->TaskText();
        QVERIFY2(task.contains("power"), task.constData());
        QVERIFY(tool->SetSheetText(QStringLiteral("1\nload-voltage\tU\tI")));
        QVERIFY(Quantities()->OpenTask(task).Ok());
        QCOMPARE(tool->SheetText(), sheet);
        QCOMPARE(tool->tbRows->rowCount(), 2);

        QByteArray wrong = task;
        wrong.replace("| emf", "| emx");
        const TaskOpening refused = Quantities()->OpenTask(wrong);
        QVERIFY2(refused.toolReason.contains(u"emx"), qPrintable(refused.toolReason));
        QVERIFY(refused.line > 0);
        QCOMPARE(tool->SheetText(), sheet);
    }

    // i(t) of a current at 50 Hz with twelve digits: I_m = |5 − j5|·√2 =
    // 10, ω = 100π = 314.159265358979323846…, ψ = −45°; and back.
    void instantaneousValueAndBack()
    {
        AddQuantity(QStringLiteral("I1"), QStringLiteral("5"), QStringLiteral("-5"), ValueKind::Ampere);
        DoAll({"pre=12", "dig=12"});
        tool->tabs->setCurrentIndex(2);
        Type(tool->edWavePhasor, QStringLiteral("I1"));
        Click(tool->btWave);
        QCOMPARE(tool->lbWave->text(),
                 u"i1(t) = 10.000000000000·sin(314.159265359000t − 45.000000000000°) A");
        QCOMPARE(Hex(QStringLiteral("I1_m")), u"4002:A000000000000000");
        QCOMPARE(Quantities()->Find(QStringLiteral("I1_m"))->kind, ValueKind::Ampere);
        QCOMPARE(Hex(QStringLiteral("ω")), u"4007:9D1462CEAA19D7B9");

        DoAll({"pre=4", "dig=4"});
        Type(tool->edWaveAmplitude, QStringLiteral("10"));
        Type(tool->edWavePhase, QStringLiteral("-45"));
        Type(tool->edPhasorName, QStringLiteral("I_back"));
        Click(tool->btPhasor);
        QCOMPARE(tool->lbPhasor->text(), u"I_back = 7.0710∠−45.0000° = 5.0000 − j5.0000 A");
        // 10/√2 = 7.07106781186547524400844…, rounded once.
        QCOMPARE(Hex(QStringLiteral("I_back")).left(5), u"4001:");
        const NamedQuantity* back = Quantities()->Find(QStringLiteral("I_back"));
        QVERIFY(back);
        QCOMPARE(float80::Hex(back->number.first), "4001:E2463000F855FDA5");
        QCOMPARE(LastToolStep()->results.size(), 2);
    }

    // P = 1000 W at cos φ1 = 0.6 to 0.95, 220 V, 50 Hz: Q_C =
    // 1004.649228154470269753…, C = 6.607226889844681368…E-5 F.
    void correction()
    {
        DoAll({"pre=12", "dig=12"});
        tool->tabs->setCurrentIndex(3);
        Type(tool->edCorrectionPower, QStringLiteral("1000"));
        Type(tool->edCosine1, QStringLiteral("0.6"));
        Type(tool->edCorrectionVoltage, QStringLiteral("220"));
        Click(tool->btCorrection);
        QCOMPARE(tool->lbCapacitorPower->text(), u"Q_C = P·(tan φ1 − tan φ2) = 1,004.649228150000 var");
        QCOMPARE(ResultOf(QStringLiteral("C")), u"0.000066072269");
        QCOMPARE(Quantities()->Find(QStringLiteral("C"))->kind, ValueKind::Farad);
        QCOMPARE(LastToolStep()->inputs.size(), 5);
        // No capacitor where cos φ2 is below cos φ1.
        Type(tool->edCosine2, QStringLiteral("0.5"));
        Click(tool->btCorrection);
        QVERIFY(tool->lbCapacitorPower->text().endsWith(u" var (no capacitor is needed)"));
    }

    void guideExamples_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("example");
        for (const char* language : {"ru", "en"})
            for (const char* example : {"balance", "waves", "correction"})
                QTest::addRow("%s %s", language, example) << language << example;
    }
    // Each worked example of the guides is one click on its link in the help
    // window: the tool comes up with its quantities and fields; computed,
    // it writes every result line the guide quotes for it, in the guide's
    // language and separators.
    void guideExamples()
    {
        QFETCH(QString, language);
        QFETCH(QString, example);
        const Separators pinned = Application()->LocaleSeparators();
        const auto restore = qScopeGuard([pinned] { Application()->SetLocaleSeparators(pinned); });
        if (language == u"ru") Application()->SetLocaleSeparators({",", " "});
        const QString guide = ReadFile(GuidePath(language));
        const QString link = QStringLiteral("#tool-power-") + example;
        QVERIFY2(guide.contains(QStringLiteral("<a id=\"tool-power-%1\"></a>[").arg(example)), qPrintable(link));

        // The link's click, as the help window takes it, sets the example
        // up in the workbench's power tool.
        OpenTool(QStringLiteral("guide"));
        auto* help = qobject_cast<THelpWindow*>(ToolWidget(QStringLiteral("guide")));
        QVERIFY(help);
        tool->tabs->setCurrentIndex(0);
        help->FollowLink(QUrl(link));
        const int page = example == u"balance" ? 1 : example == u"waves" ? 2 : 3;
        QTRY_COMPARE(tool->tabs->currentIndex(), page);
        // The same in a tool of the guide's language, as its reader has it.
        TPowerWindow reader(*WorkLog(), *Quantities(), language);
        QVERIFY(reader.SetUpExample(example));
        QCOMPARE(reader.tabs->currentIndex(), page);
        for (QPushButton* button : {reader.btPower, reader.btBalance, reader.btWave, reader.btCorrection}) {
            reader.tabs->setCurrentWidget(button->parentWidget());
            Click(button);
        }
        QStringList shown;
        for (const QLabel* label : reader.findChildren<QLabel*>()) shown << label->text();
        // The branches' currents after I1, as the guide goes on.
        if (example == u"waves")
            for (const QString& phasor : {QStringLiteral("I2"), QStringLiteral("I")}) {
                Type(reader.edWavePhasor, phasor);
                Click(reader.btWave);
                shown << reader.lbWave->text();
            }
        const QRegularExpression block(QStringLiteral("<!-- results power-%1 -->\n(.*?)<!-- end of results -->")
                                           .arg(example),
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = block.match(guide);
        QVERIFY2(match.hasMatch(), qPrintable(example));
        int quoted = 0;
        static const QRegularExpression code(QStringLiteral("`([^`\n]+)`"));
        for (const QRegularExpressionMatch& line : code.globalMatch(match.captured(1))) {
            QVERIFY2(shown.contains(line.captured(1)),
                     qPrintable(line.captured(1) + QStringLiteral("\nnot among\n") + shown.join(u'\n')));
            ++quoted;
        }
        QVERIFY(quoted > 0);
    }
};

PHASORIX_UI_TEST_MAIN(PowerTest)
#include "PowerTest.moc"
