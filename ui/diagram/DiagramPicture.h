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
// hides anything: every text's box, by kind, the arrows' heads, and the
// leader lines of labels led off to a free place.
struct DiagramLayout {
    enum class Kind { GridValue, AxisName, Label, ArcLabel, Head };
    struct Item {
        Kind kind;
        QRectF box;
        QString text;
    };
    QList<Item> items;
    QList<QLineF> leaders;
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

// Where a box of `size` goes beside `anchor`: just off it in the direction
// `outward` (screen coordinates, y down) or, where that place is taken, at
// the nearest free place inside `bounds` that meets none of `taken`, and
// none of `lines` where a place clear of them is near. `led` says it lies
// too far off to be read as the anchor's without a line; a box that finds no
// free place at all stays beside the anchor (`free` false).
struct Placement {
    QRectF box;
    bool led = false;
    bool free = true;
};
Placement PlaceBox(QSizeF size, QPointF anchor, QPointF outward, const QRectF& bounds, const QList<QRectF>& taken,
                   qreal gap, const QList<QLineF>& lines = {});

}  // namespace phasorix
