// The view of the plane: each quantity's round scale, the part of the plane
// in sight fitted to the plot, the grid and the values written along it
// (engine/Plane.h).
#include "Plane.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <numbers>

#include "Extended.h"
#include "FloatState.h"
#include "NumberText.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

std::string GridValueText(long long multiple, int power, const Separators& separators)
{
    const float_state::FaultFlagsKept kept;
    const Separators plain{".", ""};
    if (power >= -12 && power <= 12) {
        // A text of digits and an exponent of two digits always reads; a
        // painting never lets a failure out in any case.
        try {
            const Extended value = ParseNumber(std::to_string(multiple) + "E" + std::to_string(power), plain);
            return FormatNumber(value, 15, std::max(0, -power), separators);
        } catch (const std::exception&) {
            return {};
        }
    }
    // With a power of ten, a multiple of ten gives its zeros to the power,
    // as the program writes a number: 10 x 10^3999 is 1E4000, never 10E3999.
    while (multiple != 0 && multiple % 10 == 0 && power < std::numeric_limits<int>::max()) {
        multiple /= 10;
        ++power;
    }
    return FormatNumber(Extended::FromInteger(multiple), 15, 0, separators) + 'E' + std::to_string(power);
}

RoundValue RoundStep(double scaledSpan, int shift, double parts)
{
    const float_state::FaultFlagsKept kept;
    RoundValue step;
    if (!(scaledSpan > 0) || !std::isfinite(scaledSpan)) {
        step.scaled = ScaledRound(1, 0, shift);
        return step;
    }
    const double log10Step = std::log10(scaledSpan / parts) + shift * std::numbers::ln2 / std::numbers::ln10;
    step.power = int(std::floor(log10Step));
    const double leading = std::pow(10.0, log10Step - step.power);
    step.mantissa = leading < 1.5 ? 1 : leading < 3.5 ? 2 : leading < 7.5 ? 5 : 10;
    if (step.mantissa == 10) {
        step.mantissa = 1;
        ++step.power;
    }
    step.scaled = ScaledRound(step.mantissa, step.power, shift);
    return step;
}

double ScaledRound(long long mantissa, int power, int shift)
{
    const float_state::FaultFlagsKept kept;
    return double(mantissa) * std::exp(power * std::numbers::ln10 - shift * std::numbers::ln2);
}

ScreenPoint PlaneView::ToScreen(double x, double y) const
{
    const float_state::FaultFlagsKept kept;
    return {plot.left + plot.width / 2 + (x - centreX) * pixelsPerDivision,
            plot.top + plot.height / 2 - (y - centreY) * pixelsPerDivision};
}

ScreenPoint PlaneView::At(PlanePoint own, Quantity quantity) const
{
    const float_state::FaultFlagsKept kept;
    const double division = scales[std::size_t(quantity)].perDivision.scaled;
    return ToScreen(own.x / division, own.y / division);
}

bool PlaneView::GridDrawable() const
{
    const float_state::FaultFlagsKept kept;
    const double lines = (right - left + top - bottom) / every;
    return std::isfinite(lines) && lines < 400 && pixelsPerDivision > 0;
}

long long PlaneView::FirstLine(bool vertical) const
{
    const float_state::FaultFlagsKept kept;
    return (long long)std::ceil((vertical ? left : bottom) / every) * every;
}

long long PlaneView::LastLine(bool vertical) const
{
    const float_state::FaultFlagsKept kept;
    return (long long)std::floor((vertical ? right : top) / every) * every;
}

bool PlaneView::LineValue(long long line, long long& multiple, int& power) const
{
    if (!axisQuantity) return false;
    const RoundValue& step = scales[std::size_t(*axisQuantity)].perDivision;
    multiple = line * step.mantissa;
    power = step.power;
    return true;
}

namespace {

// Points in divisions, with the origin: the box they span.
struct Box {
    double low[2] = {0, 0}, high[2] = {0, 0};

    void Include(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        low[0] = std::min(low[0], x);
        high[0] = std::max(high[0], x);
        low[1] = std::min(low[1], y);
        high[1] = std::max(high[1], y);
    }
    double Width() const { return high[0] - low[0]; }
    double Height() const { return high[1] - low[1]; }
};

double Length(PlanePoint p) { return std::hypot(p.x, p.y); }

// How far a quantity's points reach, at its own shift: the span of the box
// they make with the origin, and the longest arrow.
struct Reach {
    Box box;
    double longest = 0;
};

Quantity ConstructionQuantity(const PlaneScene& scene)
{
    return scene.arrows.empty() ? Quantity::None : scene.arrows[0].quantity;
}

bool Parallelogram(const PlaneScene& scene)
{
    return scene.Drawn() == Construction::Parallelogram || scene.Drawn() == Construction::Branches;
}

// Which quantities are drawn and how far each reaches, at its own shift.
std::array<Reach, kQuantityCount> ReachOf(const PlaneScene& scene, PlaneView& view)
{
    std::array<Reach, kQuantityCount> reach;
    // An arrow of no length needs no scale.
    for (const PlaneArrow& arrow : scene.arrows) {
        if (!arrow.drawn.ok || arrow.Zero()) continue;
        const std::size_t q = std::size_t(arrow.quantity);
        view.scales[q].present = true;
        reach[q].box.Include(arrow.ownEnd.x, arrow.ownEnd.y);
        reach[q].longest = std::max(reach[q].longest, Length(arrow.ownEnd));
    }
    if (Parallelogram(scene)) {
        const std::size_t q = std::size_t(ConstructionQuantity(scene));
        view.scales[q].present = true;
        for (const PlanePoint p : {scene.ownFirst, scene.ownSecond, scene.ownTip}) reach[q].box.Include(p.x, p.y);
    }
    if (scene.chain)
        for (const PlanePoint p : scene.chain->points) reach[std::size_t(scene.chain->quantity)].box.Include(p.x, p.y);
    return reach;
}

// Each quantity's scale: the learner's, or a round one. One quantity alone
// is given about eight divisions across what it spans, as a grid of round
// steps; beside others, each is given about four along its longest arrow,
// so that volts and amperes come out alike in size.
void ChooseScales(const PlaneScene& scene, const OwnScales& own, PlaneView& view)
{
    const std::array<Reach, kQuantityCount> reach = ReachOf(scene, view);
    int present = 0;
    for (const QuantityScale& scale : view.scales) present += scale.present;
    if (present == 0) view.scales[std::size_t(Quantity::None)].present = true;
    if (present <= 1)
        for (std::size_t q = 0; q < kQuantityCount; ++q)
            if (view.scales[q].present) view.axisQuantity = Quantity(q);
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
        QuantityScale& scale = view.scales[q];
        if (!scale.present) continue;
        const int shift = scene.shifts[q];
        if (own[q] && own[q]->mantissa > 0) {
            scale.perDivision = {own[q]->mantissa, own[q]->power, ScaledRound(own[q]->mantissa, own[q]->power, shift)};
            scale.own = scale.perDivision.scaled > 0 && std::isfinite(scale.perDivision.scaled);
            if (scale.own) continue;
        }
        const Box& box = reach[q].box;
        double span = present <= 1 ? std::max(box.Width(), box.Height()) * 1.3 : reach[q].longest;
        if (!(span > 0)) span = 2;
        scale.perDivision = RoundStep(span, shift, present <= 1 ? 8 : 4);
    }
}

// The part of the plane in sight, in divisions: every arrow, the
// construction, the chain, and the other forms' points that lie near them
// (a stale form far away would shrink the arrows the panel means; the window
// marks it at the edge instead); with a margin, the origin included.
Box SightOf(const PlaneScene& scene, const PlaneView& view)
{
    Box box;
    double longest = 0;
    const auto divisions = [&](PlanePoint p, Quantity quantity) {
        const double division = view.scales[std::size_t(quantity)].perDivision.scaled;
        return PlanePoint{p.x / division, p.y / division};
    };
    const auto include = [&](PlanePoint p, Quantity quantity) {
        const PlanePoint d = divisions(p, quantity);
        box.Include(d.x, d.y);
        if (std::isfinite(Length(d))) longest = std::max(longest, Length(d));
    };
    for (const PlaneArrow& arrow : scene.arrows)
        if (arrow.drawn.ok) include(arrow.ownEnd, arrow.quantity);
    if (Parallelogram(scene))
        for (const PlanePoint p : {scene.ownFirst, scene.ownSecond, scene.ownTip}) include(p, ConstructionQuantity(scene));
    if (scene.chain)
        for (const PlanePoint p : scene.chain->points) include(p, scene.chain->quantity);
    for (const PlaneArrow& arrow : scene.arrows) {
        if (!arrow.drawn.ok || !arrow.disagrees || !arrow.other.ok) continue;
        const PlanePoint other = divisions(arrow.ownOther, arrow.quantity);
        if (longest == 0 || Length(other) <= 4 * longest) box.Include(other.x, other.y);
    }
    if (box.Width() == 0 && box.Height() == 0) {
        box.Include(-1, -1);
        box.Include(1, 1);
    }
    const double span = std::max(box.Width(), box.Height());
    for (int axis = 0; axis < 2; ++axis) {
        box.low[axis] -= 0.15 * span;
        box.high[axis] += 0.15 * span;
    }
    return box;
}

}  // namespace

PlaneView FitPlane(const PlaneScene& scene, const PlaneRect& plot, const OwnScales& own)
{
    const float_state::FaultFlagsKept kept;
    PlaneView view;
    view.plot = plot;
    ChooseScales(scene, own, view);
    const Box box = SightOf(scene, view);
    // One scale on both axes, so angles are true.
    view.pixelsPerDivision = std::min(plot.width / box.Width(), plot.height / box.Height());
    view.centreX = (box.low[0] + box.high[0]) / 2;
    view.centreY = (box.low[1] + box.high[1]) / 2;
    const double halfWidth = plot.width / 2 / view.pixelsPerDivision, halfHeight = plot.height / 2 / view.pixelsPerDivision;
    view.left = view.centreX - halfWidth;
    view.right = view.centreX + halfWidth;
    view.bottom = view.centreY - halfHeight;
    view.top = view.centreY + halfHeight;

    // Lines no closer than a thirtieth of the plot: every 1, 2, 5, 10, ...
    // divisions, where the learner's scale makes them dense.
    const double closest = std::min(plot.width, plot.height) / 30;
    static constexpr int kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
    view.every = kSteps[std::size(kSteps) - 1];
    for (const int every : kSteps)
        if (every * view.pixelsPerDivision >= closest) {
            view.every = every;
            break;
        }
    return view;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
