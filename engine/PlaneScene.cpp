// The scene of the three panels and the pins: each arrow at its scale, the
// last operation's construction from the operations' table, the chain and
// the marked angle (engine/Plane.h).
#include "Plane.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>

#include "Extended.h"
#include "FloatState.h"
#include "NumberText.h"
#include "Panel.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

using float80::kZeroExponent;

int ShiftOf(int exponent) { return exponent == kZeroExponent ? 0 : exponent; }

PlanePoint Unit(const PlaneReading& reading)
{
    const PlanePoint own = reading.Scaled(ShiftOf(reading.exponent));
    const double length = std::hypot(own.x, own.y);
    return length > 0 ? PlanePoint{own.x / length, own.y / length} : PlanePoint{};
}

// The construction, from the texts the last action read and wrote: number
// 1 and number 2 as read, the answer as made. One whose texts do not read
// (or an operation that draws nothing) shows nothing.
const Operation* ConstructionOf(const PlaneInput& input, const FormatSettings& settings,
                                std::array<PlaneReading, 3>& operand)
{
    const Operation* operation = input.operation;
    if (!operation || operation->construction == Construction::None) return nullptr;
    for (const NumberPanel* panel : input.operands)
        if (!panel) return nullptr;
    const bool polar = operation->Exponential();
    for (std::size_t i = 0; i < 3; ++i) operand[i] = ReadPlaneForm(*input.operands[i], polar, settings);
    return operand[0].ok && operand[1].ok && operand[2].ok ? operation : nullptr;
}

// A chain's points and its sum, and the arrows that equal the sum within
// what their labels show.
PlaneChain ChainOf(const PlaneScene& scene, const std::vector<std::size_t>& order, const FormatSettings& settings)
{
    PlaneChain chain;
    chain.points.push_back({});
    for (const std::size_t i : order) {
        if (i >= scene.arrows.size() || !scene.arrows[i].drawn.ok) continue;
        const PlaneArrow& arrow = scene.arrows[i];
        if (chain.arrows.empty()) chain.quantity = arrow.quantity;
        if (arrow.quantity != chain.quantity) continue;
        const PlanePoint last = chain.points.back();
        chain.arrows.push_back(i);
        chain.points.push_back({last.x + arrow.ownEnd.x, last.y + arrow.ownEnd.y});
    }
    if (chain.arrows.size() < 2) return chain;
    const int shift = scene.shifts[std::size_t(chain.quantity)];
    const PlanePoint sum = chain.Sum();
    for (std::size_t i = 0; i < scene.arrows.size(); ++i) {
        const PlaneArrow& arrow = scene.arrows[i];
        if (!arrow.drawn.ok || arrow.quantity != chain.quantity ||
            std::find(chain.arrows.begin(), chain.arrows.end(), i) != chain.arrows.end())
            continue;
        // The label's modulus and argument are rounded to the digits shown:
        // the true value lies within half a unit of each, and a sum that
        // shows the same lies within as much again.
        const double modulus = std::hypot(arrow.ownEnd.x, arrow.ownEnd.y);
        const double unit = arrow.degrees ? std::numbers::pi / 180 : 1.0;
        const double allowed = 2 * (RoundingOf(arrow.texts.modulus, settings, shift) +
                                    modulus * RoundingOf(arrow.texts.argument, settings, 0) * unit) +
                               1e-12 * modulus;
        if (std::hypot(sum.x - arrow.ownEnd.x, sum.y - arrow.ownEnd.y) <= allowed) chain.equalToSum.push_back(i);
    }
    return chain;
}

}  // namespace

std::optional<PlanePin> PinOf(const PlaneArrow& arrow)
{
    if (!arrow.drawn.ok) return std::nullopt;
    return PlanePin{arrow.drawn, arrow.degrees, arrow.quantity};
}

namespace {

// A panel's arrow: the form written last (or, where nothing is written yet,
// the one that says most), compared with the other.
PlaneArrow PanelArrow(const NumberPanel& panel, PlaneForm form, Quantity quantity, const FormatSettings& settings)
{
    PlaneArrow arrow;
    const PlaneReading polar = ReadPlaneForm(panel, true, settings);
    const PlaneReading algebraic = ReadPlaneForm(panel, false, settings);
    if (form == PlaneForm::Unknown) {
        // Nothing written yet: a form that reads wins over one that does
        // not, a form that says something over one left at zero, and the
        // exponential form, read first in the panel, over the algebraic.
        form = polar.ok && (!algebraic.ok || !polar.AtOrigin() || algebraic.AtOrigin()) ? PlaneForm::Exponential
               : algebraic.ok                                                      ? PlaneForm::Algebraic
                                                                                   : PlaneForm::Exponential;
    }
    arrow.drawn = form == PlaneForm::Exponential ? polar : algebraic;
    arrow.other = form == PlaneForm::Exponential ? algebraic : polar;
    arrow.quantity = quantity;
    arrow.degrees = settings.Degrees();
    if (!arrow.drawn.ok) return arrow;
    const int panelExponent = std::max(polar.exponent, algebraic.exponent);
    arrow.disagrees = !arrow.other.ok || !FormsAgree(panel, polar, algebraic, settings, ShiftOf(panelExponent));
    return arrow;
}

// One scale for everything drawn, and one for each quantity: the largest
// exponent comes to 2^0.
void ChooseShifts(PlaneScene& scene, const std::array<PlaneReading, 3>& operand, Quantity constructionQuantity)
{
    int exponent = kZeroExponent;
    std::array<int, kQuantityCount> exponents;
    exponents.fill(kZeroExponent);
    const auto widen = [&](const PlaneReading& reading, Quantity quantity) {
        if (!reading.ok) return;
        exponent = std::max(exponent, reading.exponent);
        int& own = exponents[std::size_t(quantity)];
        own = std::max(own, reading.exponent);
    };
    for (const PlaneArrow& arrow : scene.arrows) {
        widen(arrow.drawn, arrow.quantity);
        widen(arrow.other, arrow.quantity);
    }
    if (scene.Drawn() != Construction::None)
        for (const PlaneReading& reading : operand) widen(reading, constructionQuantity);
    scene.shift = ShiftOf(exponent);
    for (std::size_t q = 0; q < kQuantityCount; ++q) scene.shifts[q] = ShiftOf(exponents[q]);
}

// Each arrow's ends at the scene's scale and its quantity's, its direction
// and its label's texts.
void PlaceEnds(PlaneScene& scene, const FormatSettings& settings)
{
    for (PlaneArrow& arrow : scene.arrows) {
        const int own = scene.shifts[std::size_t(arrow.quantity)];
        if (arrow.other.ok) {
            arrow.otherEnd = arrow.other.Scaled(scene.shift);
            arrow.ownOther = arrow.other.Scaled(own);
        }
        if (!arrow.drawn.ok) continue;
        arrow.end = arrow.drawn.Scaled(scene.shift);
        arrow.ownEnd = arrow.drawn.Scaled(own);
        arrow.direction = Unit(arrow.drawn);
        arrow.texts = ValueTexts(arrow.drawn, SettingsInUnit(settings, arrow.degrees));
    }
}

PlanePoint Times(PlanePoint p, double k) { return {p.x * k, p.y * k}; }
PlanePoint Plus(PlanePoint p, PlanePoint q) { return {p.x + q.x, p.y + q.y}; }

// The construction's points or angles, from the operands the action read.
void PlaceConstruction(PlaneScene& scene, const std::array<PlaneReading, 3>& operand, int own)
{
    switch (scene.Drawn()) {
    case Construction::Parallelogram:
    case Construction::Branches: {
        // The difference's parallelogram negates number 2.
        const double sign = scene.Drawn() == Construction::Parallelogram ? double(scene.operation->sign) : 1.0;
        scene.first = operand[0].Scaled(scene.shift);
        scene.ownFirst = operand[0].Scaled(own);
        scene.second = Times(operand[1].Scaled(scene.shift), sign);
        scene.ownSecond = Times(operand[1].Scaled(own), sign);
        const bool branches = scene.Drawn() == Construction::Branches;
        scene.tip = branches ? operand[2].Scaled(scene.shift) : Plus(scene.first, scene.second);
        scene.ownTip = branches ? operand[2].Scaled(own) : Plus(scene.ownFirst, scene.ownSecond);
        break;
    }
    case Construction::Arguments:
        scene.firstAngle = operand[0].radians;
        scene.secondAngle = operand[1].radians;
        scene.answerAngle = operand[2].radians;
        scene.firstTurn = operand[0].turn;
        scene.secondTurn = operand[1].turn;
        scene.answerTurn = operand[2].turn;
        break;
    case Construction::None: break;
    }
}

// The angle from one arrow to another and its value in the user's unit.
// Between a voltage and a current it is the phase angle as every textbook
// writes it, φ = ψu − ψi, whichever was picked first: from the current to
// the voltage, positive for an inductive load, and a half turn is +180°.
void MarkAngle(PlaneScene& scene, std::pair<std::size_t, std::size_t> between, const FormatSettings& settings)
{
    if (between.first >= scene.arrows.size() || between.second >= scene.arrows.size()) return;
    const auto quantity = [&scene](std::size_t i) { return scene.arrows[i].quantity; };
    const bool phase = (quantity(between.first) == Quantity::Volt && quantity(between.second) == Quantity::Ampere) ||
                       (quantity(between.first) == Quantity::Ampere && quantity(between.second) == Quantity::Volt);
    if (phase && quantity(between.first) == Quantity::Volt) std::swap(between.first, between.second);
    const PlaneArrow& from = scene.arrows[between.first];
    const PlaneArrow& to = scene.arrows[between.second];
    if (!from.drawn.ok || !to.drawn.ok || from.Zero() || to.Zero()) return;
    // The number is the angle of the arrows' own parts, rounded once; the
    // arc is drawn in doubles from the first arrow's direction and sweeps
    // that number, so a half turn goes the way its +180° says.
    const bool degrees = settings.Degrees();
    Extended value;
    try {
        value = Extended::FromBits(AngleFromTo(from, to, degrees));
    } catch (const std::exception&) {
        return;  // parts no exact number holds: no angle to write
    }
    scene.angle.start = AngleBetween(from.direction, to.direction).start;
    scene.angle.sweep = float80::ScaledDouble(value.ToBits(), 0) * (degrees ? std::numbers::pi / 180 : 1.0);
    scene.phase = phase;
    scene.angleText = FormatNumber(value, settings.Precision(), settings.Digits(), settings.LocaleSeparators());
    scene.angleArrows = between;
}

}  // namespace

PlaneScene BuildPlaneScene(const PlaneInput& input, const FormatSettings& settings)
{
    const float_state::FaultFlagsKept kept;
    PlaneScene scene;
    for (std::size_t i = 0; i < 3; ++i) {
        if (input.panelsLeftOut) {
            PlaneArrow& arrow = scene.arrows.emplace_back();
            arrow.leftOut = true;
            arrow.quantity = input.quantities[i];
            arrow.degrees = settings.Degrees();
            continue;
        }
        scene.arrows.push_back(PanelArrow(*input.panels[i], input.lastWritten[i], input.quantities[i], settings));
    }
    for (const PlanePin& pin : input.pins) {
        PlaneArrow& arrow = scene.arrows.emplace_back();
        arrow.drawn = pin.reading;
        arrow.degrees = pin.degrees;
        arrow.quantity = pin.quantity;
    }
    std::array<PlaneReading, 3> operand;  // number 1, number 2, the answer made
    scene.operation = input.panelsLeftOut ? nullptr : ConstructionOf(input, settings, operand);
    // The construction is drawn to number 1's scale.
    const Quantity constructionQuantity = input.quantities[0];
    ChooseShifts(scene, operand, constructionQuantity);
    PlaceEnds(scene, settings);
    PlaceConstruction(scene, operand, scene.shifts[std::size_t(constructionQuantity)]);
    scene.headToTail = input.headToTail && scene.Drawn() == Construction::Parallelogram;
    if (!input.chain.empty()) scene.chain = ChainOf(scene, input.chain, settings);
    if (input.angle) MarkAngle(scene, *input.angle, settings);
    return scene;
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
