#include "Diagram.h"

#include <QStringList>

#include <cmath>

namespace phasorix {

namespace {

QString FieldName(Field field)
{
    switch (field) {
    case Field::Abs: return QStringLiteral("модуль");
    case Field::Pwr: return QStringLiteral("аргумент");
    case Field::Real: return QStringLiteral("действительная часть");
    case Field::Img: return QStringLiteral("мнимая часть");
    }
    return {};
}

QString FormName(PanelForm form)
{
    return form == PanelForm::Exponential ? QStringLiteral("показательная форма")
                                          : QStringLiteral("алгебраическая форма");
}

// Why a form does not read, in words.
QString Failure(const NumberPanel& panel, const PlaneReading& reading)
{
    const QString text = QString::fromStdString(panel.Text(reading.failed));
    return reading.argumentTooLarge ? QStringLiteral("аргумент «%1» слишком велик").arg(text)
                                    : QStringLiteral("%1 «%2» — не число").arg(FieldName(reading.failed), text);
}

// The label's "A∠φ", in the program's number text.
QString ValueText(const PlaneArrow& arrow)
{
    return QString::fromStdString(arrow.texts.modulus) + u'∠' + QString::fromStdString(arrow.texts.argument) +
           (arrow.degrees ? QStringLiteral("°") : QStringLiteral(" рад"));
}

PanelForm FormOf(const PlaneReading& reading)
{
    return reading.polar ? PanelForm::Exponential : PanelForm::Algebraic;
}

PlaneForm PlaneFormOf(PanelForm form)
{
    switch (form) {
    case PanelForm::Exponential: return PlaneForm::Exponential;
    case PanelForm::Algebraic: return PlaneForm::Algebraic;
    case PanelForm::Unknown: break;
    }
    return PlaneForm::Unknown;
}

// One panel's texts as the last action read or wrote them.
class StepTexts : public NumberPanel {
public:
    StepTexts(const WorkStep& step, int panel)
    {
        for (const QList<FieldText>* fields : {&step.read, &step.written})
            for (const FieldText& field : *fields)
                if (field.panel == panel) texts_[std::size_t(field.field)] = field.text.toStdString();
    }
    std::string Text(Field field) const override { return texts_[std::size_t(field)]; }
    void SetText(Field field, const std::string& text) override { texts_[std::size_t(field)] = text; }

private:
    std::array<std::string, 4> texts_;
};

QPointF Point(PlanePoint p)
{
    return {p.x, p.y};
}

}  // namespace

QPointF DiagramScene::Plane(QPointF scaled) const
{
    return {std::ldexp(scaled.x(), shift), std::ldexp(scaled.y(), shift)};
}

QString DiagramScene::Description() const
{
    QStringList parts;
    for (const DiagramArrow& arrow : arrows) {
        // A left-out arrow's note says "не нарисовано" and why.
        QString part = arrow.name;
        if (!arrow.panel.isEmpty() && arrow.panel != arrow.name) part += QStringLiteral(" (") + arrow.panel + u')';
        else if (arrow.panel.isEmpty()) part += QStringLiteral(" (закреплена)");
        part += QStringLiteral(": ");
        if (arrow.drawn) {
            part += arrow.value + QStringLiteral(" (") + FormName(arrow.form) + u')';
            if (!arrow.note.isEmpty()) part += QStringLiteral(", ") + arrow.note;
        } else {
            part += arrow.note;
        }
        parts << part;
    }
    if (operation) parts << ConstructionText(*operation);
    if (!chainText.isEmpty()) parts << QStringLiteral("цепочка ") + chainText;
    if (!kirchhoffNote.isEmpty()) parts << kirchhoffNote;
    if (!angleLabel.isEmpty()) parts << (plane.phase ? QStringLiteral("угол ") + angleLabel : angleLabel);
    return QStringLiteral("Векторная диаграмма. ") + parts.join(QStringLiteral("; ")) + u'.';
}

QString ConstructionText(const Operation& operation)
{
    const QString symbol = QString::fromUtf8(operation.symbol.data(), qsizetype(operation.symbol.size()));
    const QString formula = operation.arity == 1
                                ? QStringLiteral("Ответ = Число 1") + symbol + QStringLiteral(": ")
                                : QStringLiteral("Ответ = Число 1 ") + symbol + QStringLiteral(" Число 2: ");
    switch (operation.construction) {
    case Construction::Parallelogram:
        return formula + (operation.sign < 0 ? QStringLiteral("параллелограмм с −Число 2") : QStringLiteral("параллелограмм"));
    case Construction::Arguments:
        return formula + (operation.sign < 0 ? QStringLiteral("аргументы вычитаются") : QStringLiteral("аргументы складываются"));
    case Construction::Branches: return formula + QStringLiteral("ветви и их параллельная сумма");
    case Construction::None: break;
    }
    return {};
}

QString UnitText(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Volt: return QStringLiteral("В");
    case Quantity::Ampere: return QStringLiteral("А");
    case Quantity::Ohm: return QStringLiteral("Ом");
    case Quantity::Siemens: return QStringLiteral("См");
    case Quantity::None: break;
    }
    return {};
}

namespace {

// The chain, the law it checks and the angle, in words.
void Words(DiagramScene& scene, const FormatSettings& settings)
{
    const PlaneScene& plane = scene.plane;
    if (plane.chain && plane.chain->arrows.size() >= 2) {
        QStringList names;
        for (const std::size_t i : plane.chain->arrows) names << scene.arrows[i].name;
        scene.chainText = names.join(QStringLiteral(" + "));
        QStringList equal;
        for (const std::size_t i : plane.chain->equalToSum) equal << scene.arrows[i].name;
        if (!equal.isEmpty())
            scene.kirchhoffNote = QStringLiteral("закон Кирхгофа: ") + scene.chainText + QStringLiteral(" = ") +
                                  equal.join(QStringLiteral(" = "));
    }
    if (plane.angleArrows) {
        // The phase angle as the textbook writes it, the voltage's argument
        // less the current's; any other angle says where it is measured from.
        const QString& from = scene.arrows[plane.angleArrows->first].name;
        const QString& to = scene.arrows[plane.angleArrows->second].name;
        scene.angleLabel = (plane.phase ? QStringLiteral("φ = ψ_%1 − ψ_%2 = %3").arg(to, from, QString::fromStdString(plane.angleText))
                                        : QStringLiteral("угол от %1 до %2 = %3").arg(from, to, QString::fromStdString(plane.angleText))) +
                           (settings.Degrees() ? QStringLiteral("°") : QStringLiteral(" рад"));
    }
}

}  // namespace

DiagramScene BuildDiagram(const std::array<const NumberPanel*, 3>& panels, const DiagramState& state,
                          const FormatSettings& settings)
{
    static const std::array<QString, 3> names{QStringLiteral("Число 1"), QStringLiteral("Число 2"),
                                              QStringLiteral("Ответ")};
    PlaneInput input;
    input.panels = panels;
    for (std::size_t i = 0; i < 3; ++i) input.lastWritten[i] = PlaneFormOf(state.lastWritten[i]);
    input.quantities = state.quantities;
    std::optional<StepTexts> read1, read2, made;
    if (state.action && state.action->operation) {
        read1.emplace(*state.action, 0);
        read2.emplace(*state.action, 1);
        made.emplace(*state.action, 2);
        input.operation = state.action->operation;
        input.operands = {&*read1, &*read2, &*made};
    }
    for (const DiagramPin& pin : state.pins) input.pins.push_back(pin.pin);
    input.headToTail = state.headToTail;
    input.chain = state.chain;
    input.angle = state.angle;

    DiagramScene scene;
    scene.plane = BuildPlaneScene(input, settings);
    const PlaneScene& plane = scene.plane;
    scene.shift = plane.shift;
    scene.operation = plane.operation;
    scene.first = Point(plane.first);
    scene.second = Point(plane.second);
    scene.tip = Point(plane.tip);
    scene.firstAngle = plane.firstAngle;
    scene.secondAngle = plane.secondAngle;
    scene.answerAngle = plane.answerAngle;

    scene.arrows.resize(plane.arrows.size());
    for (std::size_t i = 0; i < plane.arrows.size(); ++i) {
        const PlaneArrow& numbers = plane.arrows[i];
        DiagramArrow& arrow = scene.arrows[i];
        if (i < 3) {
            arrow.panel = names[i];
            arrow.name = state.names[i].isEmpty() ? names[i] : state.names[i];
        } else {
            arrow.name = state.pins[i - 3].name;
        }
        arrow.quantity = numbers.quantity;
        arrow.form = FormOf(numbers.drawn);
        arrow.otherDrawn = numbers.other.ok;
        if (numbers.other.ok) arrow.other = Point(numbers.otherEnd);
        if (!numbers.drawn.ok && i < 3) {
            arrow.note = QStringLiteral("не нарисовано: ") + Failure(*panels[i], numbers.drawn);
            continue;
        }
        arrow.drawn = true;
        arrow.end = Point(numbers.end);
        arrow.direction = Point(numbers.direction);
        arrow.value = ValueText(numbers);
        arrow.disagrees = numbers.disagrees;
        if (!numbers.disagrees) continue;
        arrow.note = QString::fromUtf16(kDisagreementNote);
        if (!numbers.other.ok && i < 3)
            arrow.note += QStringLiteral(" (") + FormName(FormOf(numbers.other)) + QStringLiteral(": ") +
                          Failure(*panels[i], numbers.other) + u')';
    }
    Words(scene, settings);
    return scene;
}

}  // namespace phasorix
