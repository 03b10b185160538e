#include "Tools.h"

#include <QLineEdit>
#include <QObject>
#include <QVariant>

#include "DiagramWindow.h"
#include "ElementsWindow.h"
#include "HelpWindow.h"
#include "PowerWindow.h"
#include "QuantitiesWindow.h"
#include "RecordWindow.h"
#include "SystemWindow.h"

namespace phasorix {

namespace {

QWidget* MakeGuide(const ToolContext& context)
{
    auto* guide = new THelpWindow(context.log);
    // An example's set-up links write the calculator: it comes forward, and
    // a link that asks for the diagram brings the diagram beside the guide.
    const auto forward = context.bringCalculatorForward;
    const auto open = context.open;
    QObject::connect(guide, &THelpWindow::ExampleSetUp, guide, [forward] { forward(); });
    QObject::connect(guide, &THelpWindow::DiagramAsked, guide, [open] { open(QStringLiteral("diagram")); });
    // A tool's example: the tool in front, its fields holding the example's
    // texts, as the learner would type them; nothing pressed.
    const auto find = context.openAndFind;
    QObject::connect(guide, &THelpWindow::ToolExampleAsked, guide,
                     [find](const QString& tool, const QList<GuideAssignment>& fields) {
                         QWidget* widget = find ? find(tool) : nullptr;
                         if (!widget) return;
                         for (const GuideAssignment& field : fields)
                             if (auto* edit = widget->findChild<QLineEdit*>(field.control)) edit->setText(field.text);
                     });
    // A tool's example that needs more than its fields (quantities, a
    // sheet): the tool in front sets it up itself, by its slot SetUpExample.
    // An example that goes on from another tool's has that one set up
    // first: the balance of the guide's two meshes is of the currents the
    // system of equations solves.
    QObject::connect(guide, &THelpWindow::ToolExampleNamed, guide, [find](const QString& tool, const QString& example) {
        struct BuildsOn {
            const char16_t *tool, *example, *onTool, *onExample;
        };
        static constexpr BuildsOn kBuildsOn[] = {{u"power", u"two-mesh", u"system", u"two-mesh-solved"}};
        for (const BuildsOn& before : kBuildsOn)
            if (tool == before.tool && example == before.example)
                if (QWidget* widget = find ? find(QString::fromUtf16(before.onTool)) : nullptr)
                    QMetaObject::invokeMethod(widget, "SetUpExample", Q_ARG(QString, QString::fromUtf16(before.onExample)));
        if (QWidget* widget = find ? find(tool) : nullptr)
            QMetaObject::invokeMethod(widget, "SetUpExample", Q_ARG(QString, example));
    });
    guide->ShowGuide(context.language);
    return guide;
}

QWidget* MakeDiagram(const ToolContext& context)
{
    auto* diagram = new TDiagramWindow(context.log);
    diagram->SetQuantities(context.quantities);
    return diagram;
}

QWidget* MakeRecord(const ToolContext& context)
{
    auto* record = new TRecordWindow(context.log, context.language);
    record->SetQuantities(context.quantities);
    return record;
}

QWidget* MakeElements(const ToolContext& context)
{
    return MakeElementsTool(*context.quantities, context.language);
}

QWidget* MakeSystem(const ToolContext& context)
{
    return new TSystemWindow(context.log, *context.quantities, context.language);
}

QWidget* MakeQuantities(const ToolContext& context)
{
    return MakeQuantitiesTool(*context.quantities, context.language);
}

QWidget* MakePower(const ToolContext& context)
{
    return MakePowerTool(context.log, *context.quantities, context.language);
}

QList<ToolRow> BuiltIn()
{
    return {
        {QStringLiteral("guide"), QStringLiteral("Руководство"), QStringLiteral("Guide"), QKeySequence(Qt::Key_F1),
         QStringLiteral("--guide"), QStringLiteral("open the guide for learners beside the calculator"),
         QStringLiteral("the guide"), MakeGuide, Qt::RightDockWidgetArea},
        {QStringLiteral("diagram"), QStringLiteral("Векторная диаграмма"), QStringLiteral("Phasor diagram"),
         QKeySequence(Qt::Key_F2), QStringLiteral("--diagram"),
         QStringLiteral("open the phasor diagram of the three numbers beside it"), QStringLiteral("the diagram"),
         MakeDiagram, Qt::RightDockWidgetArea},
        {QStringLiteral("record"), QStringLiteral("Журнал вычислений"), QStringLiteral("Record of calculations"),
         QKeySequence(Qt::Key_F3), QStringLiteral("--record"), QStringLiteral("open the record of calculations beside it"),
         QStringLiteral("the record"), MakeRecord, Qt::RightDockWidgetArea},
        {QStringLiteral("quantities"), QStringLiteral("Величины"), QStringLiteral("Quantities"),
         QKeySequence(Qt::Key_F4), QStringLiteral("--quantities"),
         QStringLiteral("open the learner's named quantities beside it"), QStringLiteral("the quantities"),
         MakeQuantities, Qt::RightDockWidgetArea},
        {QStringLiteral("system"), QStringLiteral("Система уравнений"), QStringLiteral("System of equations"),
         QKeySequence(Qt::Key_F5), QStringLiteral("--system"),
         QStringLiteral("open the system of equations: n complex unknowns solved exactly"),
         QStringLiteral("the system of equations"), MakeSystem, Qt::RightDockWidgetArea},
        {QStringLiteral("elements"), QStringLiteral("Элементы"), QStringLiteral("Elements"), QKeySequence(Qt::Key_F6),
         QStringLiteral("--elements"), QStringLiteral("open the elements: R, L, C and f worked into impedances"),
         QStringLiteral("the elements"), MakeElements, Qt::RightDockWidgetArea},
        {QStringLiteral("power"), QStringLiteral("Мощность"), QStringLiteral("Power"), QKeySequence(Qt::Key_F7),
         QStringLiteral("--power"),
         QStringLiteral("open the power: S = U·I*, the balance sheet, i(t) and the power-factor correction"),
         QStringLiteral("the power"), MakePower, Qt::RightDockWidgetArea},
    };
}

}  // namespace

QList<ToolRow>& ToolRows()
{
    static QList<ToolRow> rows = BuiltIn();
    return rows;
}

const ToolRow* FindTool(const QString& id)
{
    for (const ToolRow& row : ToolRows())
        if (row.id == id) return &row;
    return nullptr;
}

const ToolRow* ToolOfOption(const QString& option)
{
    for (const ToolRow& row : ToolRows())
        if (row.option == option) return &row;
    return nullptr;
}

QKeySequence SwitchKey()
{
    // F6 is an element's key to come; Ctrl+F6 moves between a program's
    // windows in many programs.
    return QKeySequence(Qt::CTRL | Qt::Key_F6);
}

}  // namespace phasorix
