#include "Diagram.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>


namespace phasorix {

namespace {

using float80::kZeroExponent;

// A panel's four texts held apart, for the operations run on a copy.
class PanelCopy : public NumberPanel {
public:
    explicit PanelCopy(const NumberPanel& panel)
    {
        for (const Field field : {Field::Abs, Field::Pwr, Field::Real, Field::Img}) texts_[Index(field)] = panel.Text(field);
    }
    PanelCopy() = default;
    std::string Text(Field field) const override { return texts_[Index(field)]; }
    void SetText(Field field, const std::string& text) override { texts_[Index(field)] = text; }

private:
    static std::size_t Index(Field field) { return std::size_t(field); }
    std::array<std::string, 4> texts_{"0", "0", "0", "0"};
};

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

// One form of a panel, read as the program's actions read it (see the
// engine's Plane.h), with why it does not read, in words.
struct Reading : PlaneReading {
    QString failure;

    PanelForm Form() const { return polar ? PanelForm::Exponential : PanelForm::Algebraic; }

    QPointF Scaled(int shift) const
    {
        const PlanePoint point = PlaneReading::Scaled(shift);
        return {point.x, point.y};
    }
};

Reading ReadForm(const NumberPanel& panel, PanelForm form, const FormatSettings& settings)
{
    Reading reading;
    static_cast<PlaneReading&>(reading) = ReadPlaneForm(panel, form == PanelForm::Exponential, settings);
    if (reading.ok) return reading;
    const QString text = QString::fromStdString(panel.Text(reading.failed));
    reading.failure = reading.argumentTooLarge ? QStringLiteral("аргумент «%1» слишком велик").arg(text)
                                               : QStringLiteral("%1 «%2» — не число").arg(FieldName(reading.failed), text);
    return reading;
}

// The label's "A∠φ", in the program's number text.
QString ValueText(const Reading& reading, const FormatSettings& settings)
{
    const PlaneValueTexts texts = ValueTexts(reading, settings);
    return QString::fromStdString(texts.modulus) + u'∠' + QString::fromStdString(texts.argument) +
           (settings.Degrees() ? QStringLiteral("°") : QStringLiteral(" рад"));
}

PanelForm Other(PanelForm form)
{
    return form == PanelForm::Exponential ? PanelForm::Algebraic : PanelForm::Exponential;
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
        QString part = arrow.name + QStringLiteral(": ");
        if (arrow.drawn) {
            part += arrow.value + QStringLiteral(" (") + FormName(arrow.form) + u')';
            if (!arrow.note.isEmpty()) part += QStringLiteral(", ") + arrow.note;
        } else {
            part += arrow.note;
        }
        parts << part;
    }
    if (operation) parts << ConstructionText(*operation);
    return QStringLiteral("Векторная диаграмма. ") + parts.join(QStringLiteral("; ")) + u'.';
}

QString ConstructionText(const Operation& operation)
{
    const QString formula = QStringLiteral("Ответ = Число 1 ") + QString::fromUtf8(operation.symbol.data(), qsizetype(operation.symbol.size())) +
                            QStringLiteral(" Число 2: ");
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

DiagramScene BuildDiagram(const std::array<const NumberPanel*, 3>& panels, const DiagramState& state,
                          const FormatSettings& settings)
{
    DiagramScene scene;
    static const std::array<QString, 3> names{QStringLiteral("Число 1"), QStringLiteral("Число 2"),
                                              QStringLiteral("Ответ")};

    std::array<Reading, 3> drawn, other;
    for (std::size_t i = 0; i < 3; ++i) {
        const Reading polar = ReadForm(*panels[i], PanelForm::Exponential, settings);
        const Reading algebraic = ReadForm(*panels[i], PanelForm::Algebraic, settings);
        PanelForm form = state.lastWritten[i];
        if (form == PanelForm::Unknown) {
            // Nothing written yet: a form that reads wins over one that does
            // not, a form that says something over one left at zero, and the
            // exponential form, read first in the panel, over the algebraic.
            form = polar.ok && (!algebraic.ok || !polar.AtOrigin() || algebraic.AtOrigin()) ? PanelForm::Exponential
                   : algebraic.ok                                                      ? PanelForm::Algebraic
                                                                                       : PanelForm::Exponential;
        }
        drawn[i] = form == PanelForm::Exponential ? polar : algebraic;
        other[i] = form == PanelForm::Exponential ? algebraic : polar;
    }

    // The construction: the operation run again on copies of the operands, as
    // the action read them; an operation that fails now shows nothing.
    std::array<Reading, 3> operand;  // number 1, number 2, the answer made
    const Operation* operation = state.operation;
    if (operation && operation->construction != Construction::None) {
        const PanelForm form = operation->Exponential() ? PanelForm::Exponential : PanelForm::Algebraic;
        const PanelCopy n1(*panels[0]), n2(*panels[1]);
        PanelCopy answer;
        try {
            operation->action(n1, n2, answer, settings);
            operand = {ReadForm(n1, form, settings), ReadForm(n2, form, settings), ReadForm(answer, form, settings)};
        } catch (const std::exception&) {
            operation = nullptr;
        }
        if (!operand[0].ok || !operand[1].ok || !operand[2].ok) operation = nullptr;
    } else {
        operation = nullptr;
    }
    scene.operation = operation;
    const Construction construction = scene.Drawn();

    // One scale for everything drawn: the largest exponent comes to 2^0.
    int exponent = kZeroExponent;
    for (std::size_t i = 0; i < 3; ++i) {
        if (drawn[i].ok) exponent = std::max(exponent, drawn[i].exponent);
        if (other[i].ok) exponent = std::max(exponent, other[i].exponent);
        if (construction != Construction::None) exponent = std::max(exponent, operand[i].exponent);
    }
    scene.shift = exponent == kZeroExponent ? 0 : exponent;

    for (std::size_t i = 0; i < 3; ++i) {
        DiagramArrow& arrow = scene.arrows[i];
        arrow.name = names[i];
        arrow.form = drawn[i].Form();
        arrow.otherDrawn = other[i].ok;
        if (other[i].ok) arrow.other = other[i].Scaled(scene.shift);
        if (!drawn[i].ok) {
            arrow.note = QStringLiteral("не нарисовано: ") + drawn[i].failure;
            continue;
        }
        arrow.drawn = true;
        arrow.end = drawn[i].Scaled(scene.shift);
        const QPointF own = drawn[i].Scaled(drawn[i].exponent == kZeroExponent ? 0 : drawn[i].exponent);
        const double length = std::hypot(own.x(), own.y());
        if (length > 0) arrow.direction = own / length;
        arrow.value = ValueText(drawn[i], settings);
        const Reading& polar = drawn[i].polar ? drawn[i] : other[i];
        const Reading& algebraic = drawn[i].polar ? other[i] : drawn[i];
        const int panelExponent = std::max(polar.exponent, algebraic.exponent);
        if (!other[i].ok) {
            arrow.disagrees = true;
            arrow.note = QString::fromUtf16(kDisagreementNote) + QStringLiteral(" (") + FormName(Other(arrow.form)) +
                         QStringLiteral(": ") + other[i].failure + u')';
        } else if (!FormsAgree(*panels[i], polar, algebraic, settings, panelExponent == kZeroExponent ? 0 : panelExponent)) {
            arrow.disagrees = true;
            arrow.note = QString::fromUtf16(kDisagreementNote);
        }
    }

    switch (construction) {
    case Construction::Parallelogram:
    case Construction::Branches:
        scene.first = operand[0].Scaled(scene.shift);
        scene.second = operand[1].Scaled(scene.shift) * double(construction == Construction::Parallelogram ? operation->sign : 1);
        scene.tip = construction == Construction::Branches ? operand[2].Scaled(scene.shift) : scene.first + scene.second;
        break;
    case Construction::Arguments:
        scene.firstAngle = operand[0].radians;
        scene.secondAngle = operand[1].radians;
        scene.answerAngle = operand[2].radians;
        break;
    case Construction::None: break;
    }
    return scene;
}

}  // namespace phasorix
