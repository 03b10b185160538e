#include "DiagramPicture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Application.h"

namespace phasorix {

namespace {

// Each arrow's look: colours told apart by colour-blind readers (Okabe and
// Ito's palette, its light colours darkened so that every arrow prints
// darker than the axes) and a dash pattern of its own for black-and-white
// print, in millimetres of the paper.
struct ArrowLook {
    QColor colour;
    std::vector<qreal> dashes;  // dash, gap, ...; none: solid
    qreal width;                // millimetres
};
const std::array<ArrowLook, 6> kLooks{{
    {QColor(0x00, 0x72, 0xB2), {}, 0.6},                         // Число 1: blue, solid
    {QColor(0xC2, 0x55, 0x00), {3.0, 1.5}, 0.6},                 // Число 2: vermilion, dashed
    {QColor(0x00, 0x00, 0x00), {4.0, 1.2, 1.2, 1.2}, 0.8},       // Ответ: black, dash-dot, heavier
    {QColor(0x00, 0x9E, 0x73), {1.2, 1.0}, 0.6},                 // pins: bluish green, short dashes
    {QColor(0x8E, 0x3A, 0x80), {5.0, 1.5, 1.0, 1.5, 1.0, 1.5}, 0.6},  // purple, dash-dot-dot
    {QColor(0x6A, 0x5A, 0x00), {2.0, 2.0}, 0.6},                 // olive, even dashes
}};
const ArrowLook& LookOf(std::size_t index) { return kLooks[index % kLooks.size()]; }

// Lighter than any arrow in grey, and thinner: an arrow lying on an axis
// still stands out from it.
const QColor kGrid(0xD0, 0xD0, 0xD0);
const QColor kAxis(0xB0, 0xB0, 0xB0);
const QColor kAxisText(0x55, 0x55, 0x55);
const QColor kConstruction(0x55, 0x55, 0x55);
constexpr qreal kFontMm = 3.2, kGridMm = 0.2, kAxisMm = 0.3, kConstructionMm = 0.35, kHeadMm = 2.8;
const std::vector<qreal> kConstructionDashes{2.5, 1.5};

// A pen `mm` millimetres wide, its dashes given in millimetres too: written
// out as a pattern, so another program's renderer draws the same dashes.
QPen PenOf(const QColor& colour, qreal mm, const std::vector<qreal>& dashes, qreal pixelsPerMm)
{
    QPen pen(colour, std::max<qreal>(1.0, mm * pixelsPerMm), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!dashes.empty()) {
        QList<qreal> pattern;
        for (const qreal dash : dashes) pattern << dash * pixelsPerMm / pen.widthF();
        pen.setDashPattern(pattern);
    }
    return pen;
}

QPolygonF HeadOf(QPointF from, QPointF to, qreal size)
{
    const QLineF line(to, from);
    if (line.length() < 1e-9) return {};
    const qreal angle = std::atan2(-line.dy(), line.dx());
    const QPointF left = to + QPointF(std::cos(angle + 0.4) * size, -std::sin(angle + 0.4) * size);
    const QPointF right = to + QPointF(std::cos(angle - 0.4) * size, -std::sin(angle - 0.4) * size);
    return QPolygonF{to, left, right};
}

QPointF Screen(ScreenPoint p) { return {p.x, p.y}; }

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Where the ray from `origin` through `point` leaves `rect`: a point out of
// sight is marked at the edge, its direction still true.
QPointF AtEdge(QPointF origin, QPointF point, const QRectF& rect)
{
    const QPointF d = point - origin;
    qreal t = 1;
    if (d.x() > 0) t = std::min(t, (rect.right() - origin.x()) / d.x());
    if (d.x() < 0) t = std::min(t, (rect.left() - origin.x()) / d.x());
    if (d.y() > 0) t = std::min(t, (rect.bottom() - origin.y()) / d.y());
    if (d.y() < 0) t = std::min(t, (rect.top() - origin.y()) / d.y());
    return origin + d * std::max<qreal>(0, t);
}

// The painting of one picture, in the order a reader takes it in: what is
// measured and placed first, then what is painted, layer over layer.
class Painting {
public:
    Painting(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramLook& look)
        : p_(painter), area_(area), scene_(scene), look_(look)
    {}

    void Paint(DiagramLayout* layout)
    {
        SetUpFonts();
        LayOutPage();
        Fit();
        PlaceAxisNames();
        PlaceGridValues();
        PlaceArrows();
        PlaceLabels();

        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        p_.fillRect(area_, Qt::white);
        p_.setClipRect(plot_.adjusted(-margin_, -margin_, margin_, margin_));
        PaintGrid();
        PaintAxes();
        PaintConstruction();
        PaintChain();
        PaintArcs();
        PaintFaintPoints();
        PaintArrows();
        PaintTexts();
        p_.setClipping(false);
        PaintCaptions();
        PaintLegend();
        p_.restore();
        if (layout) Report(*layout);
    }

private:
    // A text placed on the picture.
    struct Text {
        DiagramLayout::Kind kind;
        QRectF box;
        QStringList lines;
        QColor colour;
        bool small = false;
        bool ground = false;  // on a pale ground of its own
        QPointF anchor;       // where a leader line starts, when `led`
        bool led = false;
    };

    // An arrow as it is drawn on the screen.
    struct Shown {
        std::size_t index;
        QPointF tip;
        QPolygonF head;
        bool notToScale = false;
    };

    const PlaneArrow& Numbers(std::size_t index) const { return scene_.plane.arrows[index]; }

    void SetUpFonts()
    {
        mm_ = look_.pixelsPerMillimetre;
        font_ = QApplication::font();
        font_.setPixelSize(std::max(9, int(std::lround(kFontMm * mm_))));
        small_ = font_;
        small_.setPixelSize(std::max(8, int(std::lround(kFontMm * 0.85 * mm_))));
        fontHeight_ = font_.pixelSize();
        line_ = QFontMetricsF(font_).lineSpacing();
        margin_ = line_;
    }

    // The captions above the plane (the construction, each quantity's
    // scale) and the legend below it: what is left is the plot.
    void LayOutPage()
    {
        if (scene_.operation)
            captions_ << ConstructionText(*scene_.operation) +
                             (scene_.plane.headToTail ? QStringLiteral(", стрелки одна за другой") : QString());
        if (!scene_.chainText.isEmpty())
            captions_ << QStringLiteral("Цепочка ") + scene_.chainText + QStringLiteral(", пунктиром — их сумма");
        if (!scene_.kirchhoffNote.isEmpty()) captions_ << scene_.kirchhoffNote;
        for (std::size_t i = 0; i < scene_.arrows.size(); ++i) {
            const DiagramArrow& arrow = scene_.arrows[i];
            legend_.push_back({i, arrow.name + QStringLiteral(" — ") + (arrow.drawn ? arrow.value : arrow.note)});
        }
        const qreal top = area_.top() + margin_ + captions_.size() * line_;
        const qreal legendHeight = qreal(legend_.size()) * line_ + margin_;
        plot_ = QRectF(area_.left() + margin_, top, area_.width() - 2 * margin_,
                       area_.bottom() - legendHeight - margin_ - top);
    }

    void Fit()
    {
        view_ = FitPlane(scene_.plane, {plot_.left(), plot_.top(), plot_.width(), plot_.height()}, look_.scales);
        origin_ = Screen(view_.Origin());
        {
            QStringList scales;
            for (std::size_t q = 0; q < kQuantityCount; ++q) {
                const QuantityScale& scale = view_.scales[q];
                if (!scale.present || (view_.axisQuantity && Quantity(q) == Quantity::None)) continue;
                const QString unit = UnitText(Quantity(q));
                scales << QStringLiteral("1 деление = ") +
                              QString::fromStdString(GridValueText(scale.perDivision.mantissa, scale.perDivision.power,
                                                                   Application()->LocaleSeparators())) +
                              (unit.isEmpty() ? QString() : u' ' + unit);
            }
            if (!scales.isEmpty()) {
                captions_ << scales.join(QStringLiteral("; "));
                // One more caption line: the plot gives it up and is fitted again.
                plot_.setTop(plot_.top() + line_);
                view_ = FitPlane(scene_.plane, {plot_.left(), plot_.top(), plot_.width(), plot_.height()}, look_.scales);
                origin_ = Screen(view_.Origin());
            }
        }
    }

    void Take(Text text)
    {
        taken_ << text.box;
        texts_.push_back(std::move(text));
    }

    // "+1" at the real axis's right end, "+j" left of the imaginary axis's
    // top, the grid's values standing on its right.
    void PlaceAxisNames()
    {
        const QFontMetricsF metrics(font_);
        const qreal one = metrics.horizontalAdvance(QStringLiteral("+1")), j = metrics.horizontalAdvance(QStringLiteral("+j"));
        const qreal y = std::clamp(origin_.y(), plot_.top(), plot_.bottom());
        const qreal x = std::clamp(origin_.x(), plot_.left(), plot_.right());
        Take({DiagramLayout::Kind::AxisName, QRectF(plot_.right() - one, y - line_ * 1.1, one, line_), {QStringLiteral("+1")},
              kAxisText, false, false, {}, false});
        Take({DiagramLayout::Kind::AxisName, QRectF(x - fontHeight_ * 0.6 - j, plot_.top(), j, line_), {QStringLiteral("+j")},
              kAxisText, false, false, {}, false});
    }

    // The grid's values along the axes, where they meet no value placed before.
    void PlaceGridValues()
    {
        if (!view_.GridDrawable()) return;
        const QFontMetricsF metrics(small_);
        const Separators separators = Application()->LocaleSeparators();
        for (const bool vertical : {true, false})
            for (long long n = view_.FirstLine(vertical); n <= view_.LastLine(vertical); n += view_.every) {
                long long multiple = 0;
                int power = 0;
                if (n == 0 || !view_.LineValue(n, multiple, power)) continue;
                const QString text = QString::fromStdString(GridValueText(multiple, power, separators));
                const QSizeF size = metrics.size(0, text);
                const QPointF at = Screen(vertical ? view_.ToScreen(double(n), 0) : view_.ToScreen(0, double(n)));
                const QRectF box =
                    vertical ? QRectF(QPointF(at.x() - size.width() / 2,
                                              std::clamp(origin_.y() + 2, plot_.top(), plot_.bottom() - size.height())),
                                      size)
                             : QRectF(QPointF(std::clamp(origin_.x() + 3, plot_.left(), plot_.right() - size.width()),
                                              at.y() - size.height() / 2),
                                      size);
                if (std::any_of(taken_.cbegin(), taken_.cend(), [&](const QRectF& r) { return r.intersects(box); })) continue;
                Take({DiagramLayout::Kind::GridValue, box, {text}, kAxisText, true, false, {}, false});
            }
    }

    // Each arrow's tip and head on the screen; an arrow too short to see
    // keeps a readable length. The heads are taken: no label covers one.
    void PlaceArrows()
    {
        const qreal shortest = fontHeight_ * 3;
        for (std::size_t i = 0; i < scene_.arrows.size(); ++i) {
            const DiagramArrow& arrow = scene_.arrows[i];
            if (!arrow.drawn) continue;
            if (arrow.direction.isNull()) {
                zeros_.push_back(i);
                continue;
            }
            const QPointF direction(arrow.direction.x(), -arrow.direction.y());
            Shown shown{i, {}, {}, false};
            const QPointF tip = Screen(view_.At(Numbers(i).ownEnd, arrow.quantity));
            qreal length = Finite(tip) ? QLineF(origin_, tip).length() : 0;
            if (length < shortest) {
                length = shortest;
                shown.notToScale = true;
            }
            shown.tip = origin_ + direction * length;
            shown.head = HeadOf(origin_, shown.tip, std::min(kHeadMm * mm_, length * 0.4));
            taken_ << shown.head.boundingRect();
            heads_ << shown.head.boundingRect();
            shafts_ << QLineF(origin_, shown.tip);
            shown_.push_back(shown);
        }
    }

    // A label beside what it names, against everything placed before it.
    void PlaceLabel(DiagramLayout::Kind kind, const QStringList& lines, const QColor& colour, QPointF anchor,
                    QPointF outward)
    {
        const QFontMetricsF metrics(font_);
        qreal width = 0;
        for (const QString& text : lines) width = std::max(width, metrics.horizontalAdvance(text));
        const QSizeF size(width + 4, line_ * qreal(lines.size()));
        const qreal gap = fontHeight_ * 0.3;
        Placement placed = PlaceBox(size, anchor, outward, plot_, taken_, gap, shafts_);
        if (!placed.free) {
            // No place is left between the grid's values: the label takes
            // the nearest place clear of everything else, and the values it
            // would hide give way.
            QList<QRectF> firm = heads_;
            for (const Text& text : texts_)
                if (text.kind != DiagramLayout::Kind::GridValue) firm << text.box;
            placed = PlaceBox(size, anchor, outward, plot_, firm, gap, shafts_);
            std::erase_if(texts_, [&](const Text& text) {
                return text.kind == DiagramLayout::Kind::GridValue && text.box.intersects(placed.box);
            });
            taken_ = firm;
            for (const Text& text : texts_)
                if (text.kind == DiagramLayout::Kind::GridValue) taken_ << text.box;
        }
        Take({kind, placed.box, lines, colour, false, true, anchor, placed.led});
    }

    void PlaceLabels()
    {
        for (const Shown& shown : shown_) {
            const DiagramArrow& arrow = scene_.arrows[shown.index];
            QStringList lines{arrow.Label() + (shown.notToScale ? QStringLiteral(" (не в масштабе)") : QString())};
            if (look_.notes && arrow.disagrees && !arrow.note.isEmpty()) lines << arrow.note;
            PlaceLabel(DiagramLayout::Kind::Label, lines, LookOf(shown.index).colour.darker(110), shown.tip,
                       shown.tip - origin_);
        }
        if (!zeros_.empty()) {
            // Arrows of no length say so once, together.
            QStringList names;
            for (const std::size_t i : zeros_) names << scene_.arrows[i].name;
            PlaceLabel(DiagramLayout::Kind::Label, {names.join(QStringLiteral(", ")) + QStringLiteral(" — нулевой длины")},
                       Qt::black, origin_, {1, -1});
        }
        if (scene_.Drawn() == Construction::Parallelogram && scene_.operation->sign < 0 && !scene_.plane.headToTail) {
            const QPointF second = Screen(view_.At(scene_.plane.ownSecond, ConstructionQuantity()));
            PlaceLabel(DiagramLayout::Kind::Label, {u'−' + scene_.arrows[1].name}, kConstruction, second, second - origin_);
        }
        if (scene_.Drawn() == Construction::Arguments) {
            const std::array<PlaneArc, 3> arcs = ArgumentArcs(scene_.plane);
            for (std::size_t i = 0; i < 3; ++i) {
                const double middle = arcs[i].Middle();
                const QPointF outward(std::cos(middle), -std::sin(middle));
                PlaceLabel(DiagramLayout::Kind::ArcLabel, {ArcName(i)}, LookOf(i).colour, origin_ + outward * ArcRadius(i),
                           outward);
            }
        }
        if (scene_.plane.angleArrows) {
            const double middle = scene_.plane.angle.Middle();
            const QPointF outward(std::cos(middle), -std::sin(middle));
            PlaceLabel(DiagramLayout::Kind::ArcLabel, {scene_.angleLabel}, Qt::black, origin_ + outward * AngleRadius(), outward);
        }
        if (scene_.plane.chain && scene_.plane.chain->arrows.size() >= 2) {
            const QPointF sum = Screen(view_.At(scene_.plane.chain->Sum(), scene_.plane.chain->quantity));
            if (Finite(sum))
                PlaceLabel(DiagramLayout::Kind::Label, {QStringLiteral("Σ = ") + scene_.chainText}, kConstruction,
                           (origin_ + sum) / 2, QPointF(-(sum - origin_).y(), (sum - origin_).x()));
        }
    }

    Quantity ConstructionQuantity() const { return scene_.arrows.empty() ? Quantity::None : scene_.arrows[0].quantity; }

    QString ArcName(std::size_t i) const
    {
        if (i < 2) return i == 0 ? QStringLiteral("φ1") : QStringLiteral("φ2");
        return scene_.operation->sign > 0 ? QStringLiteral("φ1+φ2") : QStringLiteral("φ1−φ2");
    }

    qreal AngleRadius() const { return std::min(plot_.width(), plot_.height()) * 0.3; }

    qreal ArcRadius(std::size_t i) const
    {
        return std::min(plot_.width(), plot_.height()) * (0.12 + 0.05 * qreal(i));
    }

    void PaintGrid()
    {
        if (!view_.GridDrawable()) return;
        p_.setPen(PenOf(kGrid, kGridMm, {}, mm_));
        for (long long n = view_.FirstLine(true); n <= view_.LastLine(true); n += view_.every) {
            const qreal x = view_.ToScreen(double(n), 0).x;
            p_.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
        }
        for (long long n = view_.FirstLine(false); n <= view_.LastLine(false); n += view_.every) {
            const qreal y = view_.ToScreen(0, double(n)).y;
            p_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
        }
    }

    // The axes, +1 to the right and +j upwards.
    void PaintAxes()
    {
        p_.setPen(PenOf(kAxis, kAxisMm, {}, mm_));
        p_.drawLine(QPointF(plot_.left(), origin_.y()), QPointF(plot_.right(), origin_.y()));
        p_.drawLine(QPointF(origin_.x(), plot_.top()), QPointF(origin_.x(), plot_.bottom()));
        p_.setPen(Qt::NoPen);
        p_.setBrush(kAxis);
        p_.drawPolygon(HeadOf(QPointF(plot_.left(), origin_.y()), QPointF(plot_.right(), origin_.y()), kHeadMm * mm_ * 0.8));
        p_.drawPolygon(HeadOf(QPointF(origin_.x(), plot_.bottom()), QPointF(origin_.x(), plot_.top()), kHeadMm * mm_ * 0.8));
    }

    // The construction, thin and dashed, under the arrows.
    void PaintConstruction()
    {
        if (scene_.Drawn() != Construction::Parallelogram) return;
        const Quantity quantity = ConstructionQuantity();
        const QPointF first = Screen(view_.At(scene_.plane.ownFirst, quantity));
        const QPointF second = Screen(view_.At(scene_.plane.ownSecond, quantity));
        const QPointF tip = Screen(view_.At(scene_.plane.ownTip, quantity));
        if (!Finite(first) || !Finite(second) || !Finite(tip)) return;
        if (scene_.plane.headToTail) {
            // Number 2 (negated for the difference) from number 1's head:
            // the triangle closes at the answer.
            PaintArrow(1, first, tip, true);
            return;
        }
        p_.setPen(PenOf(kConstruction, kConstructionMm, kConstructionDashes, mm_));
        p_.drawLine(first, tip);
        p_.drawLine(second, tip);
        if (scene_.operation->sign < 0) p_.drawLine(origin_, second);
    }

    // An arrow of the look of arrow `index` from `from` to `to`; `moved`
    // for one drawn away from the origin, thinner.
    void PaintArrow(std::size_t index, QPointF from, QPointF to, bool moved)
    {
        const ArrowLook& look = LookOf(index);
        const QLineF shaft(from, to);
        if (shaft.length() < 1e-9) return;
        const qreal head = std::min(kHeadMm * mm_ * (moved ? 0.8 : 1.0), shaft.length() * 0.4);
        p_.setPen(PenOf(look.colour, look.width * (moved ? 0.7 : 1.0), look.dashes, mm_));
        p_.drawLine(from, shaft.pointAt(1 - head * 0.8 / shaft.length()));
        p_.setPen(Qt::NoPen);
        p_.setBrush(look.colour);
        p_.drawPolygon(HeadOf(from, to, head));
    }

    // A chain of arrows head to tail, and its closing side, their sum, dashed.
    void PaintChain()
    {
        if (!scene_.plane.chain || scene_.plane.chain->arrows.size() < 2) return;
        const PlaneChain& chain = *scene_.plane.chain;
        for (std::size_t k = 1; k < chain.arrows.size(); ++k) {
            const QPointF from = Screen(view_.At(chain.points[k], chain.quantity));
            const QPointF to = Screen(view_.At(chain.points[k + 1], chain.quantity));
            if (Finite(from) && Finite(to)) PaintArrow(chain.arrows[k], from, to, true);
        }
        const QPointF sum = Screen(view_.At(chain.Sum(), chain.quantity));
        if (!Finite(sum)) return;
        p_.setPen(PenOf(kConstruction, kConstructionMm * 1.5, kConstructionDashes, mm_));
        p_.drawLine(origin_, sum);
    }

    // The product's and ratio's arcs, each its angle reduced to one turn.
    void PaintArc(const PlaneArc& arc, qreal r, const QColor& colour)
    {
        p_.setBrush(Qt::NoBrush);
        p_.setPen(PenOf(colour, kConstructionMm, {}, mm_));
        // Qt's arcs go in sixteenths of a degree, counterclockwise from three o'clock.
        const auto sixteenths = [](double radians) { return int(std::lround(radians * 180 / std::numbers::pi * 16)); };
        p_.drawArc(QRectF(origin_.x() - r, origin_.y() - r, 2 * r, 2 * r), sixteenths(arc.start), sixteenths(arc.sweep));
        painted_.push_back({sixteenths(arc.start) / 16.0, sixteenths(arc.sweep) / 16.0});
    }

    // The product's and ratio's arcs, each its angle reduced to one turn,
    // and the angle between two arrows.
    void PaintArcs()
    {
        painted_.clear();
        if (scene_.Drawn() == Construction::Arguments) {
            const std::array<PlaneArc, 3> arcs = ArgumentArcs(scene_.plane);
            for (std::size_t i = 0; i < 3; ++i) PaintArc(arcs[i], ArcRadius(i), LookOf(i).colour);
        }
        if (scene_.plane.angleArrows) PaintArc(scene_.plane.angle, AngleRadius(), Qt::black);
    }

    // The other form's point, faintly, where the panel's forms disagree; at
    // the plot's edge, its direction true, where it lies out of sight.
    void PaintFaintPoints()
    {
        if (!look_.notes) return;
        const QRectF inside = plot_.adjusted(fontHeight_ * 0.4, fontHeight_ * 0.4, -fontHeight_ * 0.4, -fontHeight_ * 0.4);
        for (std::size_t i = 0; i < scene_.arrows.size(); ++i) {
            const DiagramArrow& arrow = scene_.arrows[i];
            if (!arrow.drawn || !arrow.disagrees || !arrow.otherDrawn) continue;
            QPointF other = Screen(view_.At(Numbers(i).ownOther, arrow.quantity));
            if (!Finite(other)) continue;
            const bool cut = !inside.contains(other);
            if (cut) other = AtEdge(origin_, other, inside);
            QColor colour = LookOf(i).colour;
            colour.setAlphaF(0.45f);
            p_.setPen(PenOf(colour, LookOf(i).width * 0.5, LookOf(i).dashes, mm_));
            p_.setBrush(Qt::NoBrush);
            p_.drawLine(origin_, other);
            const qreal r = fontHeight_ * 0.3;
            if (cut) {
                // An open head at the edge: the point lies further on.
                p_.drawPolyline(HeadOf(origin_, other, r * 2.5));
            } else {
                p_.drawEllipse(other, r, r);
            }
            faint_.push_back({other, cut});
        }
    }

    // The arrows in the panels' order, so the answer lies on top of its
    // operands, and the pins after them; rings at the origin for zeros.
    void PaintArrows()
    {
        for (const std::size_t i : zeros_) {
            p_.setPen(PenOf(LookOf(i).colour, LookOf(i).width, LookOf(i).dashes, mm_));
            p_.setBrush(Qt::NoBrush);
            const qreal r = fontHeight_ * (0.4 + 0.25 * qreal(i));
            p_.drawEllipse(origin_, r, r);
        }
        for (const Shown& shown : shown_) {
            const ArrowLook& look = LookOf(shown.index);
            const QLineF shaft(origin_, shown.tip);
            const qreal head = QLineF(shown.head.value(0), (shown.head.value(1) + shown.head.value(2)) / 2).length();
            p_.setPen(PenOf(look.colour, look.width, look.dashes, mm_));
            p_.drawLine(origin_, shaft.pointAt(std::max<qreal>(0, 1 - head * 0.8 / std::max<qreal>(shaft.length(), 1e-9))));
            p_.setPen(Qt::NoPen);
            p_.setBrush(look.colour);
            p_.drawPolygon(shown.head);
        }
    }

    void PaintTexts()
    {
        for (const Text& text : texts_) {
            p_.setFont(text.small ? small_ : font_);
            if (text.led) {
                QPen pen(text.colour, std::max<qreal>(1, 0.2 * mm_));
                p_.setPen(pen);
                p_.drawLine(LeaderOf(text));
            }
            if (text.ground) p_.fillRect(text.box, QColor(255, 255, 255, 220));
            p_.setPen(text.colour);
            const qreal height = text.box.height() / qreal(text.lines.size());
            for (qsizetype k = 0; k < text.lines.size(); ++k)
                p_.drawText(QRectF(text.box.left() + (text.ground ? 2 : 0), text.box.top() + qreal(k) * height,
                                   text.box.width(), height),
                            Qt::AlignLeft | Qt::AlignVCenter, text.lines[k]);
        }
        p_.setFont(font_);
    }

    // From the anchor to the nearest point of the box.
    static QLineF LeaderOf(const Text& text)
    {
        const QPointF nearest(std::clamp(text.anchor.x(), text.box.left(), text.box.right()),
                              std::clamp(text.anchor.y(), text.box.top(), text.box.bottom()));
        return {text.anchor, nearest};
    }

    void PaintCaptions()
    {
        p_.setPen(Qt::black);
        p_.setFont(font_);
        qreal y = area_.top() + margin_ * 0.5;
        for (const QString& caption : captions_) {
            p_.drawText(QRectF(area_.left() + margin_, y, area_.width() - 2 * margin_, line_), Qt::AlignLeft, caption);
            y += line_;
        }
    }

    // A line sample and what each arrow is.
    void PaintLegend()
    {
        qreal y = area_.bottom() - qreal(legend_.size()) * line_ - margin_;
        const qreal sample = fontHeight_ * 3;
        for (const auto& [index, text] : legend_) {
            const ArrowLook& look = LookOf(index);
            p_.setPen(PenOf(look.colour, look.width, look.dashes, mm_));
            p_.drawLine(QPointF(area_.left() + margin_, y + line_ / 2), QPointF(area_.left() + margin_ + sample, y + line_ / 2));
            p_.setPen(Qt::black);
            p_.drawText(QRectF(area_.left() + margin_ * 1.5 + sample, y, area_.width() - 2.5 * margin_ - sample, line_),
                        Qt::AlignLeft | Qt::AlignVCenter, text);
            y += line_;
        }
    }

    void Report(DiagramLayout& layout) const
    {
        for (const Text& text : texts_) {
            layout.items.push_back({text.kind, text.box, text.lines.join(u'\n')});
            if (text.led) layout.leaders << LeaderOf(text);
        }
        for (const QRectF& head : heads_) layout.items.push_back({DiagramLayout::Kind::Head, head, {}});
        layout.origin = origin_;
        layout.plot = plot_;
        layout.faint = faint_;
        for (const DiagramLayout::Arc& arc : painted_) layout.arcs << arc;
    }

    QPainter& p_;
    const QRectF area_;
    const DiagramScene& scene_;
    const DiagramLook& look_;
    qreal mm_ = 1, fontHeight_ = 10, line_ = 12, margin_ = 12;
    QFont font_, small_;
    QStringList captions_;
    std::vector<std::pair<std::size_t, QString>> legend_;
    QRectF plot_;
    PlaneView view_;
    QPointF origin_;
    std::vector<Text> texts_;
    QList<QRectF> taken_, heads_;
    QList<DiagramLayout::Faint> faint_;
    QList<QLineF> shafts_;
    std::vector<Shown> shown_;
    std::vector<std::size_t> zeros_;
    std::vector<DiagramLayout::Arc> painted_;
};

}  // namespace

namespace {

bool Crosses(const QRectF& box, const QLineF& line)
{
    if (box.contains(line.p1()) || box.contains(line.p2())) return true;
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (line.intersects(QLineF(corners[i], corners[(i + 1) % 4]), nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

}  // namespace

Placement PlaceBox(QSizeF size, QPointF anchor, QPointF outward, const QRectF& bounds, const QList<QRectF>& taken,
                   qreal gap, const QList<QLineF>& lines)
{
    const qreal length = std::hypot(outward.x(), outward.y());
    const qreal base = length > 0 ? std::atan2(outward.y(), outward.x()) : -std::numbers::pi / 4;
    const auto at = [&](qreal distance, qreal angle) {
        // The box's point that faces the anchor (a corner on a diagonal, a
        // side's middle straight on) `distance` from it along u.
        const QPointF u(std::cos(angle), std::sin(angle));
        const qreal most = std::max(std::abs(u.x()), std::abs(u.y()));
        const QPointF centre = anchor + u * distance + QPointF(u.x() / most * size.width() / 2, u.y() / most * size.height() / 2);
        return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
    };
    const auto apart = [&](const QRectF& box) {
        const QPointF nearest(std::clamp(anchor.x(), box.left(), box.right()), std::clamp(anchor.y(), box.top(), box.bottom()));
        return QLineF(anchor, nearest).length();
    };
    const auto free = [&](const QRectF& box, bool clearOfLines) {
        return bounds.contains(box) &&
               std::none_of(taken.cbegin(), taken.cend(), [&](const QRectF& r) { return r.intersects(box); }) &&
               (!clearOfLines || std::none_of(lines.cbegin(), lines.cend(), [&](const QLineF& l) { return Crosses(box, l); }));
    };
    // Rings ever further out, each tried from the outward direction both
    // ways round: the first free place is the nearest. Clear of the lines
    // too where that is near enough; otherwise over a line, never over a
    // text or a head.
    const qreal step = std::max<qreal>(gap, size.height() * 0.5);
    const qreal furthest = std::hypot(bounds.width(), bounds.height());
    for (const bool clearOfLines : {true, false}) {
        const qreal until = clearOfLines && !lines.isEmpty() ? std::min(furthest, 6 * step) : furthest;
        for (qreal distance = gap; distance < until; distance += (distance < 4 * step ? step * 0.5 : step)) {
            for (int k = 0; k < 24; ++k) {
                const int turn = (k + 1) / 2 * (k % 2 ? 1 : -1);
                const QRectF box = at(distance, base + turn * std::numbers::pi / 12);
                if (free(box, clearOfLines)) return {box, apart(box) > gap + step, true};
            }
        }
    }
    QRectF box = at(gap, base);
    box.moveLeft(std::clamp(box.left(), bounds.left(), std::max(bounds.left(), bounds.right() - box.width())));
    box.moveTop(std::clamp(box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - box.height())));
    return {box, false, false};
}

void PaintDiagram(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramLook& look,
                  DiagramLayout* layout)
{
    Painting(painter, area, scene, look).Paint(layout);
}

}  // namespace phasorix
