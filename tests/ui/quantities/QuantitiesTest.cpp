// The named quantities against the real main window: a quantity made from a
// panel as it stands (an answer over 1000, written grouped, included) keeps
// its texts for the panels and its value for the tools; names by the one
// rule, taken or free; making, replacing, renaming and deleting as steps of
// the record.
#include <QSignalSpy>

#include "ToolBench.h"
#include "Quantities.h"
#include "UiTest.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

QString Text(int panel, Field field)
{
    return QString::fromStdString(WorkLog()->Panel(std::size_t(panel)).Text(field));
}

NamedQuantity Made(const QString& name, const NumberTexts& texts, ValueKind kind = ValueKind::None)
{
    const QuantityReading reading = ReadQuantityNumber(texts, true, {".", ","});
    if (!reading.Ok()) qFatal("no number");
    return {name, kind, reading.number};
}

const ToolStep* LastToolStep()
{
    const QList<WorkStep>& steps = WorkLog()->Steps();
    return steps.isEmpty() || !steps.back().tool ? nullptr : steps.back().tool.get();
}

}  // namespace

class QuantitiesTest : public WindowTest {
    Q_OBJECT

private slots:
    // 1000 + j200 plus 200 is "1,200.0000" + j"200.0000": a text the number
    // text does not read back, a value the quantity keeps exactly.
    void aPanelOverAThousandByName()
    {
        DoAll({"1.edReal=1000", "1.edImg=200", "2.edReal=200", "2.edImg=0", "press Frame32.Button1"});
        QCOMPARE(Text(2, Field::Real), u"1,200.0000");
        TQuantities& quantities = *Quantities();
        const QuantityReading reading = quantities.NumberOfPanel(2);
        QVERIFY(reading.Ok());
        // Typed with the Russian layout's Е.
        QCOMPARE(quantities.Add({QStringLiteral("Е1"), ValueKind::Ohm, reading.number}), NameOutcome::Taken);
        const NamedQuantity* e1 = quantities.Find(QStringLiteral("E1"));
        QVERIFY(e1);
        QCOMPARE(e1->name, u"Е1");
        QCOMPARE(e1->kind, ValueKind::Ohm);
        const std::optional<exact::ComplexBits> value = quantities.Value(QStringLiteral("E1"));
        QVERIFY(value);
        QCOMPARE(float80::Hex(value->real), "4009:9600000000000000");       // 1200
        QCOMPARE(float80::Hex(value->imaginary), "4006:C800000000000000");  // 200
        // A tool reads it by name, exactly.
        QCOMPARE(quantities.ExactValue(QStringLiteral("E1")),
                 (exact::Complex{exact::Rational::Parse("1200"), exact::Rational::Parse("200")}));
        // Its other form as the answer's "<<" writes it (four significant digits).
        QCOMPARE(quantities.TextsIn(*e1, NumberForm::Exponential),
                 (NumberTexts{NumberForm::Exponential, "1,217.0000", "9.4620"}));

        // Back into number 1 exactly as written, as a step of the record.
        DoAll({"1.edReal=0", "1.edImg=0"});
        QVERIFY(quantities.PutIntoPanel(QStringLiteral("E1"), 0));
        QCOMPARE(Text(0, Field::Real), u"1,200.0000");
        QCOMPARE(Text(0, Field::Img), u"200.0000");
        const WorkStep& put = WorkLog()->Steps().back();
        QCOMPARE(put.put, PutSource::Quantity);
        QCOMPARE(put.typed, u"Е1");
        QVERIFY(!quantities.PutIntoPanel(QStringLiteral("E1"), 2));
        QVERIFY(!quantities.PutIntoPanel(QStringLiteral("E9"), 1));
    }

    // An exponential quantity goes back only where Градусы reads its argument
    // in the unit it was made in.
    void anArgumentInItsOwnUnit()
    {
        TQuantities& quantities = *Quantities();
        QCOMPARE(quantities.Add(Made(QStringLiteral("E2"), {NumberForm::Exponential, "50", "30"}, ValueKind::Volt)),
                 NameOutcome::Taken);
        Do("deg=0");
        QVERIFY(!quantities.PutIntoPanel(QStringLiteral("E2"), 1));
        QCOMPARE(Text(1, Field::Abs), u"0");
        Do("deg=1");
        QVERIFY(quantities.PutIntoPanel(QStringLiteral("E2"), 1));
        QCOMPARE(Text(1, Field::Abs), u"50");
        QCOMPARE(Text(1, Field::Pwr), u"30");
        QCOMPARE(WorkLog()->LastWritten(1), PanelForm::Exponential);
    }

    void namesTakenOrFree()
    {
        TQuantities& quantities = *Quantities();
        const NamedQuantity z = Made(QStringLiteral("Z_L"), {NumberForm::Algebraic, "0", "31.4"}, ValueKind::Ohm);
        QCOMPARE(quantities.Add(z), NameOutcome::Taken);
        QCOMPARE(quantities.Add(z), NameOutcome::Exists);
        QCOMPARE(quantities.AddAsFree(z), u"Z_L2");
        QCOMPARE(quantities.AddAsFree(z), u"Z_L3");
        QCOMPARE(quantities.Add(Made(QStringLiteral("Z1"), {NumberForm::Algebraic, "10", "20"})), NameOutcome::Taken);
        QCOMPARE(quantities.FreeName(QStringLiteral("Z1")), u"Z1_2");
        QCOMPARE(quantities.FreeName(QStringLiteral(" Z9 ")), u"Z9");
        QCOMPARE(quantities.FreeName(QStringLiteral("1Z")), QString());
        // A name of 32 characters makes room for its number.
        const QString longest(32, u'a');
        QCOMPARE(quantities.Add(Made(longest, {NumberForm::Algebraic, "1", "0"})), NameOutcome::Taken);
        QCOMPARE(quantities.FreeName(longest), QString(31, u'a') + u'2');
        QCOMPARE(quantities.Add(Made(QStringLiteral("1Z"), {NumberForm::Algebraic, "1", "0"})), NameOutcome::BadName);

        // Replacing keeps the name as first written and the place.
        QCOMPARE(quantities.Replace(Made(QStringLiteral("z1"), {NumberForm::Algebraic, "1", "1"})), NameOutcome::Taken);
        QCOMPARE(quantities.All().size(), 6);  // z1 is a name of its own: case counts
        QCOMPARE(quantities.Replace(Made(QStringLiteral("Z1"), {NumberForm::Algebraic, "5", "6"})), NameOutcome::Taken);
        QCOMPARE(quantities.All()[3].number.texts.first, "5");

        QCOMPARE(quantities.Rename(QStringLiteral("Z_L2"), QStringLiteral("Z_L")), NameOutcome::Exists);
        QCOMPARE(quantities.Rename(QStringLiteral("Z_L2"), QStringLiteral("Z 2")), NameOutcome::BadName);
        QCOMPARE(quantities.Rename(QStringLiteral("Q"), QStringLiteral("R")), NameOutcome::NotFound);
        QCOMPARE(quantities.Rename(QStringLiteral("Z_L2"), QStringLiteral("Z_C")), NameOutcome::Taken);
        QVERIFY(quantities.Find(QStringLiteral("Z_C")));

        // Deleted and brought back, last first; a name taken since gives a free one.
        QCOMPARE(quantities.Remove(QStringLiteral("Z_C")), NameOutcome::Taken);
        QCOMPARE(quantities.Remove(QStringLiteral("Z1")), NameOutcome::Taken);
        QCOMPARE(quantities.Add(Made(QStringLiteral("Z_C"), {NumberForm::Algebraic, "0", "-5"})), NameOutcome::Taken);
        QCOMPARE(quantities.Restore(), u"Z1");
        QCOMPARE(quantities.Restore(), u"Z_C2");
        QCOMPARE(quantities.Find(QStringLiteral("Z_C2"))->number.texts.second, "31.4");
        QVERIFY(!quantities.CanRestore());
        QCOMPARE(quantities.Restore(), QString());
    }

    // Each change is said, and is a tool step of the record with the value;
    // a tool that names its results in its own step adds none.
    void changesSaidAndRecorded()
    {
        TQuantities& quantities = *Quantities();
        QSignalSpy changed(&quantities, &TQuantities::QuantitiesChanged);
        QSignalSpy renamed(&quantities, &TQuantities::Renamed);
        const qsizetype before = WorkLog()->Steps().size();
        QCOMPARE(quantities.Add(Made(QStringLiteral("I"), {NumberForm::Exponential, "2", "-30"}, ValueKind::Ampere)),
                 NameOutcome::Taken);
        QVERIFY(LastToolStep());
        QCOMPARE(LastToolStep()->tool, u"Quantities");
        QCOMPARE(LastToolStep()->results,
                 QList<ToolValue>{ToolValue::Complex(QStringLiteral("I"), PanelForm::Exponential, QStringLiteral("2"),
                                                     QStringLiteral("-30"), ValueKind::Ampere)});
        QCOMPARE(quantities.Rename(QStringLiteral("I"), QStringLiteral("I1")), NameOutcome::Taken);
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed[0], (QVariantList{QStringLiteral("I"), QStringLiteral("I1")}));
        QCOMPARE(LastToolStep()->words.russian, u"Величина I переименована");
        QCOMPARE(LastToolStep()->results[0].name, u"I1");
        QCOMPARE(quantities.Remove(QStringLiteral("I1")), NameOutcome::Taken);
        QCOMPARE(LastToolStep()->words.english, u"Quantity deleted");
        QCOMPARE(LastToolStep()->inputs[0].name, u"I1");
        QCOMPARE(WorkLog()->Steps().size(), before + 3);
        QCOMPARE(quantities.Add(Made(QStringLiteral("S"), {NumberForm::Algebraic, "1", "1"}), QuantityStep::InToolStep),
                 NameOutcome::Taken);
        QCOMPARE(WorkLog()->Steps().size(), before + 3);
        QCOMPARE(changed.size(), 4);
    }
};

PHASORIX_UI_TEST_MAIN(QuantitiesTest)
#include "QuantitiesTest.moc"
