// The phasor diagram's content in words: the engine works out the scene in
// plain numbers (engine/Plane.h: the arrows of the three panels and the pins,
// the construction of the last action, the arcs), and this names each arrow,
// writes its label's value, says why one is left out or where a panel's two
// forms disagree, and says the whole picture for a screen reader. No
// painting; DiagramWindow paints it.
#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "Engine.h"
#include "Operations.h"
#include "Plane.h"
#include "WorkLog.h"

namespace phasorix {

// A piece of a line of the picture, painted as a run of its own so nothing
// in one piece (a name's direction characters, say) can move another: plain
// words or a number, or a name's subscript, smaller and lower.
struct TextRun {
    QString text;
    bool subscript = false;
};
using TextLine = QList<TextRun>;

// A name as textbooks print it: what follows the first "_" is its
// subscript, braces around it dropped.
//   "U_R" -> U, subscript R   "U_ab" -> U, subscript ab   "U_{ab}'" -> U, subscript ab, then '
//   "I" -> I   "U_" and "_R" -> as they are
TextLine NameRuns(const QString& name);
// A line's text as it reads, its subscripts in line: "UR: 5∠0°".
QString PlainText(const TextLine& line);
// A text of the picture in runs, each of `names` in it a name's runs (the
// longest first where they overlap), and ψ_ before a name ψ with the name
// below: "закон Кирхгофа: U_R + U_L = U", "φ = ψ_U − ψ_I_R = 30°".
TextLine WithNames(const QString& text, const QStringList& names);

// A number text of the engine's as the picture and the record print it:
// its minus the sign of print, U+2212 ("-30.0000" -> "−30.0000", "1E-5" -> "1E−5").
QString PrintedNumber(const std::string& text);

// A pinned arrow, as the learner named it.
struct DiagramPin {
    QString name;  // "U_R"; never empty
    PlanePin pin;
};

// What the diagram takes from the record of the work and from its own
// window; everything else it reads anew from the panels.
struct DiagramState {
    std::array<PanelForm, 3> lastWritten{};
    // The last action, whose construction the diagram shows, drawn from
    // the texts it read and wrote (TWorkLog::LastAction); none where its
    // construction no longer stands.
    std::optional<WorkStep> action;
    // The names the learner gave the panels' arrows (empty: none), and the
    // quantity each stands for.
    std::array<QString, 3> names{};
    std::array<Quantity, 3> quantities{};
    std::vector<DiagramPin> pins;
    // The sum and difference head to tail; a chain of arrows by their place
    // in the list (the panels, then the pins); two arrows whose angle is marked.
    bool headToTail = false;
    std::vector<std::size_t> chain;
    std::optional<std::pair<std::size_t, std::size_t>> angle;
    // A handout: only the pins, their chain and their angle; the panels'
    // arrows and the last operation's construction are left out.
    bool handout = false;
};

// One arrow, a panel's or a pin's. Points are in scaled plane units: a
// point's true value is the point times 2^DiagramScene::shift, so 1e4000
// and 1e-4940 are drawn as well as 5.
struct DiagramArrow {
    QString name;                  // the learner's name, or "Число 1", "Число 2", "Ответ"
    QString panel;                 // "Число 1", ...; empty for a pin
    bool drawn = false;            // the form drawn reads as a number
    PanelForm form = PanelForm::Unknown;  // the form drawn
    QPointF end;                   // where the arrow ends
    // Which way it points, a unit vector (zero for a zero value), found at
    // the arrow's own scale: an arrow too short for double beside the
    // longest one still has its direction.
    QPointF direction;
    QString value;                 // "230.0000∠−30.0000°", in the program's number text and the minus of print
    bool disagrees = false;        // the other form says something else
    bool otherDrawn = false;       // the other form reads as a number, at `other`
    QPointF other;
    QString note;                  // said beside the arrow: disagreement, or a text that is not a number
    Quantity quantity = Quantity::None;
    bool leftOut = false;          // a panel's arrow a handout leaves out: not drawn, nothing said

    // What the label says: "U_R: 230.0000∠−30.0000°"; and as it is painted,
    // the name a run of its own (U, subscript R) beside the number.
    QString Label() const { return name + QStringLiteral(": ") + value; }
    TextLine LabelLine() const
    {
        TextLine line = NameRuns(name);
        line.push_back({QStringLiteral(": ") + value});
        return line;
    }
};

struct DiagramScene {
    PlaneScene plane;                  // the engine's numbers
    std::vector<DiagramArrow> arrows;  // Число 1, Число 2, Ответ, then the pins
    int shift = 0;                     // plane value = scaled point x 2^shift

    // The last action's operation, where it draws a construction and the
    // texts it read and wrote read as numbers; null otherwise.
    const Operation* operation = nullptr;
    Construction Drawn() const { return operation ? operation->construction : Construction::None; }
    // Sum and difference: the parallelogram on the operands the action read
    // (their algebraic forms), number 2 negated for the difference; the
    // fourth corner `tip` is the answer it makes. Parallel sum: the two
    // branches as read and the answer.
    QPointF first, second, tip;
    // Product and ratio: the arguments the action read and the answer's
    // argument (their sum or difference), in radians.
    double firstAngle = 0, secondAngle = 0, answerAngle = 0;

    // The chain in words: "U_R + U_L + U_C", and the note of Kirchhoff's
    // law where a named arrow equals its sum (each name once); the angle's label.
    QString chainText, kirchhoffNote, angleLabel;
    // Every arrow's name, for painting the names in these texts as names.
    QStringList Names() const;

    // A scaled point in plane units (infinite where it leaves double's range).
    QPointF Plane(QPointF scaled) const;

    // The picture in words, for a screen reader and the window's description:
    // each arrow's value, or why it is left out, and every note.
    QString Description() const;
};

// The construction said in words, as the picture's caption and its
// description: "Ответ = Число 1 + Число 2: параллелограмм".
QString ConstructionText(const Operation& operation);

// A quantity's unit as the picture writes it: "В", "А", "Ом", "См"; empty for none.
QString UnitText(Quantity quantity);

// What a handout says before anything is pinned: the window's note on the
// picture, and the whole of its description.
inline constexpr const char16_t* kNothingPinnedNote =
    u"Векторная диаграмма: закреплённых стрелок нет; закрепите стрелку кнопкой «Закрепить»";

// The note beside an arrow whose panel's forms disagree.
inline constexpr const char16_t* kDisagreementNote = u"формы не согласованы: нажмите >> или <<";

// Reads the three panels as the diagram shows them. Never raises and never
// writes a panel: a text that is not a number leaves its arrow out, with a
// note.
DiagramScene BuildDiagram(const std::array<const NumberPanel*, 3>& panels, const DiagramState& state,
                          const FormatSettings& settings);

}  // namespace phasorix
