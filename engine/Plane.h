// The complex plane as the phasor diagram draws it, in plain numbers: one
// form of a panel read as the actions read it and brought to double at the
// scale the diagram chooses, so 1e4000 and 1e-4940 are drawn as well as 5;
// the label's number texts; whether a panel's two forms are the same point
// within the digits their texts show; the scene of the three panels and the
// pinned arrows with the last operation's construction (from the operations'
// table and the texts that operation read and wrote); the arcs, reduced to one turn; and the view: each quantity's round
// scale, the part of the plane in sight, the grid and the values written
// along it. The diagram's words, the placing of its labels and its painting
// are the windows' own (ui/diagram); what is computed here is computed on
// extended reals, which the windows never hold. Reached through Engine.h.
// Its sources, one concern each: PlaneReading.cpp (a panel's form read into
// the plane, its texts, the agreement of its forms), PlaneScene.cpp (the
// scene), PlaneView.cpp (the scales, the fit and the grid) and PlaneArcs.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Engine.h"
#include "Float80.h"
#include "FloatState.h"
#include "Operations.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

// A point of the plane divided by 2^shift.
struct PlanePoint {
    double x = 0, y = 0;
};

// One form of a panel: modulus and argument (polar) or real and imaginary part.
struct PlaneReading {
    bool ok = false;
    bool polar = true;
    // Why it does not read: the field whose text is not a number, or, with
    // argumentTooLarge, the argument (Pwr), too large to turn into radians.
    Field failed = Field::Abs;
    bool argumentTooLarge = false;
    float80::Bits a, b;  // modulus and argument (in the user's units), or real and imaginary part
    double cosine = 1, sine = 0, radians = 0;  // of the argument
    // The argument reduced to one turn, in radians, -pi to pi: the angle an
    // arc sweeps. -180 degrees stays -180, 540 is 180 and -540 is -180.
    double turn = 0;
    int exponent = float80::kZeroExponent;     // of the point's largest part

    PlanePoint Scaled(int shift) const
    {
        const float_state::FaultFlagsKept kept;
        if (polar) {
            const double modulus = float80::ScaledDouble(a, shift);
            return {modulus * cosine, modulus * sine};
        }
        return {float80::ScaledDouble(a, shift), float80::ScaledDouble(b, shift)};
    }

    // The form says nothing yet: a zero modulus, or both parts zero.
    bool AtOrigin() const { return float80::IsZero(a) && (polar || float80::IsZero(b)); }
};

// Reads one form of a panel. Never raises.
PlaneReading ReadPlaneForm(const NumberPanel& panel, bool polar, const FormatSettings& settings);

// The label's modulus and argument (in the user's units), in the program's
// number text; a modulus too large for the format is "INF".
struct PlaneValueTexts {
    std::string modulus, argument;
};
PlaneValueTexts ValueTexts(const PlaneReading& reading, const FormatSettings& settings);

// Whether a panel's two readings are the same point within what the digits
// its four texts show allow, compared at 2^shift, the panel's own scale:
// beside a number of 1e4000 both points would be zero in double.
bool FormsAgree(const NumberPanel& panel, const PlaneReading& polar, const PlaneReading& algebraic,
                const FormatSettings& settings, int shift);

// What rounding to the digits a field's text shows (and to Точность
// significant digits) may have moved its value by, divided by 2^shift: the
// allowance of FormsAgree and of a chain's sum against an arrow.
double RoundingOf(const std::string& text, const FormatSettings& settings, int shift);

// A grid value, multiple x 10^power, in the program's number text with the
// given separators: fixed where that reads, with a power of ten where the
// fixed form would be all zeros or too long, the multiple's own zeros then
// given to the power. Never raises.
//   (200, -2) -> "2.00"   (-5, 0) -> "-5"   (10, 3999) -> "1E4000"   (-20, -4001) -> "-2E-4000"
std::string GridValueText(long long multiple, int power, const Separators& separators);

// An angle reduced to one turn of `period` (360 degrees or 2 pi): into
// -period/2 .. period/2, a half turn keeping its sign.
double ReducedToOneTurn(double angle, double period);

// An arc: where it starts and how far it sweeps, counterclockwise, in radians.
struct PlaneArc {
    double start = 0, sweep = 0;
    double Middle() const { return start + sweep / 2; }
};

// Which of a panel's two forms was written last (Unknown: nothing yet).
enum class PlaneForm { Unknown, Exponential, Algebraic };

// What an arrow stands for: each quantity is drawn to a scale of its own.
enum class Quantity { None, Volt, Ampere, Ohm, Siemens };
inline constexpr std::size_t kQuantityCount = 5;

// One arrow: a panel's, or a pinned one, which keeps the reading it had.
struct PlaneArrow {
    PlaneReading drawn;        // the form drawn; drawn.ok where it reads
    PlaneReading other;        // a panel's other form (a pin has none: other.ok false, no disagreement)
    bool disagrees = false;    // the other form says something else, or does not read
    Quantity quantity = Quantity::None;
    bool degrees = true;       // the unit of its argument's text
    // Where it and the other form's point end, at the scene's one scale
    // (PlaneScene::shift) and at its quantity's own (PlaneScene::shifts).
    PlanePoint end, otherEnd, ownEnd, ownOther;
    // Which way it points, a unit vector (zero for a zero value), found at
    // the arrow's own scale: an arrow too short for double beside the
    // longest one still has its direction.
    PlanePoint direction;
    PlaneValueTexts texts;     // its modulus and argument in the program's number text
    // A panel's arrow a handout leaves out: not read, fitted, chained nor
    // marked (drawn.ok false), and nothing to say about it.
    bool leftOut = false;

    bool Zero() const { return drawn.ok && direction.x == 0 && direction.y == 0; }
};

// A pinned arrow: a panel's arrow as it was when pinned.
struct PlanePin {
    PlaneReading reading;
    bool degrees = true;  // the unit its argument was read in
    Quantity quantity = Quantity::None;
};

// Pins an arrow of a scene as it stands; null where it does not read.
std::optional<PlanePin> PinOf(const PlaneArrow& arrow);

// What the scene is made of.
struct PlaneInput {
    std::array<const NumberPanel*, 3> panels{};
    std::array<PlaneForm, 3> lastWritten{};
    std::array<Quantity, 3> quantities{};
    // The last action's operation, whose construction is shown, and what it
    // worked on: number 1 and number 2 as it read them and the answer as it
    // wrote it (the record of the work keeps their texts). The construction
    // is drawn from these, never by running the operation again.
    const Operation* operation = nullptr;
    std::array<const NumberPanel*, 3> operands{};
    std::vector<PlanePin> pins;
    // Sum and difference drawn head to tail (the closed triangle) rather
    // than as the parallelogram.
    bool headToTail = false;
    // Arrows (by their place in the scene) drawn head to tail in this order,
    // closed by their sum.
    std::vector<std::size_t> chain;
    // Two arrows whose angle is marked, from the first to the second.
    std::optional<std::pair<std::size_t, std::size_t>> angle;
    // A handout: the panels' arrows and the last operation's construction
    // left out, so only the pins, their chain and their angle are drawn (the
    // arrows keep their places, so the chain and the angle name the same ones).
    bool panelsLeftOut = false;
};

// A chain of arrows head to tail and the side that closes it, their sum, at
// the scale of its quantity (that of its first arrow; arrows of another
// quantity are left out of it).
struct PlaneChain {
    Quantity quantity = Quantity::None;
    std::vector<std::size_t> arrows;  // those in it, in order
    std::vector<PlanePoint> points;   // the origin, then where each arrow ends
    PlanePoint Sum() const { return points.empty() ? PlanePoint{} : points.back(); }
    // The arrows of its quantity outside it that equal its sum within the
    // digits their labels show: the picture checks Kirchhoff's law.
    std::vector<std::size_t> equalToSum;
};

struct PlaneScene {
    // Число 1, Число 2, Ответ, then the pins in the order they were pinned.
    std::vector<PlaneArrow> arrows;
    int shift = 0;  // plane value = scaled point x 2^shift
    std::array<int, kQuantityCount> shifts{};  // the same, each quantity's own
    // The last action's operation, when it draws a construction and the
    // texts it read and wrote read as numbers; null otherwise.
    const Operation* operation = nullptr;
    Construction Drawn() const { return operation ? operation->construction : Construction::None; }
    // Sum and difference: the parallelogram on the operands the action read
    // (their algebraic forms), number 2 negated for the difference; the
    // fourth corner `tip` is the answer it makes. Parallel sum: the two
    // branches as read and the answer. At the scene's scale, and at the
    // scale of number 1's quantity (own...), which the construction is drawn in.
    PlanePoint first, second, tip, ownFirst, ownSecond, ownTip;
    // Product and ratio: the arguments the action read and the answer's
    // argument (their sum or difference), in radians, as read.
    double firstAngle = 0, secondAngle = 0, answerAngle = 0;
    // The same reduced to one turn: what the arcs sweep.
    double firstTurn = 0, secondTurn = 0, answerTurn = 0;
    bool headToTail = false;  // the sum or difference drawn as a closed triangle
    std::optional<PlaneChain> chain;
    // The angle between two arrows, from the first to the second, and its
    // value in the user's unit, in the program's number text. With `phase`
    // they are a current and a voltage, in that order whichever was picked
    // first, and the angle is φ = ψu − ψi, in (−180°, 180°]; otherwise
    // the first is the one picked first, and the angle goes the shorter way.
    std::optional<std::pair<std::size_t, std::size_t>> angleArrows;
    bool phase = false;
    PlaneArc angle;
    std::string angleText;
};

// Reads the three panels and the pins. Never raises and never writes a
// panel: a text that is not a number leaves its arrow out (drawn.ok false).
PlaneScene BuildPlaneScene(const PlaneInput& input, const FormatSettings& settings);

// A round value, mantissa x 10^power (1, 2 or 5 when chosen automatically),
// and that value in scaled units (divided by 2^shift).
struct RoundValue {
    long long mantissa = 1;
    int power = 0;
    double scaled = 1;
};

// The 1, 2 or 5 x 10^n nearest `scaledSpan` x 2^shift divided by `parts`:
// found in logarithms, as the span may lie beyond double's range.
RoundValue RoundStep(double scaledSpan, int shift, double parts);

// mantissa x 10^power in scaled units (divided by 2^shift).
double ScaledRound(long long mantissa, int power, int shift);

struct PlaneRect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct ScreenPoint {
    double x = 0, y = 0;
};

// How much of a quantity one division of the grid stands for.
struct QuantityScale {
    bool present = false;   // some arrow of the quantity is drawn
    bool own = false;       // the learner's value rather than the automatic one
    RoundValue perDivision; // at the quantity's shift
};

// The learner's own scales: mantissa x 10^power per division, where given.
struct OwnScale {
    long long mantissa = 1;
    int power = 0;
};
using OwnScales = std::array<std::optional<OwnScale>, kQuantityCount>;

// The plane in sight in a plot area of the screen: every arrow, the
// construction and the other forms' points fitted with a margin, one scale
// on both axes so angles are true; the grid every `every` divisions.
struct PlaneView {
    PlaneRect plot;
    double pixelsPerDivision = 1;
    double centreX = 0, centreY = 0;                 // in divisions
    double left = -1, right = 1, bottom = -1, top = 1;  // what is in sight, in divisions
    std::array<QuantityScale, kQuantityCount> scales{};
    int every = 1;             // grid lines every this many divisions: 1, 2, 5, 10, ...
    // The one quantity drawn, whose values the axes carry; none where
    // several are drawn (each scale is then stated in words).
    std::optional<Quantity> axisQuantity;

    ScreenPoint ToScreen(double xDivisions, double yDivisions) const;
    // Whether the grid can be drawn: a step that came out as nothing, or
    // thousands of lines, draws none.
    bool GridDrawable() const;
    ScreenPoint Origin() const { return ToScreen(0, 0); }
    // A point of a quantity, at its own shift, on the screen.
    ScreenPoint At(PlanePoint own, Quantity quantity) const;
    // The grid lines in sight, as multiples of a division, each way.
    long long FirstLine(bool vertical) const;
    long long LastLine(bool vertical) const;
    // A grid line's value on the axes: multiple x 10^power of the axis
    // quantity; false where the axes carry none.
    bool LineValue(long long line, long long& multiple, int& power) const;
};

// Fits the scene into `plot`: its arrows, construction, chain and the other
// forms' points near them.
PlaneView FitPlane(const PlaneScene& scene, const PlaneRect& plot, const OwnScales& own = {});

// The arcs of a product or ratio: from 0 through each argument reduced to
// one turn (number 1's, number 2's, the answer's), in radians.
std::array<PlaneArc, 3> ArgumentArcs(const PlaneScene& scene);

// The arc from one direction to another, the shorter way round: the angle
// between two arrows, -pi to pi.
PlaneArc AngleBetween(PlanePoint from, PlanePoint to);

// The angle from one arrow to another, arg to − arg from, in (−180°, 180°]
// (`degrees`) or (−π, π], from their 80-bit parts as they hold them (each
// argument in its arrow's own unit): exactly where it is rational (two
// exponential forms in degrees, say), rounded once to the format, and
// correctly rounded once with MPFR where it is not. A half turn is +180°.
// Both arrows read and are not zero. Never raises.
float80::Bits AngleFromTo(const PlaneArrow& from, const PlaneArrow& to, bool degrees);

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
