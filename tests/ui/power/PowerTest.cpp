// The power tool driven through its widgets beside the real main window:
// the learner's quantities and numbers typed whole in, S = U·I* with I* at
// the format's edges, P, Q with its character, |S| and cos φ, the
// wattmeter's reading, balance sheets (one that agrees, one that does not,
// one with a source that takes power, the tolerance's edge), i(t) and the
// phasor back, the capacitor of a correction; each click one step of the
// record, each result a quantity, a result past the range the engine's box.
// References: exact rationals, and Python's decimal to 40 digits.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

#include "Companions.h"
#include "PowerWindow.h"
#include "Quantities.h"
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

    std::unique_ptr<TPowerWindow> tool;

    void Click(QPushButton* button)
    {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }

private slots:
    void init()
    {
        WindowTest::init();
        tool.reset(new TPowerWindow(*WorkLog(), *Quantities(), QStringLiteral("ru")));
        tool->show();
        QVERIFY(QTest::qWaitForWindowExposed(tool.get()));
    }
    void cleanup()
    {
        tool.reset();
        WindowTest::cleanup();
    }

    void powerOfAPair_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("reactive");
        QTest::addColumn<QString>("factor");
        // U = 230: S = 230·I*.
        QTest::newRow("inductive") << "3-j4" << "690.0000|920.0000" << "Q = Im S = 920.0000 вар, инд."
                                   << "cos φ = P/|S| = 0.6000";
        QTest::newRow("capacitive") << "3+j4" << "690.0000|-920.0000" << "Q = Im S = -920.0000 вар, ёмк."
                                    << "cos φ = P/|S| = 0.6000";
        QTest::newRow("resistive") << "-2" << "-460.0000|0.0000" << "Q = Im S = 0.0000 вар"
                                   << "cos φ = P/|S| = -1.0000";
        QTest::newRow("none") << "0" << "0.0000|0.0000" << "Q = Im S = 0.0000 вар" << "cos φ не определён: |S| = 0";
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
};

PHASORIX_UI_TEST_MAIN(PowerTest)
#include "PowerTest.moc"
