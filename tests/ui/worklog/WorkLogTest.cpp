// The record of the work against the real main window: the engine's table of
// operations is what the buttons run and what the record and the diagram
// name; every action and conversion is one step with the fields it read and
// wrote, a fault is recorded with the fields written before it stopped the
// action, and typing is no step.
#include <QCheckBox>

#include <stdexcept>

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

// The main window's row of an operation of the engine's table; null where none names it.
const OperationButton* RowOf(const Operation& operation)
{
    for (const OperationButton& row : kOperationButtons)
        if (row.operation == operation.name) return &row;
    return nullptr;
}

// The button that runs an operation; null where none does.
TButton* ButtonOf(const Operation& operation)
{
    const OperationButton* row = RowOf(operation);
    return row && row->frame ? Form1->*row->frame->*row->button : nullptr;
}

// Whether some row of the main window's table runs `button`.
bool Wired(const TButton* button)
{
    for (const OperationButton& row : kOperationButtons)
        if (row.frame && Form1->*row.frame->*row.button == button) return true;
    return false;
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

class WorkLogTest : public WindowTest {
    Q_OBJECT

private slots:
    // Every row of the engine's table has one row in the main window's: an
    // operation added to the engine and not to the window fails here, as
    // does a window row that names no operation or a button without its
    // handler.
    void everyOperationHasItsWindowRow()
    {
        for (const Operation& operation : kOperations) {
            int rows = 0;
            for (const OperationButton& row : kOperationButtons) rows += row.operation == operation.name;
            QVERIFY2(rows == 1, operation.name.data());
        }
        for (const OperationButton& row : kOperationButtons) {
            QVERIFY2(OperationNamed(row.operation), row.operation.empty() ? "(a row naming nothing)" : row.operation.data());
            QCOMPARE(row.frame == nullptr, row.button == nullptr);
            QCOMPARE(row.frame == nullptr, row.handler == nullptr);
        }
        // The conjugate is the tools' alone.
        QVERIFY(!ButtonOf(*OperationNamed("Conjugate")));
    }

    // Each button runs its row's action; the others stay disabled.
    void buttonsRunTheTable_data()
    {
        QTest::addColumn<const Operation*>("operation");
        for (const Operation& operation : kOperations)
            if (RowOf(operation) && RowOf(operation)->frame) QTest::newRow(operation.name.data()) << &operation;
    }
    void buttonsRunTheTable()
    {
        QFETCH(const Operation*, operation);
        for (TFrame3* frame : {Form1->Frame31, Form1->Frame32})
            for (TButton* button : frame->Buttons()) QCOMPARE(button->isEnabled(), Wired(button));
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

    // What a click runs is named where its button is wired and handed along
    // with the click: renamed buttons still record their own rows, the work
    // log and the diagram hear of each click's operation once, and the
    // diagram shows the row the log recorded.
    void aClickNamesItsOperationOnce()
    {
        ShowDiagramWindow();
        // The product's button renamed, and the sum's and the difference's
        // names swapped, after the window was made.
        Form1->Frame31->Button3->setObjectName(QStringLiteral("Renamed"));
        Form1->Frame32->Button1->setObjectName(QStringLiteral("Button6"));
        Form1->Frame32->Button6->setObjectName(QStringLiteral("Button1"));
        QObject context;
        QList<const Operation*> started;
        connect(Application(), &TApplication::ActionStarted, &context,
                [&](QObject*, const Action& action) { started << action.operation; });
        int recorded = 0;
        connect(WorkLog(), &TWorkLog::StepRecorded, &context, [&] { ++recorded; });
        TypeOperands();
        const struct {
            TButton* button;
            const char* operation;
            const char *first, *second;  // the answer's fields of the row's form
        } clicks[] = {
            {Form1->Frame31->Button3, "Product", "250.0000", "0.0000"},
            {Form1->Frame32->Button6, "Difference", "27.0000", "44.0000"},
            {Form1->Frame32->Button1, "Sum", "33.0000", "36.0000"},
        };
        for (const auto& click : clicks) {
            started.clear();
            recorded = 0;
            QTest::mouseClick(click.button, Qt::LeftButton);
            const Operation* operation = OperationNamed(click.operation);
            QCOMPARE(started, QList<const Operation*>{operation});
            QCOMPARE(recorded, 1);
            QCOMPARE(WorkLog()->Steps().last().operation, operation);
            const bool exponential = operation->Exponential();
            QCOMPARE(Form1->Frame23->Text(exponential ? Field::Abs : Field::Real), std::string(click.first));
            QCOMPARE(Form1->Frame23->Text(exponential ? Field::Pwr : Field::Img), std::string(click.second));
            QCOMPARE(DiagramWindow()->Scene().operation, operation);
        }
    }

    // The diagram draws the last action's construction from what the log
    // kept of it: typing into the answer leaves it as the action made it,
    // typing into a panel it read ends it, and the next action makes its own.
    void theConstructionIsTheRecordedStep()
    {
        ShowDiagramWindow();
        TypeOperands();
        QTest::mouseClick(Form1->Frame32->Button1, Qt::LeftButton);  // 30 + j40 plus 3 − j4
        const auto tip = [] {
            const DiagramScene& scene = DiagramWindow()->Scene();
            return scene.operation ? scene.Plane(scene.tip) : QPointF(-1, -1);
        };
        QCOMPARE(tip(), QPointF(33, 36));
        QVERIFY(WorkLog()->LastAction());
        QCOMPARE(WorkLog()->LastAction()->number, WorkLog()->Steps().last().number);
        Type(Form1->Frame23->edReal, QStringLiteral("7"));
        QCOMPARE(DiagramWindow()->Scene().operation, OperationNamed("Sum"));
        QCOMPARE(tip(), QPointF(33, 36));
        Type(Form1->Frame22->edImg, QStringLiteral("-5"));
        QCOMPARE(DiagramWindow()->Scene().operation, nullptr);
        QVERIFY(!WorkLog()->LastAction());
        // The next action draws its own, from the texts it read.
        QTest::mouseClick(Form1->Frame32->Button6, Qt::LeftButton);
        QCOMPARE(DiagramWindow()->Scene().operation, OperationNamed("Difference"));
        QCOMPARE(tip(), QPointF(27, 45));
    }

    // A text that stands unchanged from step to step, and the fault's words
    // that quote it, are held once however many steps read it: a 100 kB
    // text that is no number costs its size once, not at every fault.
    void anUnchangedTextIsHeldOnce()
    {
        BoxAnswerer user;
        const QString pasted(100'000, u'x');
        Form1->Frame21->edAbs->setText(pasted);
        Form1->Frame21->edReal->setText(QStringLiteral("1"));
        for (TButton* button : {Form1->Frame31->Button3, Form1->Frame32->Button1, Form1->Frame31->Button3,
                                Form1->Frame31->Button5})
            QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(user.boxes.size(), 3);
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(steps.size(), 4);
        const WorkStep& first = steps[0];
        QCOMPARE(first.read[0].text, pasted);
        QVERIFY(first.fault.contains(pasted));
        for (const int i : {2, 3}) {
            QCOMPARE(steps[i].read[0].text.constData(), first.read[0].text.constData());
            QCOMPARE(steps[i].fault.constData(), first.fault.constData());
        }
        // The sum between them read number 1's real part, also held once.
        QCOMPARE(steps[1].read[0].text, QStringLiteral("1"));
        QVERIFY(steps[1].fault.isEmpty());
    }

    // A tool's step: recorded at once outside an action; inside a handler it
    // is kept until the handler ends, and a failure after it becomes its
    // fault, with the results recorded before, while the error box still
    // shows the failure.
    void toolStepsAndTheirFaults()
    {
        BoxAnswerer user;
        ToolStep step{.tool = QStringLiteral("Power"),
                      .words = {.russian = QStringLiteral("Мощность"), .english = QStringLiteral("Power")},
                      .inputs = {ToolValue::Complex(QStringLiteral("U"), PanelForm::Exponential, QStringLiteral("230"),
                                                    QStringLiteral("0"), ValueKind::Volt)}};
        WorkLog()->RecordToolStep(step);
        QCOMPARE(WorkLog()->Steps().size(), 1);
        QCOMPARE(*WorkLog()->Steps().last().tool, step);
        QVERIFY(!WorkLog()->LastAction());

        QObject sender;
        Dispatch(&sender, [&] {
            step.results << ToolValue::Real(QStringLiteral("P"), QStringLiteral("398.3717"), ValueKind::Watt);
            WorkLog()->RecordToolStep(step);
            QCOMPARE(WorkLog()->Steps().size(), 1);  // not yet
            throw std::runtime_error("The tool stopped");
        });
        QTRY_COMPARE(user.boxes.size(), 1);
        QCOMPARE(user.boxes.first().text, QStringLiteral("The tool stopped."));
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[1].number, 2);
        QCOMPARE(steps[1].fault, QStringLiteral("The tool stopped."));
        QCOMPARE(steps[1].tool->fault, steps[1].fault);
        QCOMPARE(steps[1].tool->results, step.results);
        QVERIFY(!steps[1].operation && !steps[1].conversion);
        // A tool's step ends the last action's construction.
        TypeOperands();
        QTest::mouseClick(Form1->Frame32->Button1, Qt::LeftButton);
        QVERIFY(WorkLog()->LastAction());
        WorkLog()->RecordToolStep(step);
        QVERIFY(!WorkLog()->LastAction());
        // A tool that runs the conjugate on the panels inside its handler:
        // the conjugate is a step of its own, the tool's follows it.
        const qsizetype before = WorkLog()->Steps().size();
        const Operation* conjugate = OperationNamed("Conjugate");
        Dispatch(&sender, [&] {
            WorkLog()->RecordToolStep(step);
            Dispatch(&sender, {.operation = conjugate}, [&] {
                conjugate->action(WorkLog()->Panel(0), WorkLog()->Panel(1), WorkLog()->Panel(2), WorkLog()->Format());
            });
        });
        QCOMPARE(WorkLog()->Steps().size(), before + 2);
        QCOMPARE(WorkLog()->Steps()[before].operation, conjugate);
        QCOMPARE(WorkLog()->Steps()[before].written,
                 (QList<FieldText>{{2, Field::Real, "30.0000"}, {2, Field::Img, "-40.0000"}}));
        QVERIFY(WorkLog()->Steps()[before + 1].tool);
        QCOMPARE(user.boxes.size(), 1);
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
        QCOMPARE(step.conversion, ConversionNamed("ToAlgebraic"));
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
