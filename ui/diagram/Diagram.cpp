/*
 * Turns the engine's plain-number scene into the names, values, notes and sentences of a phasor
 * diagram. BuildDiagram packs the panels, the pins and the texts of the last action into a
 * PlaneInput, has BuildPlaneScene work out the geometry, then walks the resulting arrows to fill
 * in their words; Words comes last because it quotes the names found there. Arrows are matched by
 * position throughout: places 0 to 2 are the panels, and a pin sits at its index plus 3.
 * Description reads the finished scene, while NameRuns and WithNames cut texts into runs for
 * painting.
 */
#include "Diagram.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Names.h"
#include "TextRules.h"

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
    // Anything but Exponential, Unknown included, reads as the algebraic form; the forms
    // BuildDiagram stores come from FormOf, which never gives Unknown.
    return form == PanelForm::Exponential ? QStringLiteral("показательная форма")
                                          : QStringLiteral("алгебраическая форма");
}

// A field's text quoted as it is, every direction embedding, override and
// isolate it opens closed before the closing quote: pasted, "1" U+202E "x"
// would otherwise turn the rest of the note around.
QString Quoted(const QString& text)
{
    // A stack of the closers still owed, innermost first: U+202E followed by U+2066 leaves U+2069
    // U+202C, so appending it closes the inner isolate before the outer override.
    QString closers;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x202A || u == 0x202B || u == 0x202D || u == 0x202E) closers.prepend(QChar(0x202C));
        else if (u >= 0x2066 && u <= 0x2068) closers.prepend(QChar(0x2069));
        else if ((u == 0x202C || u == 0x2069) && closers.startsWith(c)) closers.remove(0, 1);
    }
    return text + closers;
}

// Why a form does not read, in words. The field's text is quoted as every
// message quotes one, at most about forty characters with its middle elided:
// a 10,000-digit paste would otherwise fill the picture and its exports.
QString Failure(const NumberPanel& panel, const PlaneReading& reading)
{
    const QString text = Quoted(QString::fromStdString(QuotedForMessage(panel.Text(reading.failed))));
    // The two-text form of arg() fills both places in one pass, so a "%1" typed into the field is
    // shown as it is; chained calls would substitute inside the learner's own text.
    return reading.argumentTooLarge ? QStringLiteral("аргумент «%1» слишком велик").arg(text)
                                    : QStringLiteral("%1 «%2» — не число").arg(FieldName(reading.failed), text);
}

// The label's "A∠φ", in the program's number text.
QString ValueText(const PlaneArrow& arrow)
{
    return PrintedNumber(arrow.texts.modulus) + u'∠' + PrintedNumber(arrow.texts.argument) +
           (arrow.degrees ? QStringLiteral("°") : QStringLiteral(" рад"));
}

PanelForm FormOf(const PlaneReading& reading)
{
    return reading.polar ? PanelForm::Exponential : PanelForm::Algebraic;
}

// A name as the picture shows it: by the one rule of names, so a pasted
// direction or formatting character is gone; a text the rule refuses (a
// space inside, say) still loses those characters.
QString ShownName(const QString& typed)
{
    const std::string utf8 = typed.toStdString();
    if (const std::optional<std::string> name = NormalizedName(utf8)) return QString::fromStdString(*name);
    return QString::fromStdString(WithoutInvisibleFormatting(utf8)).trimmed();
}

PlaneForm PlaneFormOf(PanelForm form)
{
    // There is no default label, so a compiler can warn when PanelForm gains a value that is not
    // mapped here.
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
        // Written texts are taken after the read ones, so where the action both read and wrote a
        // field of this panel, the written text stands. A field it did not touch stays empty.
        for (const QList<FieldText>* fields : {&step.read, &step.written})
            for (const FieldText& field : *fields)
                if (field.panel == panel) texts_[std::size_t(field.field)] = field.text.toStdString();
    }
    std::string Text(Field field) const override { return texts_[std::size_t(field)]; }
    void SetText(Field field, const std::string& text) override { texts_[std::size_t(field)] = text; }

private:
    // Indexed by the numeric value of Field without a bounds check, so the values must stay within
    // 0 to 3.
    std::array<std::string, 4> texts_;
};

QPointF Point(PlanePoint p)
{
    return {p.x, p.y};
}

}  // namespace

TextLine NameRuns(const QString& name)
{
    const qsizetype mark = name.indexOf(u'_');
    // Covers three cases at once: no "_" at all (indexOf gives -1), one at the very start (0), and
    // one with nothing after it. Only the first "_" splits, so "U_C_1" gives U with the subscript
    // "C_1".
    if (mark <= 0 || mark + 1 >= name.size()) return {{name}};
    TextLine runs{{name.left(mark)}};
    QString subscript = name.mid(mark + 1), after;
    if (subscript.startsWith(u'{')) {
        const qsizetype close = subscript.indexOf(u'}');
        // Above 1 means that at least one character stands between the braces. "U_{}" (close is 1)
        // and "U_{ab" (close is -1) keep their braces as part of the subscript. For "U_{ab}'"
        // close is 3, which gives the subscript "ab" and "'" after it.
        if (close > 1) {
            after = subscript.mid(close + 1);
            subscript = subscript.mid(1, close - 1);
        }
    }
    runs.push_back({subscript, true});
    if (!after.isEmpty()) runs.push_back({after});
    return runs;
}

QString PlainText(const TextLine& line)
{
    QString text;
    for (const TextRun& run : line) text += run.text;
    return text;
}

TextLine WithNames(const QString& text, const QStringList& names)
{
    // An argument's ψ is written with its arrow's name below: "ψ_U_C" is ψ
    // with the subscript UC.
    const QString argument = QStringLiteral("ψ_");
    QStringList longestFirst;
    // Empty names must stay out: one would match at every position and advance the scan below by
    // zero, which would never end.
    for (const QString& name : names)
        if (!name.isEmpty() && !longestFirst.contains(name)) longestFirst << name << argument + name;
    // The scan takes the first entry that fits, so "U_R" has to be tried before "U". The order
    // among equal lengths does not matter, as two different texts of one length cannot both start
    // at the same place.
    std::sort(longestFirst.begin(), longestFirst.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    TextLine line;
    QString words;
    for (qsizetype i = 0; i < text.size();) {
        const auto found = std::find_if(longestFirst.cbegin(), longestFirst.cend(),
                                        [&](const QString& name) { return QStringView(text).mid(i).startsWith(name); });
        if (found == longestFirst.cend()) {
            // Characters outside the names gather in one run, which is flushed when a name begins
            // or the text ends.
            words += text[i++];
            continue;
        }
        if (!words.isEmpty()) line.push_back({words});
        words.clear();
        // A subscript cannot carry a subscript of its own, so the arrow's name is flattened:
        // "ψ_U_R" becomes ψ with the subscript "UR". If the learner named an arrow "ψ_U" itself,
        // it is split as an ordinary name instead.
        if (found->startsWith(argument) && !names.contains(*found))
            line.append({{QStringLiteral("ψ")}, {PlainText(NameRuns(found->mid(argument.size()))), true}});
        else
            line.append(NameRuns(*found));
        i += found->size();
    }
    if (!words.isEmpty()) line.push_back({words});
    return line;
}

QString PrintedNumber(const std::string& text)
{
    QString printed = QString::fromStdString(text);
    printed.replace(u'-', u'−');
    return printed;
}

QStringList DiagramScene::Names() const
{
    QStringList names;
    for (const DiagramArrow& arrow : arrows)
        if (!arrow.leftOut) names << arrow.name;
    return names;
}

QPointF DiagramScene::Plane(QPointF scaled) const
{
    // With a shift of 10, a scaled 0.75 becomes 768.
    return {std::ldexp(scaled.x(), shift), std::ldexp(scaled.y(), shift)};
}

QString DiagramScene::Description() const
{
    QStringList parts;
    for (const DiagramArrow& arrow : arrows) {
        if (arrow.leftOut) continue;
        // A left-out arrow's note says "не нарисовано" and why.
        QString part = arrow.name;
        // An arrow without a name of its own already bears its panel's, so the panel is added only
        // where the two differ, as in "U_R (Число 1)". An empty panel marks a pin.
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
    // The phase label starts with "φ = " and needs the word in front; the other label already
    // begins with "угол от".
    if (!angleLabel.isEmpty()) parts << (plane.phase ? QStringLiteral("угол ") + angleLabel : angleLabel);
    // A handout before anything is pinned shows nothing yet.
    if (parts.isEmpty()) return QString::fromUtf16(kNothingPinnedNote);
    return QStringLiteral("Векторная диаграмма. ") + parts.join(QStringLiteral("; ")) + u'.';
}

QString ConstructionText(const Operation& operation)
{
    const QString symbol = QString::fromUtf8(operation.symbol.data(), qsizetype(operation.symbol.size()));
    // The symbol of a one-operand operation follows its operand directly, with no space and no
    // second number.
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
    // Without a construction the formula is dropped as well, and the result is empty.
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
    // A chain of one arrow is its own sum, so it gets neither a text nor a note. The indices count
    // the panels first and then the pins, as scene.arrows does.
    if (plane.chain && plane.chain->arrows.size() >= 2) {
        QStringList names;
        for (const std::size_t i : plane.chain->arrows) names << scene.arrows[i].name;
        scene.chainText = names.join(QStringLiteral(" + "));
        // A U pinned and the same U still in a panel are one name in the law.
        QStringList equal;
        for (const std::size_t i : plane.chain->equalToSum)
            if (!equal.contains(scene.arrows[i].name)) equal << scene.arrows[i].name;
        if (!equal.isEmpty())
            scene.kirchhoffNote = QStringLiteral("закон Кирхгофа: ") + scene.chainText + QStringLiteral(" = ") +
                                  equal.join(QStringLiteral(" = "));
    }
    if (plane.angleArrows) {
        // The phase angle as the textbook writes it, the voltage's argument
        // less the current's; any other angle says where it is measured from.
        const QString& from = scene.arrows[plane.angleArrows->first].name;
        const QString& to = scene.arrows[plane.angleArrows->second].name;
        scene.angleLabel = (plane.phase ? QStringLiteral("φ = ψ_%1 − ψ_%2 = %3").arg(to, from, PrintedNumber(plane.angleText))
                                        : QStringLiteral("угол от %1 до %2 = %3").arg(from, to, PrintedNumber(plane.angleText))) +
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
    // Declared outside the block because input.operands holds their addresses, which have to stay
    // valid until BuildPlaneScene has returned.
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
    input.panelsLeftOut = state.handout;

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

    // One entry for each of the engine's arrows, at the same index. Those a handout leaves out
    // keep their places, so the chain's and the angle's indices still point at the right arrows.
    scene.arrows.resize(plane.arrows.size());
    for (std::size_t i = 0; i < plane.arrows.size(); ++i) {
        const PlaneArrow& numbers = plane.arrows[i];
        DiagramArrow& arrow = scene.arrows[i];
        if (i < 3) {
            arrow.panel = names[i];
            const QString name = ShownName(state.names[i]);
            arrow.name = name.isEmpty() ? names[i] : name;
        } else {
            arrow.name = ShownName(state.pins[i - 3].name);
            // When cleaning leaves nothing of a pin's name, the name as stored is used, since a
            // pin has no panel name to fall back on.
            if (arrow.name.isEmpty()) arrow.name = state.pins[i - 3].name;
        }
        arrow.quantity = numbers.quantity;
        arrow.leftOut = numbers.leftOut;
        // A left-out arrow keeps its name, panel and quantity, while drawn stays false and its
        // value and note stay empty.
        if (arrow.leftOut) continue;
        arrow.form = FormOf(numbers.drawn);
        arrow.otherDrawn = numbers.other.ok;
        if (numbers.other.ok) arrow.other = Point(numbers.otherEnd);
        // The reason quotes the panel's text, and panels has only three entries, so this exit must
        // not be taken for a pin. The other form's point is stored before it, and so is kept even
        // when the form to be drawn does not read.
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
        // Two readable forms that differ get the plain note. If the other form does not read at
        // all, the note also names that form and quotes the field at fault; again this is for
        // panels only, as a pin has no fields to quote.
        if (!numbers.other.ok && i < 3)
            arrow.note += QStringLiteral(" (") + FormName(FormOf(numbers.other)) + QStringLiteral(": ") +
                          Failure(*panels[i], numbers.other) + u')';
    }
    // Has to follow the loop: the chain, the law and the angle are written with the arrows' final
    // names.
    Words(scene, settings);
    return scene;
}

}  // namespace phasorix
