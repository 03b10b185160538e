// The phasor diagram painted: white paper, the grid and its values, the
// axes, the construction, the arrows and their labels, the captions and a
// legend. The numbers come from the engine (engine/Plane.h: the scene, the
// view fitted to the paper, the arcs); what is decided here needs the
// font's measures or is the look: sizes in millimetres of the paper it is
// printed on, colours and line styles that a black-and-white print tells
// apart, and labels placed against what is already drawn.
#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "Diagram.h"

class QPainter;

namespace phasorix {

// How the diagram is painted.
struct DiagramLook {
    // The paper's pixels to a millimetre: a screen's about 3.8, the report's
    // default picture (16 cm, an A4 page's text width, at 200 dpi) 7.9.
    qreal pixelsPerMillimetre = 96 / 25.4;
    // The window's notes (the forms' disagreement and their faint points); a
    // picture for a report leaves them out.
    bool notes = true;
    // The learner's own scales, per quantity.
    OwnScales scales{};
};

// What the painting placed where, for the tests that check that nothing
// hides anything: every text's box, by kind, the arrows' heads (those drawn
// head to tail too), and the leader lines of labels led off to a free place.
struct DiagramLayout {
    // Number: the number beside the marker of an arrow whose look repeats.
    enum class Kind { GridValue, AxisName, Label, ArcLabel, Head, Number };
    struct Item {
        Kind kind;
        QRectF box;
        QString text;
    };
    QList<Item> items;
    QList<QLineF> leaders;
    // The labels that found no clear place on the plane: the legend says them.
    QStringList legendOnly;
    // The origin on the paper, and each arc as painted: where it starts and
    // how far it sweeps, in degrees counterclockwise.
    QPointF origin;
    struct Arc {
        qreal start, sweep;
    };
    QList<Arc> arcs;
    // The other forms' faint points, and whether each is marked at the edge
    // (out of sight) rather than where it is.
    struct Faint {
        QPointF at;
        bool atEdge;
    };
    QList<Faint> faint;
    QRectF plot;  // where the plane is drawn
};

void PaintDiagram(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramLook& look,
                  DiagramLayout* layout = nullptr);

// What a box placed on the picture must keep clear of.
struct PlaceRules {
    QList<QRectF> taken;    // texts and heads: never met
    QList<QLineF> lines;    // arrows and construction lines: kept clear of where a clear place is near
    QList<QLineF> leaders;  // the lines leading to labels placed before: never crossed
    QList<QRectF> labels;   // texts the box's own leader, if it needs one, never crosses
    // How far from its anchor a box may go, in the bounds' diagonals: half
    // for a label, which further off is no help to its arrow; the whole
    // plane for a note that must be said.
    qreal reach = 0.5;
};

// Where a box of `size` goes beside `anchor`: just off it in the direction
// `outward` (screen coordinates, y down) or, where that place is taken, at
// the nearest free place inside `bounds` that `rules` allow. `led` says it
// lies too far off to be read as the anchor's without a line (from the
// anchor to the box's nearest point); a box that finds no free place at all
// stays beside the anchor (`free` false), for the caller to leave out.
struct Placement {
    QRectF box;
    bool led = false;
    bool free = true;
};
Placement PlaceBox(QSizeF size, QPointF anchor, QPointF outward, const QRectF& bounds, const PlaceRules& rules, qreal gap);

// How many arrows have looks of their own (colour, dash pattern and end
// marker, each told apart in grey print); past these the looks repeat, each
// repeat with its number beside its marker.
inline constexpr std::size_t kArrowLookCount = 12;

}  // namespace phasorix
