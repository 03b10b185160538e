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
    QString value;                 // "230.0000∠-30.0000°", in the program's number text
    bool disagrees = false;        // the other form says something else
    bool otherDrawn = false;       // the other form reads as a number, at `other`
    QPointF other;
    QString note;                  // said beside the arrow: disagreement, or a text that is not a number
    Quantity quantity = Quantity::None;

    // What the label says: "U_R: 230.0000∠-30.0000°".
    QString Label() const { return name + QStringLiteral(": ") + value; }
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
    // law where a named arrow equals its sum; the angle's label.
    QString chainText, kirchhoffNote, angleLabel;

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

// The note beside an arrow whose panel's forms disagree.
inline constexpr const char16_t* kDisagreementNote = u"формы не согласованы: нажмите >> или <<";

// Reads the three panels as the diagram shows them. Never raises and never
// writes a panel: a text that is not a number leaves its arrow out, with a
// note.
DiagramScene BuildDiagram(const std::array<const NumberPanel*, 3>& panels, const DiagramState& state,
                          const FormatSettings& settings);

}  // namespace phasorix
