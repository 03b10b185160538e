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

// Each arrow's look, told apart in black-and-white print by its dash
// pattern, its end marker and its grey (qGray: (11 R + 16 G + 5 B) / 32),
// each of the twelve its own, the greys at least a tenth of the way from
// white to the axes' apart; and in colour by a colour of its own (Okabe and
// Ito's palette first, its light colours darkened, then darker ones), every
// one printing darker than the axes. Sizes in millimetres of the paper.
enum class Head { Filled, Open, Barbed, OpenBarbed, Chevron, Double };
struct ArrowLook {
    QColor colour;
    std::vector<qreal> dashes;  // dash, gap, ...; none: solid
    qreal width;                // millimetres
    Head head;
    bool bar;                   // a bar across the shaft behind the head
};
const std::array<ArrowLook, kArrowLookCount> kLooks{{
    // colour, dashes, width, head, bar; and the grey it prints in
    {QColor(0x00, 0x72, 0xB2), {}, 0.6, Head::Filled, false},                                   // blue, solid        84
    {QColor(0xC2, 0x55, 0x00), {3.0, 1.5}, 0.6, Head::Open, false},                             // vermilion, dashed  109
    {QColor(0x00, 0x00, 0x00), {4.0, 1.2, 1.2, 1.2}, 0.8, Head::Barbed, false},                 // black, dash-dot    0
    {QColor(0x00, 0x9E, 0x73), {1.2, 1.0}, 0.6, Head::Filled, true},                            // bluish green       96
    {QColor(0xAC, 0x60, 0xA2), {5.0, 1.5, 1.0, 1.5, 1.0, 1.5}, 0.6, Head::OpenBarbed, false},   // reddish purple     132
    {QColor(0x4F, 0x43, 0x00), {2.0, 2.0}, 0.6, Head::Chevron, false},                          // olive              60
    {QColor(0xBA, 0x72, 0x00), {6.0, 2.0}, 0.6, Head::Double, false},                           // ochre              120
    {QColor(0x1C, 0x55, 0x85), {6.0, 1.5, 2.0, 1.5}, 0.6, Head::Open, true},                    // steel blue         72
    {QColor(0x66, 0x12, 0x22), {1.0, 2.5}, 0.7, Head::Barbed, true},                            // wine               49
    {QColor(0x0C, 0x14, 0x40), {8.0, 1.5, 1.0, 1.5}, 0.7, Head::OpenBarbed, true},              // navy               24
    {QColor(0x16, 0x36, 0x10), {3.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 0.6, Head::Chevron, true},  // dark green    37
    {QColor(0x18, 0x0A, 0x00), {2.5, 1.0, 2.5, 3.0}, 0.7, Head::Double, true},                  // dark brown         13
}};

const ArrowLook& LookOf(std::size_t look) { return kLooks[look % kLooks.size()]; }

// Lighter than any arrow in grey, and thinner: an arrow lying on an axis
// still stands out from it.
const QColor kGrid(0xD0, 0xD0, 0xD0);
const QColor kAxis(0xB0, 0xB0, 0xB0);
const QColor kAxisText(0x55, 0x55, 0x55);
const QColor kConstruction(0x55, 0x55, 0x55);
constexpr qreal kFontMm = 3.2, kGridMm = 0.2, kAxisMm = 0.3, kConstructionMm = 0.35, kHeadMm = 2.8;
const std::vector<qreal> kConstructionDashes{2.5, 1.5};
// A subscript's size and how far its baseline lies below the line's, in the font's size.
constexpr qreal kSubscriptSize = 0.72, kSubscriptDrop = 0.28;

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

// An arrow's end marker of `size` at `to`, pointing away from `from`.
struct Marker {
    Head head = Head::Filled;
    QPolygonF outline;  // the head; for a chevron, the open line through its tip
    QPolygonF second;   // the head behind it, of a double head
    QLineF bar;         // across the shaft behind the head; null without one
    qreal shaftStop = 0;  // how far short of the tip the shaft stops

    QRectF Bounds() const
    {
        QRectF bounds = outline.boundingRect().united(second.boundingRect());
        if (!bar.isNull()) bounds = bounds.united(QRectF(bar.p1(), bar.p2()).normalized());
        return bounds;
    }
};

Marker MarkerOf(const ArrowLook& look, QPointF from, QPointF to, qreal size)
{
    Marker marker;
    marker.head = look.head;
    const QLineF shaft(from, to);
    if (shaft.length() < 1e-9) return marker;
    const QPointF along = (to - from) / shaft.length(), across(-along.y(), along.x());
    const auto triangle = [&](QPointF tip) {
        const QPointF base = tip - along * size * std::cos(0.4);
        return QPolygonF{tip, base + across * size * std::sin(0.4), base - across * size * std::sin(0.4)};
    };
    marker.outline = triangle(to);
    qreal behind = size;  // where the head ends along the shaft
    switch (look.head) {
    case Head::Filled: marker.shaftStop = size * 0.8; break;
    case Head::Open: marker.shaftStop = size * std::cos(0.4); break;
    case Head::Barbed:
    case Head::OpenBarbed:
        // The back cut in: tip, side, notch, side.
        marker.outline.insert(2, to - along * size * 0.6);
        marker.shaftStop = size * (look.head == Head::Barbed ? 0.5 : 0.6);
        break;
    case Head::Chevron:
        marker.outline = QPolygonF{marker.outline[1], to, marker.outline[2]};
        marker.shaftStop = 0;
        break;
    case Head::Double:
        marker.second = triangle(to - along * size * 0.6);
        marker.shaftStop = size * 1.3;
        behind = size * 1.6;
        break;
    }
    if (look.bar) {
        const QPointF at = to - along * (behind + size * 0.45);
        marker.bar = QLineF(at + across * size * 0.5, at - across * size * 0.5);
    }
    return marker;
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

TextLine Plain(const QString& text) { return {{text}}; }

// The painting of one picture, in the order a reader takes it in: what is
// measured and placed first, then what is painted, layer over layer.
class Painting {
public:
    Painting(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramLook& look)
        : p_(painter), area_(area), scene_(scene), look_(look), names_(scene.Names())
    {
        // The looks go to the arrows the picture shows, in the list's order:
        // a handout's pins take the first ones.
        std::size_t next = 0;
        looks_.resize(scene_.arrows.size());
        for (std::size_t i = 0; i < scene_.arrows.size(); ++i)
            if (!scene_.arrows[i].leftOut) looks_[i] = next++;
    }

    void Paint(DiagramLayout* layout)
    {
        SetUpFonts();
        LayOutPage();
        Fit();
        PlaceAxisNames();
        PlaceGridValues();
        PlaceArrows();
        PlaceMovedArrows();
        PlaceNumbers();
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
        QList<TextLine> lines;
        QColor colour;
        bool small = false;
        bool ground = false;  // on a pale ground of its own
        QPointF anchor;       // where a leader line starts, when `led`
        bool led = false;
    };

    // An arrow as it is drawn on the screen: from the origin, or moved
    // (head to tail in a chain or a construction), thinner.
    struct Shown {
        std::size_t index;
        QPointF from, tip;
        Marker marker;
        bool notToScale = false;
        bool moved = false;
    };

    const PlaneArrow& Numbers(std::size_t index) const { return scene_.plane.arrows[index]; }
    const ArrowLook& Look(std::size_t index) const { return LookOf(looks_[index]); }
    // The number beside the marker of an arrow whose look repeats; empty for the first twelve.
    QString Repeat(std::size_t index) const
    {
        return looks_[index] < kArrowLookCount ? QString() : QString::number(looks_[index] + 1);
    }
    TextLine Runs(const QString& text) const { return WithNames(text, names_); }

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

    static QFont SubscriptOf(const QFont& font)
    {
        QFont subscript = font;
        subscript.setPixelSize(std::max(6, int(std::lround(font.pixelSize() * kSubscriptSize))));
        return subscript;
    }

    static qreal WidthOf(const TextLine& line, const QFont& font)
    {
        const QFontMetricsF metrics(font), sub(SubscriptOf(font));
        qreal width = 0;
        for (const TextRun& run : line) width += (run.subscript ? sub : metrics).horizontalAdvance(run.text);
        return width;
    }

    // A line of runs from `left` on the row from `top`, `height` high, each
    // run drawn by itself: what one holds cannot reorder another.
    void DrawLine(const TextLine& line, const QFont& font, qreal left, qreal top, qreal height)
    {
        const QFontMetricsF metrics(font);
        const QFont subscriptFont = SubscriptOf(font);
        const QFontMetricsF sub(subscriptFont);
        const qreal baseline = top + (height - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
        qreal x = left;
        for (const TextRun& run : line) {
            p_.setFont(run.subscript ? subscriptFont : font);
            p_.drawText(QPointF(x, baseline + (run.subscript ? font.pixelSize() * kSubscriptDrop : 0)), run.text);
            x += (run.subscript ? sub : metrics).horizontalAdvance(run.text);
        }
        p_.setFont(font);
    }

    // The captions above the plane (the construction, the chain, the law,
    // each quantity's scale) and the legend below it: what is left is the plot.
    void LayOutPage()
    {
        if (scene_.operation)
            captions_ << Runs(ConstructionText(*scene_.operation) +
                              (scene_.plane.headToTail ? QStringLiteral(", стрелки одна за другой") : QString()));
        if (!scene_.chainText.isEmpty())
            captions_ << Runs(QStringLiteral("Цепочка ") + scene_.chainText + QStringLiteral(", пунктиром — их сумма"));
        if (!scene_.kirchhoffNote.isEmpty()) captions_ << Runs(scene_.kirchhoffNote);
        // A handout with nothing pinned says so in the window.
        if (look_.notes && std::all_of(scene_.arrows.cbegin(), scene_.arrows.cend(), [](const DiagramArrow& arrow) { return arrow.leftOut; })) {
            QString note = QString::fromUtf16(kNothingPinnedNote).section(QStringLiteral(": "), 1);
            note[0] = note[0].toUpper();
            captions_ << Plain(note);
        }
        for (std::size_t i = 0; i < scene_.arrows.size(); ++i) {
            const DiagramArrow& arrow = scene_.arrows[i];
            if (arrow.leftOut) continue;
            TextLine text = NameRuns(arrow.name);
            text.push_back({QStringLiteral(" — ") + (arrow.drawn ? arrow.value : arrow.note)});
            legend_.push_back({i, text});
        }
        // A long legend goes in two columns where its entries fit, so the
        // plane keeps its room.
        const qreal sample = fontHeight_ * 3, column = (area_.width() - 2 * margin_) / 2;
        qreal widest = 0;
        for (const auto& [index, text] : legend_) widest = std::max(widest, WidthOf(text, font_));
        legendColumns_ = legend_.size() > 6 && margin_ * 2.5 + sample + widest <= column ? 2 : 1;
        legendRows_ = (legend_.size() + legendColumns_ - 1) / legendColumns_;
        const qreal top = area_.top() + margin_ + qreal(captions_.size()) * line_;
        const qreal legendHeight = qreal(legendRows_) * line_ + margin_;
        plot_ = QRectF(area_.left() + margin_, top, area_.width() - 2 * margin_,
                       area_.bottom() - legendHeight - margin_ - top);
    }

    void Fit()
    {
        view_ = FitPlane(scene_.plane, {plot_.left(), plot_.top(), plot_.width(), plot_.height()}, look_.scales);
        origin_ = Screen(view_.Origin());
        // A line for each quantity that has arrows; a quantity alone on the
        // axes without a unit needs none, its values stand there.
        // The quantities with a unit first, in the list's order, arrows of
        // none last; as many to a line as fit across the page.
        QStringList scales;
        for (const std::size_t q : {1u, 2u, 3u, 4u, 0u}) {
            const QuantityScale& scale = view_.scales[q];
            if (!scale.present || (view_.axisQuantity && Quantity(q) == Quantity::None)) continue;
            const QString unit = UnitText(Quantity(q));
            scales << QStringLiteral("1 деление = ") +
                          PrintedNumber(GridValueText(scale.perDivision.mantissa, scale.perDivision.power,
                                                      Application()->LocaleSeparators())) +
                          (unit.isEmpty() ? QStringLiteral(" (без величины)") : u' ' + unit);
        }
        if (scales.isEmpty()) return;
        QStringList lines{scales.front()};
        for (qsizetype k = 1; k < scales.size(); ++k) {
            const QString longer = lines.back() + QStringLiteral("; ") + scales[k];
            if (WidthOf(Plain(longer), font_) <= area_.width() - 2 * margin_) lines.back() = longer;
            else lines << scales[k];
        }
        for (const QString& line : lines) captions_ << Plain(line);
        // More caption lines: the plot gives them up and is fitted again.
        plot_.setTop(plot_.top() + line_ * qreal(lines.size()));
        view_ = FitPlane(scene_.plane, {plot_.left(), plot_.top(), plot_.width(), plot_.height()}, look_.scales);
        origin_ = Screen(view_.Origin());
    }

    void Take(Text text)
    {
        rules_.taken << text.box;
        if (text.kind != DiagramLayout::Kind::GridValue) rules_.labels << text.box;
        if (text.led) rules_.leaders << LeaderOf(text);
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
        Take({DiagramLayout::Kind::AxisName, QRectF(plot_.right() - one, y - line_ * 1.1, one, line_),
              {Plain(QStringLiteral("+1"))}, kAxisText, false, false, {}, false});
        Take({DiagramLayout::Kind::AxisName, QRectF(x - fontHeight_ * 0.6 - j, plot_.top(), j, line_),
              {Plain(QStringLiteral("+j"))}, kAxisText, false, false, {}, false});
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
                const QString text = PrintedNumber(GridValueText(multiple, power, separators));
                const QSizeF size(metrics.horizontalAdvance(text), metrics.lineSpacing());
                const QPointF at = Screen(vertical ? view_.ToScreen(double(n), 0) : view_.ToScreen(0, double(n)));
                const QRectF box =
                    vertical ? QRectF(QPointF(at.x() - size.width() / 2,
                                              std::clamp(origin_.y() + 2, plot_.top(), plot_.bottom() - size.height())),
                                      size)
                             : QRectF(QPointF(std::clamp(origin_.x() + 3, plot_.left(), plot_.right() - size.width()),
                                              at.y() - size.height() / 2),
                                      size);
                if (std::any_of(rules_.taken.cbegin(), rules_.taken.cend(), [&](const QRectF& r) { return r.intersects(box); }))
                    continue;
                Take({DiagramLayout::Kind::GridValue, box, {Plain(text)}, kAxisText, true, false, {}, false});
            }
    }

    qreal HeadSize(qreal length, bool moved) const { return std::min(kHeadMm * mm_ * (moved ? 0.8 : 1.0), length * 0.4); }

    // A head is taken, so no text covers it, and its shaft is kept clear of
    // where a clear place is near.
    void TakeArrow(const Shown& shown)
    {
        const QRectF bounds = shown.marker.Bounds();
        rules_.taken << bounds;
        heads_ << bounds;
        rules_.lines << QLineF(shown.from, shown.tip);
    }

    // Each arrow's tip and head on the screen; an arrow too short to see
    // keeps a readable length.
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
            Shown shown{i, origin_, {}, {}, false, false};
            const QPointF tip = Screen(view_.At(Numbers(i).ownEnd, arrow.quantity));
            qreal length = Finite(tip) ? QLineF(origin_, tip).length() : 0;
            if (length < shortest) {
                length = shortest;
                shown.notToScale = true;
            }
            shown.tip = origin_ + direction * length;
            shown.marker = MarkerOf(Look(i), origin_, shown.tip, HeadSize(length, false));
            TakeArrow(shown);
            shown_.push_back(shown);
        }
    }

    // The arrows drawn away from the origin: number 2 from number 1's head
    // in a sum drawn head to tail, and a chain's arrows one after another;
    // and the lines of the construction and the chain's sum.
    void PlaceMovedArrows()
    {
        const auto moved = [&](std::size_t index, QPointF from, QPointF to) {
            const qreal length = QLineF(from, to).length();
            if (!Finite(from) || !Finite(to) || length < 1e-9) return;
            Shown shown{index, from, to, MarkerOf(Look(index), from, to, HeadSize(length, true)), false, true};
            TakeArrow(shown);
            moved_.push_back(shown);
        };
        if (scene_.Drawn() == Construction::Parallelogram) {
            const Quantity quantity = ConstructionQuantity();
            const QPointF first = Screen(view_.At(scene_.plane.ownFirst, quantity));
            const QPointF second = Screen(view_.At(scene_.plane.ownSecond, quantity));
            const QPointF tip = Screen(view_.At(scene_.plane.ownTip, quantity));
            if (Finite(first) && Finite(second) && Finite(tip)) {
                if (scene_.plane.headToTail) {
                    // Number 2 (negated for the difference) from number 1's
                    // head: the triangle closes at the answer.
                    moved(1, first, tip);
                } else {
                    rules_.lines << QLineF(first, tip) << QLineF(second, tip);
                    if (scene_.operation->sign < 0) rules_.lines << QLineF(origin_, second);
                }
            }
        }
        if (!scene_.plane.chain || scene_.plane.chain->arrows.size() < 2) return;
        const PlaneChain& chain = *scene_.plane.chain;
        for (std::size_t k = 1; k < chain.arrows.size(); ++k)
            moved(chain.arrows[k], Screen(view_.At(chain.points[k], chain.quantity)),
                  Screen(view_.At(chain.points[k + 1], chain.quantity)));
        const QPointF sum = Screen(view_.At(chain.Sum(), chain.quantity));
        if (Finite(sum)) rules_.lines << QLineF(origin_, sum);
    }

    // The number beside the marker of each arrow whose look repeats.
    void PlaceNumbers()
    {
        for (const Shown& shown : shown_) {
            const QString number = Repeat(shown.index);
            if (number.isEmpty()) continue;
            const QPointF along = shown.tip - shown.from;
            PlaceText(DiagramLayout::Kind::Number, {Plain(number)}, Look(shown.index).colour, shown.tip,
                      QPointF(along.y(), -along.x()), true);
        }
    }

    // A text beside what it names, against everything placed before it;
    // false where it finds no clear place and is left out.
    bool PlaceText(DiagramLayout::Kind kind, const QList<TextLine>& lines, const QColor& colour, QPointF anchor,
                   QPointF outward, bool small = false, qreal reach = 0.5)
    {
        rules_.reach = reach;
        const QFont& font = small ? small_ : font_;
        qreal width = 0;
        for (const TextLine& text : lines) width = std::max(width, WidthOf(text, font));
        const QSizeF size(width + 4, QFontMetricsF(font).lineSpacing() * qreal(lines.size()));
        const qreal gap = fontHeight_ * 0.3;
        Placement placed = PlaceBox(size, anchor, outward, plot_, rules_, gap);
        const bool values = std::any_of(texts_.cbegin(), texts_.cend(),
                                        [](const Text& text) { return text.kind == DiagramLayout::Kind::GridValue; });
        if (!placed.free) {
            if (!values) return false;
            // No place is left between the grid's values: the text takes
            // the nearest place clear of everything else, and the values it
            // would hide give way.
            PlaceRules firm = rules_;
            firm.taken = heads_;
            for (const Text& text : texts_)
                if (text.kind != DiagramLayout::Kind::GridValue) firm.taken << text.box;
            placed = PlaceBox(size, anchor, outward, plot_, firm, gap);
            if (!placed.free) return false;
            std::erase_if(texts_, [&](const Text& text) {
                return text.kind == DiagramLayout::Kind::GridValue && text.box.intersects(placed.box);
            });
            rules_.taken = firm.taken;
            for (const Text& text : texts_)
                if (text.kind == DiagramLayout::Kind::GridValue) rules_.taken << text.box;
        }
        Take({kind, placed.box, lines, colour, small, true, anchor, placed.led});
        return true;
    }

    // A line broken at its spaces into lines no wider than `width` (a word
    // wider than that stands on a line of its own); a subscript stays with
    // what it follows.
    QList<TextLine> Wrapped(const TextLine& line, qreal width) const
    {
        // The line's words, each a run or the part of a run between spaces.
        QList<TextLine> words{{}};
        for (const TextRun& run : line) {
            if (run.subscript) {
                words.back().push_back(run);
                continue;
            }
            const QStringList parts = run.text.split(u' ');
            for (qsizetype k = 0; k < parts.size(); ++k) {
                if (k > 0) words.push_back({});
                if (!parts[k].isEmpty()) words.back().push_back({parts[k]});
            }
        }
        QList<TextLine> lines;
        for (const TextLine& word : words) {
            if (word.isEmpty()) continue;
            TextLine longer = lines.isEmpty() ? TextLine{} : lines.back();
            if (!longer.isEmpty()) longer.push_back({QStringLiteral(" ")});
            longer.append(word);
            if (!lines.isEmpty() && WidthOf(longer, font_) <= width) lines.back() = longer;
            else lines.push_back(word);
        }
        return lines;
    }

    // A label; where it finds no clear place, broken onto lines half the
    // plane wide, and where it still finds none, the legend alone says it.
    void PlaceLabel(DiagramLayout::Kind kind, const QList<TextLine>& lines, const QColor& colour, QPointF anchor,
                    QPointF outward, qreal reach = 0.5)
    {
        if (PlaceText(kind, lines, colour, anchor, outward, false, reach)) return;
        if (lines.size() == 1 && WidthOf(lines.front(), font_) > plot_.width() / 2) {
            const QList<TextLine> wrapped = Wrapped(lines.front(), plot_.width() / 2);
            if (wrapped.size() > 1 && PlaceText(kind, wrapped, colour, anchor, outward, false, reach)) return;
        }
        QStringList plain;
        for (const TextLine& line : lines) plain << PlainText(line);
        legendOnly_ << plain.join(u'\n');
    }

    void PlaceLabels()
    {
        for (const Shown& shown : shown_) {
            const DiagramArrow& arrow = scene_.arrows[shown.index];
            TextLine label = arrow.LabelLine();
            if (shown.notToScale) label.push_back({QStringLiteral(" (не в масштабе)")});
            const QColor colour = Look(shown.index).colour.darker(110);
            // The window's note on a second line where there is room for
            // both; where there is not, the label alone.
            if (look_.notes && arrow.disagrees && !arrow.note.isEmpty() &&
                PlaceText(DiagramLayout::Kind::Label, {label, Plain(arrow.note)}, colour, shown.tip, shown.tip - origin_))
                continue;
            PlaceLabel(DiagramLayout::Kind::Label, {label}, colour, shown.tip, shown.tip - origin_);
        }
        if (!zeros_.empty()) {
            // Arrows of no length say so once, together.
            QStringList names;
            for (const std::size_t i : zeros_) names << scene_.arrows[i].name;
            // Said nowhere else, the note may stand anywhere on the plane,
            // on two lines where one is too long, the names on the first.
            const QString said = QStringLiteral("нулевой длины");
            const QString named = names.join(QStringLiteral(", ")) + QStringLiteral(" —");
            if (!PlaceText(DiagramLayout::Kind::Label, {Runs(named + u' ' + said)}, Qt::black, origin_, {1, -1}, false, 1))
                PlaceLabel(DiagramLayout::Kind::Label, {Runs(named), Plain(said)}, Qt::black, origin_, {1, -1}, 1);
        }
        if (scene_.Drawn() == Construction::Parallelogram && scene_.operation->sign < 0 && !scene_.plane.headToTail) {
            const QPointF second = Screen(view_.At(scene_.plane.ownSecond, ConstructionQuantity()));
            TextLine negated{{QStringLiteral("−")}};
            negated.append(NameRuns(scene_.arrows[1].name));
            PlaceLabel(DiagramLayout::Kind::Label, {negated}, kConstruction, second, second - origin_);
        }
        if (scene_.Drawn() == Construction::Arguments) {
            const std::array<PlaneArc, 3> arcs = ArgumentArcs(scene_.plane);
            for (std::size_t i = 0; i < 3; ++i) {
                const double middle = arcs[i].Middle();
                const QPointF outward(std::cos(middle), -std::sin(middle));
                PlaceLabel(DiagramLayout::Kind::ArcLabel, {Plain(ArcName(i))}, Look(i).colour,
                           origin_ + outward * ArcRadius(i), outward);
            }
        }
        if (scene_.plane.angleArrows) {
            const double middle = scene_.plane.angle.Middle();
            const QPointF outward(std::cos(middle), -std::sin(middle));
            const QPointF at = origin_ + outward * AngleRadius();
            // Where the whole label finds no place, the angle's name alone.
            const QString name = scene_.angleLabel.section(QStringLiteral(" = "), 0, 0);
            if (!PlaceText(DiagramLayout::Kind::ArcLabel, {Runs(scene_.angleLabel)}, Qt::black, at, outward))
                PlaceLabel(DiagramLayout::Kind::ArcLabel, {Runs(name)}, Qt::black, at, outward);
        }
        if (scene_.plane.chain && scene_.plane.chain->arrows.size() >= 2) {
            const QPointF sum = Screen(view_.At(scene_.plane.chain->Sum(), scene_.plane.chain->quantity));
            if (Finite(sum))
                PlaceLabel(DiagramLayout::Kind::Label, {Runs(QStringLiteral("Σ = ") + scene_.chainText)}, kConstruction,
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
        if (scene_.Drawn() != Construction::Parallelogram || scene_.plane.headToTail) return;
        const Quantity quantity = ConstructionQuantity();
        const QPointF first = Screen(view_.At(scene_.plane.ownFirst, quantity));
        const QPointF second = Screen(view_.At(scene_.plane.ownSecond, quantity));
        const QPointF tip = Screen(view_.At(scene_.plane.ownTip, quantity));
        if (!Finite(first) || !Finite(second) || !Finite(tip)) return;
        p_.setPen(PenOf(kConstruction, kConstructionMm, kConstructionDashes, mm_));
        p_.drawLine(first, tip);
        p_.drawLine(second, tip);
        if (scene_.operation->sign < 0) p_.drawLine(origin_, second);
    }

    // An end marker in an arrow's look, its pen `widthMm` wide.
    void PaintMarker(const Marker& marker, const ArrowLook& look, qreal widthMm)
    {
        const QPen solid = PenOf(look.colour, widthMm, {}, mm_);
        switch (marker.head) {
        case Head::Filled:
        case Head::Barbed:
        case Head::Double:
            p_.setPen(Qt::NoPen);
            p_.setBrush(look.colour);
            p_.drawPolygon(marker.outline);
            if (!marker.second.isEmpty()) p_.drawPolygon(marker.second);
            break;
        case Head::Open:
        case Head::OpenBarbed:
            // On paper's white, so a line under it does not show through.
            p_.setPen(solid);
            p_.setBrush(Qt::white);
            p_.drawPolygon(marker.outline);
            break;
        case Head::Chevron:
            p_.setPen(solid);
            p_.setBrush(Qt::NoBrush);
            p_.drawPolyline(marker.outline);
            break;
        }
        if (!marker.bar.isNull()) {
            p_.setPen(solid);
            p_.drawLine(marker.bar);
        }
    }

    void PaintArrow(const Shown& shown)
    {
        const ArrowLook& look = Look(shown.index);
        const qreal width = look.width * (shown.moved ? 0.7 : 1.0);
        const QLineF shaft(shown.from, shown.tip);
        if (shaft.length() < 1e-9) return;
        p_.setPen(PenOf(look.colour, width, look.dashes, mm_));
        p_.drawLine(shown.from, shaft.pointAt(std::max<qreal>(0, 1 - shown.marker.shaftStop / shaft.length())));
        PaintMarker(shown.marker, look, std::min<qreal>(width, 0.5));
    }

    // A chain of arrows head to tail (and the sum drawn head to tail), and
    // the chain's closing side, their sum, dashed.
    void PaintChain()
    {
        for (const Shown& shown : moved_) PaintArrow(shown);
        if (!scene_.plane.chain || scene_.plane.chain->arrows.size() < 2) return;
        const PlaneChain& chain = *scene_.plane.chain;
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
            for (std::size_t i = 0; i < 3; ++i) PaintArc(arcs[i], ArcRadius(i), Look(i).colour);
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
            QColor colour = Look(i).colour;
            colour.setAlphaF(0.45f);
            p_.setPen(PenOf(colour, Look(i).width * 0.5, Look(i).dashes, mm_));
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

    // The arrows in the list's order, so the answer lies on top of its
    // operands, and the pins after them; rings at the origin for zeros.
    void PaintArrows()
    {
        for (const std::size_t i : zeros_) {
            p_.setPen(PenOf(Look(i).colour, Look(i).width, Look(i).dashes, mm_));
            p_.setBrush(Qt::NoBrush);
            const qreal r = fontHeight_ * (0.4 + 0.25 * qreal(looks_[i] % kArrowLookCount));
            p_.drawEllipse(origin_, r, r);
        }
        for (const Shown& shown : shown_) PaintArrow(shown);
    }

    void PaintTexts()
    {
        for (const Text& text : texts_) {
            const QFont& font = text.small ? small_ : font_;
            if (text.led) {
                QPen pen(text.colour, std::max<qreal>(1, 0.2 * mm_));
                p_.setPen(pen);
                p_.drawLine(LeaderOf(text));
            }
            if (text.ground) p_.fillRect(text.box, QColor(255, 255, 255, 220));
            p_.setPen(text.colour);
            const qreal height = text.box.height() / qreal(text.lines.size());
            for (qsizetype k = 0; k < text.lines.size(); ++k)
                DrawLine(text.lines[k], font, text.box.left() + (text.ground ? 2 : 0), text.box.top() + qreal(k) * height, height);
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
        qreal y = area_.top() + margin_ * 0.5;
        for (const TextLine& caption : captions_) {
            DrawLine(caption, font_, area_.left() + margin_, y, line_);
            y += line_;
        }
    }

    // A line sample with its marker, and what each arrow is.
    void PaintLegend()
    {
        const qreal first = area_.bottom() - qreal(legendRows_) * line_ - margin_;
        const qreal sample = fontHeight_ * 3, column = (area_.width() - 2 * margin_) / qreal(legendColumns_);
        const QFontMetricsF small(small_);
        for (std::size_t k = 0; k < legend_.size(); ++k) {
            const auto& [index, text] = legend_[k];
            const qreal y = first + qreal(k % legendRows_) * line_, x = area_.left() + margin_ + qreal(k / legendRows_) * column;
            const ArrowLook& look = Look(index);
            const QPointF from(x, y + line_ / 2), to = from + QPointF(sample, 0);
            const Marker marker = MarkerOf(look, from, to, kHeadMm * mm_ * 0.7);
            p_.setPen(PenOf(look.colour, look.width, look.dashes, mm_));
            p_.drawLine(from, to - QPointF(marker.shaftStop, 0));
            PaintMarker(marker, look, std::min<qreal>(look.width, 0.5));
            qreal left = x + margin_ * 0.5 + sample;
            if (const QString number = Repeat(index); !number.isEmpty()) {
                p_.setPen(look.colour);
                p_.setFont(small_);
                p_.drawText(QPointF(to.x() + 1, y + line_ / 2 - 1), number);
                left += small.horizontalAdvance(number);
            }
            p_.setPen(Qt::black);
            DrawLine(text, font_, left, y, line_);
        }
    }

    void Report(DiagramLayout& layout) const
    {
        for (const Text& text : texts_) {
            QStringList lines;
            for (const TextLine& line : text.lines) lines << PlainText(line);
            layout.items.push_back({text.kind, text.box, lines.join(u'\n')});
            if (text.led) layout.leaders << LeaderOf(text);
        }
        for (const QRectF& head : heads_) layout.items.push_back({DiagramLayout::Kind::Head, head, {}});
        layout.legendOnly = legendOnly_;
        layout.origin = origin_;
        layout.plot = plot_;
        layout.faint = faint_;
        for (const DiagramLayout::Arc& arc : painted_) layout.arcs << arc;
    }

    QPainter& p_;
    const QRectF area_;
    const DiagramScene& scene_;
    const DiagramLook& look_;
    const QStringList names_;
    std::vector<std::size_t> looks_;  // each arrow's look, by its place among those shown
    qreal mm_ = 1, fontHeight_ = 10, line_ = 12, margin_ = 12;
    QFont font_, small_;
    QList<TextLine> captions_;
    std::vector<std::pair<std::size_t, TextLine>> legend_;
    std::size_t legendColumns_ = 1, legendRows_ = 0;
    QRectF plot_;
    PlaneView view_;
    QPointF origin_;
    std::vector<Text> texts_;
    PlaceRules rules_;
    QList<QRectF> heads_;
    QStringList legendOnly_;
    QList<DiagramLayout::Faint> faint_;
    std::vector<Shown> shown_, moved_;
    std::vector<std::size_t> zeros_;
    std::vector<DiagramLayout::Arc> painted_;
};

}  // namespace

namespace {

// Whether two boxes (of positive size) overlap: inline, as a placement
// asks it thousands of times a picture.
bool Overlap(const QRectF& a, const QRectF& b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool Crosses(const QRectF& box, const QLineF& line)
{
    // Most lines lie well away from the box.
    if (std::max(line.x1(), line.x2()) < box.left() || std::min(line.x1(), line.x2()) > box.right() ||
        std::max(line.y1(), line.y2()) < box.top() || std::min(line.y1(), line.y2()) > box.bottom())
        return false;
    if (box.contains(line.p1()) || box.contains(line.p2())) return true;
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (line.intersects(QLineF(corners[i], corners[(i + 1) % 4]), nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

}  // namespace

Placement PlaceBox(QSizeF size, QPointF anchor, QPointF outward, const QRectF& bounds, const PlaceRules& rules, qreal gap)
{
    const qreal length = std::hypot(outward.x(), outward.y());
    const qreal base = length > 0 ? std::atan2(outward.y(), outward.x()) : -std::numbers::pi / 4;
    // The directions tried, from the outward one both ways round.
    std::array<QPointF, 24> directions;
    for (int k = 0; k < 24; ++k) {
        const int turn = (k + 1) / 2 * (k % 2 ? 1 : -1);
        const qreal angle = base + turn * std::numbers::pi / 12;
        directions[std::size_t(k)] = QPointF(std::cos(angle), std::sin(angle));
    }
    const auto at = [&](qreal distance, QPointF u) {
        // The box's point that faces the anchor (a corner on a diagonal, a
        // side's middle straight on) `distance` from it along u.
        const qreal most = std::max(std::abs(u.x()), std::abs(u.y()));
        const QPointF centre = anchor + u * distance + QPointF(u.x() / most * size.width() / 2, u.y() / most * size.height() / 2);
        return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
    };
    const auto nearest = [&](const QRectF& box) {
        return QPointF(std::clamp(anchor.x(), box.left(), box.right()), std::clamp(anchor.y(), box.top(), box.bottom()));
    };
    const qreal step = std::max<qreal>(gap, size.height() * 0.5);
    const auto free = [&](const QRectF& box, bool clearOfLines) {
        if (box.left() < bounds.left() || box.right() > bounds.right() || box.top() < bounds.top() ||
            box.bottom() > bounds.bottom())
            return false;
        if (std::any_of(rules.taken.cbegin(), rules.taken.cend(), [&](const QRectF& r) { return Overlap(r, box); })) return false;
        if (std::any_of(rules.leaders.cbegin(), rules.leaders.cend(), [&](const QLineF& l) { return Crosses(box, l); }))
            return false;
        if (clearOfLines && std::any_of(rules.lines.cbegin(), rules.lines.cend(), [&](const QLineF& l) { return Crosses(box, l); }))
            return false;
        // A box led off: its line crosses no text.
        const QLineF leader(anchor, nearest(box));
        return leader.length() <= gap + step ||
               std::none_of(rules.labels.cbegin(), rules.labels.cend(), [&](const QRectF& r) { return Crosses(r, leader); });
    };
    // Rings ever further out, each tried from the outward direction both
    // ways round: the first free place is the nearest. Clear of the lines
    // too where that is near enough; otherwise over a line, never over a
    // text or a head.
    const qreal furthest = std::hypot(bounds.width(), bounds.height()) * rules.reach;
    for (const bool clearOfLines : {true, false}) {
        const qreal until = clearOfLines && !rules.lines.isEmpty() ? std::min(furthest, 6 * step) : furthest;
        for (qreal distance = gap; distance < until; distance += (distance < 4 * step ? step * 0.5 : step)) {
            for (const QPointF u : directions) {
                const QRectF box = at(distance, u);
                if (free(box, clearOfLines)) return {box, QLineF(anchor, nearest(box)).length() > gap + step, true};
            }
        }
    }
    QRectF box = at(gap, directions[0]);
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
