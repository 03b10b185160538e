// The record of the work against the real main window: the engine's table of
// operations is what the buttons run and what the record and the diagram
// name; every action and conversion is one step with the fields it read and
// wrote, a fault is recorded with the fields written before it stopped the
// action, and typing is no step.
#include <QCheckBox>

#include "OpenTools.h"
#include "Controls.h"
#include "DiagramWindow.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// Four texts held apart, for running an operation of the table by hand.
class Texts : public NumberPanel {
public:
    explicit Texts(const NumberPanel& panel)
    {
        for (const Field field : {Field::Abs, Field::Pwr, Field::Real, Field::Img}) texts_[std::size_t(field)] = panel.Text(field);
    }
    std::string Text(Field field) const override { return texts_[std::size_t(field)]; }
    void SetText(Field field, const std::string& text) override { texts_[std::size_t(field)] = text; }

private:
    std::array<std::string, 4> texts_;
};

TFrame2* PanelAt(int index)
{
    return std::array<TFrame2*, 3>{Form1->Frame21, Form1->Frame22, Form1->Frame23}[std::size_t(index)];
}

QLineEdit* EditOf(int panel, Field field)
{
    TFrame2* frame = PanelAt(panel);
    return std::array<QLineEdit*, 4>{frame->edAbs, frame->edPwr, frame->edReal, frame->edImg}[std::size_t(field)];
}

TButton* ButtonOf(const Operation& operation)
{
    auto* frame = Form1->findChild<TFrame3*>(QString::fromUtf8(operation.frame.data(), qsizetype(operation.frame.size())));
    return frame ? frame->findChild<TButton*>(QString::fromUtf8(operation.button.data(), qsizetype(operation.button.size())))
                 : nullptr;
}

// Types number 1 = 30 + j40 (50∠53.13) and number 2 = 3 − j4 (5∠−53.13).
void TypeOperands()
{
    const std::array<std::array<const char*, 4>, 2> texts{{{"50", "53.13", "30", "40"}, {"5", "-53.13", "3", "-4"}}};
    for (int panel = 0; panel < 2; ++panel)
        for (const Field field : {Field::Abs, Field::Pwr, Field::Real, Field::Img})
            Type(EditOf(panel, field), QString::fromLatin1(texts[std::size_t(panel)][std::size_t(field)]));
}


}  // namespace

Q_DECLARE_METATYPE(const Operation*)

class WorkLogTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenWindows(); }
    void cleanup() { DestroyWindows(); }

    // Each button runs its row's action; the others stay disabled.
    void buttonsRunTheTable_data()
    {
        QTest::addColumn<const Operation*>("operation");
        for (const Operation& operation : kOperations) QTest::newRow(operation.name.data()) << &operation;
    }
    void buttonsRunTheTable()
    {
        QFETCH(const Operation*, operation);
        for (TFrame3* frame : {Form1->Frame31, Form1->Frame32})
            for (TButton* button : frame->Buttons())
                QCOMPARE(button->isEnabled(),
                         OperationOfButton(frame->objectName().toStdString(), button->objectName().toStdString()) != nullptr);
        TypeOperands();
        const Texts n1(*Form1->Frame21), n2(*Form1->Frame22);
        Texts expected(*Form1->Frame23);
        operation->action(n1, n2, expected, *Form1);

        TButton* button = ButtonOf(*operation);
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        for (const Field field : {Field::Abs, Field::Pwr, Field::Real, Field::Img})
            QCOMPARE(Form1->Frame23->Text(field), expected.Text(field));

        // One step, naming the row, with the fields the row reads and writes in its order.
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(steps.size(), 1);
        const WorkStep& step = steps.first();
        QCOMPARE(step.operation, operation);
        QList<FieldText> read, written;
        for (const FieldStep& fieldStep : operation->steps) {
            const int panel = fieldStep.panel == Operand::Number1 ? 0 : fieldStep.panel == Operand::Number2 ? 1 : 2;
            (panel < 2 ? read : written) << FieldText{panel, fieldStep.field, EditOf(panel, fieldStep.field)->text()};
        }
        QCOMPARE(step.read, read);
        QCOMPARE(step.written, written);
        QVERIFY(step.fault.isEmpty());

        // The diagram draws the same row's construction.
        ShowDiagramWindow();
        QCOMPARE(DiagramWindow()->Scene().operation, operation);
    }

    // A fault ends the action: one step, with the box's words and the
    // fields written before it.
    void faultStopsTheStepHalfWay_data()
    {
        QTest::addColumn<QString>("button");  // "Frame31.Button3", or a panel's "Frame21.Button1"
        QTest::addColumn<QStringList>("texts");  // typed before: "PANEL.FIELD=TEXT"
        QTest::addColumn<QList<int>>("written");  // the answer's (or the panel's) fields written, by Field
        QTest::addColumn<QString>("fault");
        QTest::newRow("product: modulus written, number 2's argument not a number")
            << "Frame31.Button3" << QStringList{"Frame21.edAbs=2", "Frame22.edAbs=3", "Frame22.edPwr=abc"}
            << QList<int>{int(Field::Abs)} << "'abc' is not a valid floating point value.";
        QTest::newRow("ratio by zero: nothing written")
            << "Frame31.Button5" << QStringList{"Frame21.edAbs=2", "Frame22.edAbs=0"} << QList<int>{}
            << "Floating point division by zero.";
        QTest::newRow("parallel sum of opposites: nothing written")
            << "Frame32.Button2" << QStringList{"Frame21.edReal=1", "Frame22.edReal=-1"} << QList<int>{}
            << "Floating point division by zero.";
        QTest::newRow(">> of number 1 with a modulus that is no number")
            << "Frame21.Button1" << QStringList{"Frame21.edAbs=x"} << QList<int>{}
            << "'x' is not a valid floating point value.";
    }
    void faultStopsTheStepHalfWay()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, written);
        QFETCH(QString, fault);
        for (const QString& text : texts) {
            const qsizetype equals = text.indexOf(u'=');
            Type(qobject_cast<QLineEdit*>(Control(text.left(equals))), text.mid(equals + 1));
        }
        BoxAnswerer answerer;
        QTest::mouseClick(qobject_cast<QAbstractButton*>(Control(button)), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return answerer.boxes.size() == 1; }));
        QCOMPARE(answerer.boxes.first().text, fault);

        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(steps.size(), 1);
        const WorkStep& step = steps.first();
        QCOMPARE(step.fault, fault);
        const int panel = button.startsWith(u"Frame2") ? button.mid(6, 1).toInt() - 1 : 2;
        QList<FieldText> expected;
        for (const int field : written) expected << FieldText{panel, Field(field), EditOf(panel, Field(field))->text()};
        QCOMPARE(step.written, expected);
        QCOMPARE(step.operation != nullptr, !button.startsWith(u"Frame2"));
        QCOMPARE(step.conversion != nullptr, button.startsWith(u"Frame2"));
    }

    // Typing records nothing; a conversion is a step of its panel, with the
    // Format settings that applied to it.
    void typingIsNoStep()
    {
        Type(Form1->Frame22->edAbs, QStringLiteral("2"));
        Type(Form1->Frame22->edPwr, QStringLiteral("90"));
        QVERIFY(WorkLog()->Steps().isEmpty());
        Type(Form1->spPre, QStringLiteral("2"));
        QTest::mouseClick(Form1->chDeg, Qt::LeftButton);
        QTest::mouseClick(Form1->Frame22->Button1, Qt::LeftButton);
        QCOMPARE(WorkLog()->Steps().size(), 1);
        const WorkStep& step = WorkLog()->Steps().first();
        QCOMPARE(step.number, 1);
        QCOMPARE(step.panel, 1);
        QCOMPARE(step.conversion, ConversionOfButton("Button1"));
        QCOMPARE(step.read, (QList<FieldText>{{1, Field::Pwr, "90"}, {1, Field::Abs, "2"}}));
        QCOMPARE(step.written, (QList<FieldText>{{1, Field::Real, Form1->Frame22->edReal->text()},
                                                 {1, Field::Img, Form1->Frame22->edImg->text()}}));
        QVERIFY(!step.degrees);
        QCOMPARE(step.precision, 2);
        QCOMPARE(step.digits, 4);
    }
};

PHASORIX_UI_TEST_MAIN(WorkLogTest)
#include "WorkLogTest.moc"
