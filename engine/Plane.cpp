#include "Plane.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>

#include "Conversions.h"
#include "FloatState.h"
#include "Extended.h"
#include "NumberText.h"
#include "Panel.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

namespace {

using float80::BinaryExponent;
using float80::kZeroExponent;
using float80::ScaledDouble;

int BinaryExponent(Extended x) { return float80::BinaryExponent(x.ToBits()); }
double ScaledDouble(Extended x, int shift) { return float80::ScaledDouble(x.ToBits(), shift); }

// x times 2^n, exact while the result stays normal. Three steps, as n may
// span the whole range from the smallest denormal to the largest number.
Extended TimesPowerOfTwo(Extended x, int n)
{
    const int step = n / 3;
    for (const int part : {step, step, n - 2 * step})
        x = Mul(x, Extended::FromBits(float80::Normal(false, part, float80::kIntegerBit)));
    return x;
}

// The modulus of re + j im for any parts: Modulus squares them, which
// overflows beyond about 1e2466 and loses them below 1e-2466, so the parts
// are brought near 1 first and the modulus taken back after.
Extended ModulusOfAnySize(Extended real, Extended imaginary)
{
    const int exponent = std::max(BinaryExponent(real), BinaryExponent(imaginary));
    if (exponent == kZeroExponent) return Extended();
    const Extended near1 = Modulus(TimesPowerOfTwo(real, -exponent), TimesPowerOfTwo(imaginary, -exponent));
    return TimesPowerOfTwo(near1, exponent);
}

// Half a unit of the last digit a text shows, scaled: what rounding to the
// digits shown may have moved the value by. "230.0000" gives 0.00005 and
// "1.76E3" 5. A whole number ("230", the "0" of an untouched field) is
// taken as the program would write it, with `digits` (Знаков) fraction
// digits: typed, it is exact, and read as 230 +- 0.5 it would let "0" agree
// with anything under 0.5.
double HalfUnitShown(const std::string& text, const Separators& separators, int digits, int shift)
{
    const std::size_t letter = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, letter);
    const std::size_t point = separators.decimal.empty() ? std::string::npos : mantissa.find(separators.decimal);
    int fraction = 0;
    if (point != std::string::npos) {
        for (std::size_t i = point + separators.decimal.size(); i < mantissa.size(); ++i)
            if (mantissa[i] >= '0' && mantissa[i] <= '9') ++fraction;
    } else if (letter == std::string::npos) {
        fraction = digits;
    }
    long exponent = 0;
    if (letter != std::string::npos) {
        std::size_t i = letter + 1;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    return 0.5 * std::exp(double(exponent - fraction) * std::numbers::ln10 - double(shift) * std::numbers::ln2);
}

// What rounding may have moved a field's value by, scaled: half a unit of
// the last digit its text shows, and at least half a unit of the last of the
// Точность significant digits the program writes, since a result is padded
// with zeros past them ("199.2000" written at Точность 4 is 199.2 +- 0.05).
double RoundingOf(const std::string& text, const FormatSettings& settings, int shift)
{
    const Separators separators = settings.LocaleSeparators();
    const double shown = HalfUnitShown(text, separators, settings.Digits(), shift);
    Extended value;
    try {
        value = ParseNumber(text, separators);
    } catch (const std::exception&) {
        return shown;
    }
    if (value.IsZero()) return shown;
    const int exponent = BinaryExponent(value);
    const double log10 = exponent * std::numbers::ln2 / std::numbers::ln10 + std::log10(std::abs(ScaledDouble(value, exponent)));
    const int precision = std::clamp(settings.Precision(), 2, 18);
    const double significant =
        0.5 * std::exp((std::floor(log10) - precision + 1) * std::numbers::ln10 - double(shift) * std::numbers::ln2);
    return std::max(shown, significant);
}

}  // namespace

PlaneReading ReadPlaneForm(const NumberPanel& panel, bool polar, const FormatSettings& settings)
{
    const float_state::FaultFlagsKept kept;
    PlaneReading reading;
    reading.polar = polar;
    const Field first = reading.polar ? Field::Abs : Field::Real;
    const Field second = reading.polar ? Field::Pwr : Field::Img;
    Extended a, b;
    Field reached = first;
    try {
        a = ReadField(panel, first, settings);
        reading.a = a.ToBits();
        reached = second;
        b = ReadField(panel, second, settings);
        reading.b = b.ToBits();
    } catch (const std::exception&) {
        reading.failed = reached;
        return reading;
    }
    if (reading.polar) {
        try {
            const Extended radians = UnitsToRad(b, settings);
            reading.cosine = ScaledDouble(Cos(radians), 0);
            reading.sine = ScaledDouble(Sin(radians), 0);
            reading.radians = ScaledDouble(radians, 0);
            // Reduced in the unit the text is in, where the argument fits a
            // double exactly enough: 540 degrees is a half turn, not 3 pi
            // rounded; beyond that, from the sine and cosine.
            const double shown = ScaledDouble(b, 0);
            const double period = settings.Degrees() ? 360.0 : 2 * std::numbers::pi;
            reading.turn = std::isfinite(shown) && std::abs(shown) < 0x1p52
                               ? ReducedToOneTurn(shown, period) * (2 * std::numbers::pi / period)
                               : std::atan2(reading.sine, reading.cosine);
        } catch (const std::exception&) {
            reading.failed = second;
            reading.argumentTooLarge = true;
            return reading;
        }
        reading.exponent = BinaryExponent(a);
    } else {
        reading.exponent = std::max(BinaryExponent(a), BinaryExponent(b));
    }
    reading.ok = true;
    return reading;
}

PlaneValueTexts ValueTexts(const PlaneReading& reading, const FormatSettings& settings)
{
    const float_state::FaultFlagsKept kept;
    const int precision = settings.Precision();
    const int digits = settings.Digits();
    const Separators separators = settings.LocaleSeparators();
    const auto text = [&](Extended x) { return FormatNumber(x, precision, digits, separators); };
    const Extended a = Extended::FromBits(reading.a), b = Extended::FromBits(reading.b);
    PlaneValueTexts texts;
    if (reading.polar) {
        texts.modulus = text(a);
        texts.argument = text(b);
    } else {
        try {
            texts.modulus = text(ModulusOfAnySize(a, b));
        } catch (const std::exception&) {
            texts.modulus = "INF";
        }
        texts.argument = text(RadToUnits(Atan2(b, a), settings));
    }
    return texts;
}

bool FormsAgree(const NumberPanel& panel, const PlaneReading& polar, const PlaneReading& algebraic,
                const FormatSettings& settings, int shift)
{
    const float_state::FaultFlagsKept kept;
    const auto halfUnit = [&](Field field, int fieldShift) { return RoundingOf(panel.Text(field), settings, fieldShift); };
    const PlanePoint p = polar.Scaled(shift);
    const PlanePoint q = algebraic.Scaled(shift);
    const double angleHalfUnit = halfUnit(Field::Pwr, 0) * (settings.Degrees() ? std::numbers::pi / 180 : 1.0);
    const double allowed = halfUnit(Field::Real, shift) + halfUnit(Field::Img, shift) + halfUnit(Field::Abs, shift) +
                           std::abs(ScaledDouble(polar.a, shift)) * angleHalfUnit +
                           1e-12 * (std::hypot(p.x, p.y) + std::hypot(q.x, q.y));
    return std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)) <= allowed;
}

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

double ReducedToOneTurn(double angle, double period)
{
    const float_state::FaultFlagsKept kept;
    if (!std::isfinite(angle)) return 0;
    double r = std::fmod(angle, period);
    if (r > period / 2) r -= period;
    else if (r < -period / 2) r += period;
    return r;
}

namespace {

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

// The Format settings with the argument's unit a pin was read in.
class UnitOf : public FormatSettings {
public:
    UnitOf(const FormatSettings& settings, bool degrees) : settings_(settings), degrees_(degrees) {}
    bool Degrees() const override { return degrees_; }
    int Precision() const override { return settings_.Precision(); }
    int Digits() const override { return settings_.Digits(); }
    Separators LocaleSeparators() const override { return settings_.LocaleSeparators(); }

private:
    const FormatSettings& settings_;
    bool degrees_;
};

int ShiftOf(int exponent) { return exponent == kZeroExponent ? 0 : exponent; }

PlanePoint Unit(const PlaneReading& reading)
{
    const PlanePoint own = reading.Scaled(ShiftOf(reading.exponent));
    const double length = std::hypot(own.x, own.y);
    return length > 0 ? PlanePoint{own.x / length, own.y / length} : PlanePoint{};
}

// The construction: the operation run again on copies of the operands, as
// the action read them; an operation that fails now, or whose operands no
// longer read, shows nothing.
const Operation* RunAgain(const PlaneInput& input, const FormatSettings& settings, std::array<PlaneReading, 3>& operand)
{
    const Operation* operation = input.operation;
    if (!operation || operation->construction == Construction::None) return nullptr;
    const bool polar = operation->Exponential();
    const PanelCopy n1(*input.panels[0]), n2(*input.panels[1]);
    PanelCopy answer;
    try {
        operation->action(n1, n2, answer, settings);
    } catch (const std::exception&) {
        return nullptr;
    }
    operand = {ReadPlaneForm(n1, polar, settings), ReadPlaneForm(n2, polar, settings),
               ReadPlaneForm(answer, polar, settings)};
    return operand[0].ok && operand[1].ok && operand[2].ok ? operation : nullptr;
}

// A double at 2^shift as an extended real; zero where it leaves the range.
Extended ExtendedOf(double scaled, int shift)
{
    if (scaled == 0 || !std::isfinite(scaled)) return Extended();
    int e = 0;
    const double m = std::frexp(std::abs(scaled), &e);  // 0.5 <= m < 1
    const long exponent = long(e) - 1 + shift;
    if (exponent < float80::kMinExponent || exponent > float80::kMaxExponent) return Extended();
    const auto significand = std::uint64_t(std::ldexp(m, 64));
    return Extended::FromBits(float80::Normal(scaled < 0, int(exponent), significand));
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
        arrow.texts = ValueTexts(arrow.drawn, UnitOf(settings, arrow.degrees));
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
void MarkAngle(PlaneScene& scene, std::pair<std::size_t, std::size_t> between, const FormatSettings& settings)
{
    if (between.first >= scene.arrows.size() || between.second >= scene.arrows.size()) return;
    const PlaneArrow& from = scene.arrows[between.first];
    const PlaneArrow& to = scene.arrows[between.second];
    if (!from.drawn.ok || !to.drawn.ok || from.Zero() || to.Zero()) return;
    scene.angle = AngleBetween(from.direction, to.direction);
    try {
        const Extended units = RadToUnits(ExtendedOf(scene.angle.sweep, 0), settings);
        scene.angleText = FormatNumber(units, settings.Precision(), settings.Digits(), settings.LocaleSeparators());
        scene.angleArrows = between;
    } catch (const std::exception&) {
    }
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
    scene.operation = input.panelsLeftOut ? nullptr : RunAgain(input, settings, operand);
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

std::array<PlaneArc, 3> ArgumentArcs(const PlaneScene& scene)
{
    return {{{0, scene.firstTurn}, {0, scene.secondTurn}, {0, scene.answerTurn}}};
}

PlaneArc AngleBetween(PlanePoint from, PlanePoint to)
{
    const float_state::FaultFlagsKept kept;
    const double start = std::atan2(from.y, from.x);
    return {start, ReducedToOneTurn(std::atan2(to.y, to.x) - start, 2 * std::numbers::pi)};
}

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
