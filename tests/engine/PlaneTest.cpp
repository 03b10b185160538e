// The phasor diagram's numbers (Plane.h) over plain holders of the panels'
// texts: the arcs reduced to one turn, each operation's construction as the
// operations' table says, the forms' disagreement and the faint point kept
// in view, the scales of several quantities and the learner's own, pins, and
// values far outside double's range.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>

#include "EngineTest.h"
#include "Operations.h"
#include "Plane.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

class Texts : public NumberPanel {
public:
    Texts(std::string abs = "0", std::string pwr = "0", std::string real = "0", std::string img = "0")
        : texts_{{Field::Abs, abs}, {Field::Pwr, pwr}, {Field::Real, real}, {Field::Img, img}}
    {}
    std::string Text(Field field) const override { return texts_.at(field); }
    void SetText(Field field, const std::string& text) override { texts_[field] = text; }

private:
    std::map<Field, std::string> texts_;
};

class Settings : public FormatSettings {
public:
    bool Degrees() const override { return degrees; }
    int Precision() const override { return precision; }
    int Digits() const override { return digits; }
    Separators LocaleSeparators() const override { return {".", ","}; }

    bool degrees = true;
    int precision = 4, digits = 4;
};

// The three panels and what the scene is built from.
struct Panels {
    Texts n1, n2, answer;
    Settings settings;
    PlaneInput input;

    PlaneScene Scene()
    {
        input.panels = {&n1, &n2, &answer};
        return BuildPlaneScene(input, settings);
    }
    // What the action read and wrote, as the record of the work keeps it.
    Texts read1, read2, made;

    // Runs the operation named `name` as its button does, and shows its
    // construction from the texts it read and wrote.
    const Operation& Run(std::string_view name)
    {
        const Operation* operation = OperationNamed(name);
        operation->action(n1, n2, answer, settings);
        read1 = n1;
        read2 = n2;
        made = answer;
        input.operation = operation;
        input.operands = {&read1, &read2, &made};
        const PlaneForm written = operation->Exponential() ? PlaneForm::Exponential : PlaneForm::Algebraic;
        input.lastWritten[2] = written;
        return *operation;
    }
};

double Plane(double scaled, int shift) { return std::ldexp(scaled, shift); }

TEST(PlaneArcs, AnAngleIsReducedToOneTurnKeepingAHalfTurnsSign)
{
    const struct {
        double angle, period, reduced;
    } rows[] = {
        {300, 360, -60}, {400, 360, 40},  {180, 360, 180},  {-180, 360, -180}, {540, 360, 180},
        {-540, 360, -180}, {720, 360, 0}, {-190, 360, 170}, {1e9 + 30, 360, -50}, {4, 2 * std::numbers::pi, 4 - 2 * std::numbers::pi},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        EXPECT_NEAR(ReducedToOneTurn(row.angle, row.period), row.reduced, 1e-9);
    }
}

// What the arcs of a product or ratio sweep: each argument and the answer's
// reduced to one turn, from the texts as the action read them.
TEST(PlaneArcs, TheArcsOfAProductAndARatioSweepLessThanATurn)
{
    const struct {
        const char* name;
        bool degrees;
        const char *pwr1, *pwr2;
        double first, second, answer;  // in radians
    } rows[] = {
        {"Product", true, "300", "100", -60 * kDegree, 100 * kDegree, 40 * kDegree},
        {"Product", true, "180", "180", std::numbers::pi, std::numbers::pi, 0},
        {"Product", true, "-180", "0", -std::numbers::pi, 0, -std::numbers::pi},
        {"Product", true, "540", "-540", std::numbers::pi, -std::numbers::pi, 0},
        {"Ratio", true, "10", "200", 10 * kDegree, -160 * kDegree, 170 * kDegree},
        {"Ratio", true, "-170", "170", -170 * kDegree, 170 * kDegree, 20 * kDegree},
        {"Product", false, "4", "3", 4 - 2 * std::numbers::pi, 3, 7 - 2 * std::numbers::pi},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.pwr1 + " " + row.pwr2);
        Panels panels;
        panels.settings.degrees = row.degrees;
        panels.settings.precision = 12;
        panels.n1 = Texts("1", row.pwr1);
        panels.n2 = Texts("2", row.pwr2);
        panels.Run(row.name);
        const PlaneScene scene = panels.Scene();
        ASSERT_EQ(scene.Drawn(), Construction::Arguments);
        const std::array<PlaneArc, 3> arcs = ArgumentArcs(scene);
        const double expected[3] = {row.first, row.second, row.answer};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(arcs[i].start, 0);
            EXPECT_NEAR(arcs[i].sweep, expected[i], 1e-9) << "arc " << i;
            EXPECT_LE(std::abs(arcs[i].sweep), std::numbers::pi);
            // The label stands where the arc is: at its middle.
            EXPECT_NEAR(arcs[i].Middle(), expected[i] / 2, 1e-9);
        }
    }
}

TEST(PlaneArcs, TheAngleBetweenTwoArrowsGoesTheShorterWay)
{
    const auto angle = [](double from, double to) {
        return AngleBetween({std::cos(from * kDegree), std::sin(from * kDegree)},
                            {std::cos(to * kDegree), std::sin(to * kDegree)});
    };
    EXPECT_NEAR(angle(0, -30).sweep / kDegree, -30, 1e-9);
    EXPECT_NEAR(angle(170, -170).sweep / kDegree, 20, 1e-9);
    EXPECT_NEAR(angle(-170, 170).sweep / kDegree, -20, 1e-9);
    EXPECT_NEAR(angle(90, -90).start / kDegree, 90, 1e-9);
    EXPECT_NEAR(std::abs(angle(90, -90).sweep) / kDegree, 180, 1e-9);
}

// Every operation of the engine's table draws the construction its row
// names, from the operands as it read them, with the sign its row gives.
TEST(PlaneScene, EachOperationDrawsTheConstructionOfItsRow)
{
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(std::string(operation.name));
        Panels panels;
        panels.settings.precision = 12;
        panels.settings.digits = 8;
        panels.n1 = Texts("2", "30", "30", "0");
        panels.n2 = Texts("3", "60", "0", "-40");
        panels.Run(operation.name);
        const PlaneScene scene = panels.Scene();
        // The conjugate draws nothing but the answer's arrow.
        ASSERT_EQ(scene.operation, operation.construction == Construction::None ? nullptr : &operation);
        EXPECT_EQ(scene.Drawn(), operation.construction);
        const auto at = [&](PlanePoint p) { return std::complex<double>(Plane(p.x, scene.shift), Plane(p.y, scene.shift)); };
        switch (operation.construction) {
        case Construction::Parallelogram:
            EXPECT_NEAR(std::abs(at(scene.first) - std::complex<double>(30, 0)), 0, 1e-9);
            EXPECT_NEAR(std::abs(at(scene.second) - std::complex<double>(0, -40.0 * operation.sign)), 0, 1e-9);
            EXPECT_NEAR(std::abs(at(scene.tip) - std::complex<double>(30, -40.0 * operation.sign)), 0, 1e-9);
            EXPECT_NEAR(std::abs(at(scene.arrows[2].end) - at(scene.tip)), 0, 1e-6);
            break;
        case Construction::Branches: {
            const std::complex<double> z1(30, 0), z2(0, -40);
            EXPECT_NEAR(std::abs(at(scene.tip) - z1 * z2 / (z1 + z2)), 0, 1e-9);
            EXPECT_NEAR(std::abs(at(scene.second) - z2), 0, 1e-9);
            break;
        }
        case Construction::Arguments:
            EXPECT_NEAR(scene.firstAngle, 30 * kDegree, 1e-12);
            EXPECT_NEAR(scene.secondAngle, 60 * kDegree, 1e-12);
            EXPECT_NEAR(scene.answerAngle, (30 + 60 * operation.sign) * kDegree, 1e-12);
            break;
        case Construction::None: break;
        }
        // A field changed after it: the record drops the operation, and so does the scene.
        panels.input.operation = nullptr;
        EXPECT_EQ(panels.Scene().Drawn(), Construction::None);
    }
}

// The construction is what the action read and wrote, not what the panels
// hold now (the record of the work drops it once a panel it read is typed
// into); texts that do not read as numbers show none.
TEST(PlaneScene, TheConstructionIsDrawnFromTheTextsTheActionReadAndWrote)
{
    Panels panels;
    panels.settings.precision = 12;
    panels.n1 = Texts("2", "30");
    panels.n2 = Texts("3", "60");
    panels.Run("Ratio");
    panels.n2 = Texts("0", "60");  // a ratio by zero, were it run again
    panels.answer = Texts("x", "y");
    PlaneScene scene = panels.Scene();
    ASSERT_EQ(scene.operation, OperationNamed("Ratio"));
    EXPECT_NEAR(scene.secondAngle, 60 * kDegree, 1e-12);
    EXPECT_NEAR(scene.answerAngle, -30 * kDegree, 1e-12);
    panels.read2 = Texts("x", "60");
    EXPECT_EQ(panels.Scene().operation, nullptr);
    panels.input.operands[1] = nullptr;
    EXPECT_EQ(panels.Scene().operation, nullptr);
}

TEST(PlaneScene, TheFormWrittenLastIsDrawnAndTheOtherComparedWithIt)
{
    Panels panels;
    panels.n1 = Texts("230", "0", "100", "100");
    panels.input.lastWritten[0] = PlaneForm::Algebraic;
    PlaneScene scene = panels.Scene();
    const PlaneArrow& arrow = scene.arrows[0];
    EXPECT_TRUE(arrow.drawn.ok);
    EXPECT_FALSE(arrow.drawn.polar);
    EXPECT_TRUE(arrow.disagrees);
    EXPECT_NEAR(Plane(arrow.end.x, scene.shift), 100, 1e-12);
    EXPECT_NEAR(Plane(arrow.otherEnd.x, scene.shift), 230, 1e-12);
    EXPECT_EQ(arrow.texts.modulus, "141.4000");
    EXPECT_EQ(arrow.texts.argument, "45.0000");
    // Agreeing to the digits shown: no disagreement.
    panels.n1 = Texts("141.4214", "45.0000", "100.0000", "100.0000");
    panels.settings.precision = 12;
    EXPECT_FALSE(panels.Scene().arrows[0].disagrees);
    // A zero says it is one; a text that is not a number is not drawn.
    panels.n2 = Texts("0", "30");
    panels.answer = Texts("x");
    panels.input.lastWritten[2] = PlaneForm::Exponential;
    scene = panels.Scene();
    EXPECT_TRUE(scene.arrows[1].Zero());
    EXPECT_FALSE(scene.arrows[2].drawn.ok);
    EXPECT_EQ(scene.arrows[2].drawn.failed, Field::Abs);
}

// A view and the divisions a point of the scene lies at in it.
ScreenPoint OnScreen(const PlaneView& view, const PlaneArrow& arrow, bool other = false)
{
    return view.At(other ? arrow.ownOther : arrow.ownEnd, arrow.quantity);
}

bool Inside(const PlaneView& view, ScreenPoint p)
{
    return p.x >= view.plot.left && p.x <= view.plot.left + view.plot.width && p.y >= view.plot.top &&
           p.y <= view.plot.top + view.plot.height;
}

const PlaneRect kPlot{20, 30, 600, 400};

// The other form's faint point is in the fit where it lies near the arrows,
// so it is not clipped; a stale form far away does not shrink them.
TEST(PlaneView, TheOtherFormsPointStaysInSight)
{
    Panels panels;
    panels.n1 = Texts("230", "0", "100", "100");
    panels.input.lastWritten[0] = PlaneForm::Algebraic;
    PlaneScene scene = panels.Scene();
    PlaneView view = FitPlane(scene, kPlot);
    EXPECT_TRUE(Inside(view, OnScreen(view, scene.arrows[0])));
    EXPECT_TRUE(Inside(view, OnScreen(view, scene.arrows[0], true)));
    // Agreeing forms: the other point is not drawn and does not widen the view.
    panels.n1 = Texts("1E6", "0", "100", "100");
    scene = panels.Scene();
    view = FitPlane(scene, kPlot);
    EXPECT_FALSE(Inside(view, OnScreen(view, scene.arrows[0], true)));
    const ScreenPoint end = OnScreen(view, scene.arrows[0]), origin = view.Origin();
    EXPECT_GT(std::hypot(end.x - origin.x, end.y - origin.y), 100);
}

// One quantity: the grid at a round step, its values on the axes; several:
// each its own round scale, its longest arrow some divisions long, and the
// axes carry no values; the learner's own scale where given.
TEST(PlaneView, EachQuantityHasARoundScale)
{
    Panels panels;
    panels.n1 = Texts("230", "0");
    panels.n2 = Texts("2", "-30");
    PlaneScene scene = panels.Scene();
    PlaneView view = FitPlane(scene, kPlot);
    ASSERT_TRUE(view.axisQuantity);
    EXPECT_EQ(*view.axisQuantity, Quantity::None);
    const RoundValue one = view.scales[std::size_t(Quantity::None)].perDivision;
    EXPECT_DOUBLE_EQ(double(one.mantissa) * std::pow(10, one.power), 50);
    long long multiple = 0;
    int power = 0;
    ASSERT_TRUE(view.LineValue(4, multiple, power));
    EXPECT_EQ(GridValueText(multiple, power, {".", ","}), "200");
    EXPECT_TRUE(view.GridDrawable());
    EXPECT_LE((view.LastLine(true) - view.FirstLine(true)) / view.every, 30);

    panels.input.quantities = {Quantity::Volt, Quantity::Ampere, Quantity::None};
    scene = panels.Scene();
    view = FitPlane(scene, kPlot);
    EXPECT_FALSE(view.axisQuantity);
    EXPECT_FALSE(view.LineValue(4, multiple, power));
    const RoundValue volts = view.scales[std::size_t(Quantity::Volt)].perDivision;
    const RoundValue amperes = view.scales[std::size_t(Quantity::Ampere)].perDivision;
    EXPECT_DOUBLE_EQ(double(volts.mantissa) * std::pow(10, volts.power), 50);
    EXPECT_DOUBLE_EQ(double(amperes.mantissa) * std::pow(10, amperes.power), 0.5);
    EXPECT_FALSE(view.scales[std::size_t(Quantity::None)].present);  // the answer, of no length, needs no scale
    // Both arrows alike in size on the picture.
    const ScreenPoint origin = view.Origin(), u = OnScreen(view, scene.arrows[0]), i = OnScreen(view, scene.arrows[1]);
    const double ratio = std::hypot(u.x - origin.x, u.y - origin.y) / std::hypot(i.x - origin.x, i.y - origin.y);
    EXPECT_GT(ratio, 0.5);
    EXPECT_LT(ratio, 2);

    OwnScales own;
    own[std::size_t(Quantity::Volt)] = OwnScale{25, 0};
    view = FitPlane(scene, kPlot, own);
    EXPECT_TRUE(view.scales[std::size_t(Quantity::Volt)].own);
    EXPECT_EQ(view.scales[std::size_t(Quantity::Volt)].perDivision.mantissa, 25);
    const ScreenPoint u25 = OnScreen(view, scene.arrows[0]), origin25 = view.Origin();
    EXPECT_NEAR((u25.x - origin25.x) / view.pixelsPerDivision, 230.0 / 25, 1e-9);
}

// A grid value as the program writes a number: fixed where that reads, and
// with a power of ten the multiple's zeros given to the power.
TEST(PlaneView, GridValuesAsTheProgramWritesThem)
{
    const struct {
        long long multiple;
        int power;
        Separators separators;
        const char* text;
    } rows[] = {
        {200, -2, {".", ","}, "2.00"},
        {-5, 0, {".", ","}, "-5"},
        {25, -1, {",", " "}, "2,5"},
        {10, 3999, {".", ","}, "1E4000"},
        {-20, -4001, {".", ","}, "-2E-4000"},
        {15, 20, {".", ","}, "15E20"},
        {1000, -16, {",", " "}, "1E-13"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.multiple) + " x 10^" + std::to_string(row.power));
        EXPECT_EQ(GridValueText(row.multiple, row.power, row.separators), row.text);
    }
}

// Values far outside double's range, of two quantities: each is drawn at
// its own scale, finite and in sight.
TEST(PlaneView, QuantitiesOfAnySize)
{
    Panels panels;
    panels.n1 = Texts("1E4000", "30");
    panels.n2 = Texts("2E-4000", "-60");
    panels.input.quantities = {Quantity::Volt, Quantity::Ampere, Quantity::None};
    const PlaneScene scene = panels.Scene();
    const PlaneView view = FitPlane(scene, kPlot);
    for (const std::size_t i : {0u, 1u}) {
        const ScreenPoint p = OnScreen(view, scene.arrows[i]);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
        EXPECT_TRUE(Inside(view, p)) << i;
    }
    const RoundValue amperes = view.scales[std::size_t(Quantity::Ampere)].perDivision;
    EXPECT_EQ(amperes.mantissa, 5);
    EXPECT_EQ(amperes.power, -4001);
    const RoundValue volts = view.scales[std::size_t(Quantity::Volt)].perDivision;
    EXPECT_EQ(volts.mantissa, 2);
    EXPECT_EQ(volts.power, 3999);
}

// A pin keeps the arrow as it was, whatever the panel and the unit do after.
TEST(PlaneScene, APinStaysWhileThePanelsMoveOn)
{
    Panels panels;
    panels.n1 = Texts("230", "-30");
    PlaneScene scene = panels.Scene();
    const std::optional<PlanePin> pin = PinOf(scene.arrows[0]);
    ASSERT_TRUE(pin);
    panels.input.pins.push_back(*pin);
    panels.n1 = Texts("5", "90");
    panels.settings.degrees = false;
    scene = panels.Scene();
    ASSERT_EQ(scene.arrows.size(), 4u);
    const PlaneArrow& pinned = scene.arrows[3];
    EXPECT_NEAR(Plane(pinned.end.x, scene.shift), 230 * std::cos(30 * kDegree), 1e-9);
    EXPECT_NEAR(Plane(pinned.end.y, scene.shift), -115, 1e-9);
    EXPECT_TRUE(pinned.degrees);
    EXPECT_EQ(pinned.texts.argument, "-30.0000");
    EXPECT_FALSE(pinned.disagrees);
    panels.n2 = Texts("x");
    panels.input.lastWritten[1] = PlaneForm::Exponential;
    EXPECT_FALSE(PinOf(panels.Scene().arrows[1]));
}

// Series RLC: U_R, U_L and U_C head to tail close to their sum, and the
// pinned U that equals it within its digits is named by the picture; an
// arrow of another quantity stays out of the chain.
TEST(PlaneScene, AChainClosesToItsSumAndFindsTheArrowThatEqualsIt)
{
    Panels panels;
    panels.settings.precision = 12;
    panels.n1 = Texts("100", "0", "100", "0");     // U_R
    panels.n2 = Texts("0", "0", "0", "200");       // U_L
    panels.answer = Texts("0", "0", "0", "-120");  // U_C
    panels.input.lastWritten = {PlaneForm::Algebraic, PlaneForm::Algebraic, PlaneForm::Algebraic};
    panels.input.quantities = {Quantity::Volt, Quantity::Volt, Quantity::Volt};
    // U as the learner worked it out, and a U off in its last digit shown.
    Panels u;
    u.settings.precision = 12;
    u.n1 = Texts("128.0624847", "38.65980825");
    u.n2 = Texts("128.0624847", "38.66980825");
    u.answer = Texts("2", "-15");
    u.input.quantities = {Quantity::Volt, Quantity::Volt, Quantity::Ampere};
    const PlaneScene pinned = u.Scene();
    for (const PlaneArrow& arrow : pinned.arrows) panels.input.pins.push_back(*PinOf(arrow));
    panels.input.chain = {0, 5, 1, 2};  // the current, pinned fifth, stays out
    const PlaneScene scene = panels.Scene();
    ASSERT_TRUE(scene.chain);
    const PlaneChain& chain = *scene.chain;
    EXPECT_EQ(chain.quantity, Quantity::Volt);
    EXPECT_EQ(chain.arrows, (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_EQ(chain.points.size(), 4u);
    const int shift = scene.shifts[std::size_t(Quantity::Volt)];
    EXPECT_NEAR(Plane(chain.points[2].x, shift), 100, 1e-9);
    EXPECT_NEAR(Plane(chain.points[2].y, shift), 200, 1e-9);
    EXPECT_NEAR(Plane(chain.Sum().x, shift), 100, 1e-9);
    EXPECT_NEAR(Plane(chain.Sum().y, shift), 80, 1e-9);
    EXPECT_EQ(chain.equalToSum, (std::vector<std::size_t>{3}));
}

// A handout: the panels' arrows and the construction left out, in their
// places, so the chain and the angle of the pins are drawn as before; a
// panel's arrow in the chain or the angle drops out of it, a panel equal to
// the chain's sum is not named, and the scales are only the pins'.
TEST(PlaneScene, AHandoutLeavesThePanelsAndTheConstructionOut)
{
    Panels pinned;
    pinned.n1 = Texts("60", "0");    // U_R
    pinned.n2 = Texts("80", "90");   // U_L
    pinned.answer = Texts("2", "0");  // I
    pinned.input.quantities = {Quantity::Volt, Quantity::Volt, Quantity::Ampere};
    Panels panels;
    for (const PlaneArrow& arrow : pinned.Scene().arrows) panels.input.pins.push_back(*PinOf(arrow));
    // The panels hold U = U_R + U_L as a sum just worked out, of no quantity.
    panels.n1 = Texts("0", "0", "60", "0");
    panels.n2 = Texts("0", "0", "0", "80");
    panels.input.lastWritten = {PlaneForm::Algebraic, PlaneForm::Algebraic, PlaneForm::Unknown};
    panels.Run("Sum");
    panels.input.quantities = {Quantity::Volt, Quantity::Volt, Quantity::None};
    panels.input.chain = {0, 3, 4};
    panels.input.angle = std::pair<std::size_t, std::size_t>{5, 4};
    const PlaneScene whole = panels.Scene();
    ASSERT_NE(whole.operation, nullptr);
    ASSERT_TRUE(whole.chain);
    EXPECT_EQ(whole.chain->arrows, (std::vector<std::size_t>{0, 3, 4}));

    panels.input.panelsLeftOut = true;
    const PlaneScene handout = panels.Scene();
    ASSERT_EQ(handout.arrows.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(handout.arrows[i].leftOut) << i;
        EXPECT_FALSE(handout.arrows[i].drawn.ok) << i;
        EXPECT_FALSE(handout.arrows[i].other.ok) << i;
        EXPECT_FALSE(PinOf(handout.arrows[i])) << i;
    }
    for (std::size_t i = 3; i < 6; ++i) EXPECT_FALSE(handout.arrows[i].leftOut) << i;
    EXPECT_EQ(handout.operation, nullptr);
    EXPECT_EQ(handout.Drawn(), Construction::None);
    ASSERT_TRUE(handout.chain);
    EXPECT_EQ(handout.chain->arrows, (std::vector<std::size_t>{3, 4}));
    const int shift = handout.shifts[std::size_t(Quantity::Volt)];
    EXPECT_NEAR(Plane(handout.chain->Sum().x, shift), 60, 1e-9);
    EXPECT_NEAR(Plane(handout.chain->Sum().y, shift), 80, 1e-9);
    // The answer (100∠53.13 as a sum, of volts) equals the sum, but is left out.
    EXPECT_TRUE(handout.chain->equalToSum.empty());
    ASSERT_TRUE(handout.angleArrows);
    EXPECT_NEAR(handout.angle.sweep, std::numbers::pi / 2, 1e-12);  // from I to U_L
    const PlaneView view = FitPlane(handout, kPlot);
    EXPECT_TRUE(view.scales[std::size_t(Quantity::Volt)].present);
    EXPECT_TRUE(view.scales[std::size_t(Quantity::Ampere)].present);
    EXPECT_FALSE(view.scales[std::size_t(Quantity::None)].present);
    // An angle that names a panel's arrow is not marked.
    panels.input.angle = std::pair<std::size_t, std::size_t>{0, 3};
    EXPECT_FALSE(panels.Scene().angleArrows);
}

// The angle between two arrows, from the first to the second, and its
// value in the program's number text, in the user's unit.
TEST(PlaneScene, TheAngleBetweenTwoArrows)
{
    Panels panels;
    panels.n1 = Texts("230", "30");
    panels.n2 = Texts("2", "-15");
    panels.input.angle = std::pair<std::size_t, std::size_t>{1, 0};
    PlaneScene scene = panels.Scene();
    ASSERT_TRUE(scene.angleArrows);
    EXPECT_NEAR(scene.angle.start, -15 * kDegree, 1e-12);
    EXPECT_NEAR(scene.angle.sweep, 45 * kDegree, 1e-12);
    EXPECT_EQ(scene.angleText, "45.0000");
    panels.settings.degrees = false;
    panels.n1 = Texts("230", "3");
    panels.n2 = Texts("2", "-3");
    scene = panels.Scene();
    EXPECT_EQ(scene.angleText, "-0.2832");  // 6 - 2 pi: the shorter way, clockwise
    // A zero has no direction: no angle.
    panels.n2 = Texts("0", "1");
    EXPECT_FALSE(panels.Scene().angleArrows);
}

// Between a voltage and a current the angle is φ = ψu − ψi, from the current
// to the voltage whichever comes first, in (−180°, 180°]: an inductive load's
// is positive, a capacitive load's negative, and a half turn is +180°. Two
// voltages keep the angle from the first to the second.
TEST(PlaneScene, ThePhaseAngleIsTheVoltagesArgumentLessTheCurrents)
{
    struct Case {
        const char* name;
        Quantity first, second;
        const char *firstArgument, *secondArgument;
        bool phase;
        const char* text;            // the angle, from angleArrows' first to its second
        double start;                // where its arc starts, in degrees
        std::size_t from;            // angleArrows' first
    };
    const Case cases[] = {
        {"inductive, U then I", Quantity::Volt, Quantity::Ampere, "53.13", "0", true, "53.1300", 0, 1},
        {"inductive, I then U", Quantity::Ampere, Quantity::Volt, "0", "53.13", true, "53.1300", 0, 0},
        {"capacitive, U then I", Quantity::Volt, Quantity::Ampere, "-20", "30", true, "-50.0000", 30, 1},
        {"capacitive, I then U", Quantity::Ampere, Quantity::Volt, "30", "-20", true, "-50.0000", 30, 0},
        {"across the half turn", Quantity::Volt, Quantity::Ampere, "170", "-170", true, "-20.0000", -170, 1},
        {"a half turn, U then I", Quantity::Volt, Quantity::Ampere, "0", "180", true, "180.0000", 180, 1},
        {"a half turn, I then U", Quantity::Ampere, Quantity::Volt, "180", "0", true, "180.0000", 180, 0},
        {"the voltage at a half turn", Quantity::Volt, Quantity::Ampere, "180", "0", true, "180.0000", 0, 1},
        {"the voltage at minus a half turn", Quantity::Volt, Quantity::Ampere, "-180", "0", true, "180.0000", 0, 1},
        {"the current at minus a half turn", Quantity::Volt, Quantity::Ampere, "0", "-180", true, "180.0000", 180, 1},
        {"two voltages", Quantity::Volt, Quantity::Volt, "53.13", "0", false, "-53.1300", 53.13, 0},
        {"a voltage and an impedance", Quantity::Volt, Quantity::Ohm, "53.13", "0", false, "-53.1300", 53.13, 0},
        {"no quantities", Quantity::None, Quantity::None, "0", "53.13", false, "53.1300", 0, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Panels panels;
        panels.n1 = Texts("100", row.firstArgument);
        panels.n2 = Texts("2", row.secondArgument);
        panels.input.quantities = {row.first, row.second, Quantity::None};
        panels.input.lastWritten = {PlaneForm::Exponential, PlaneForm::Exponential, PlaneForm::Unknown};
        panels.input.angle = std::pair<std::size_t, std::size_t>{0, 1};
        const PlaneScene scene = panels.Scene();
        ASSERT_TRUE(scene.angleArrows);
        EXPECT_EQ(scene.phase, row.phase);
        EXPECT_EQ(scene.angleArrows->first, row.from);
        EXPECT_EQ(scene.angleArrows->second, 1 - row.from);
        EXPECT_EQ(scene.angleText, row.text);
        EXPECT_NEAR(ReducedToOneTurn(scene.angle.start / kDegree - row.start, 360), 0, 1e-9);
    }
}

// The angle's number is the angle of the arrows' 80-bit parts rounded once,
// not that of the doubles they are drawn with: at Точность 18 the doubles'
// error (about 1e-14 degrees) shows in the last digits. Two exponential
// forms in degrees give an exact difference reduced by whole turns exactly
// (a hair past -180° is a hair under +180°); radians and algebraic forms are
// correctly rounded with MPFR. References: python3 with fractions and mpmath
// at 2000 bits, the 80-bit value of each text rounded once, then written to
// 18 digits half away from zero.
TEST(PlaneScene, TheAnglesNumberIsTheExactAngleRoundedOnce)
{
    struct Arrow {
        PlaneForm form;
        const char *a, *b;  // modulus and argument, or real and imaginary part
    };
    struct Case {
        const char* name;
        bool degrees;
        Arrow voltage, current;
        const char* text;  // φ = ψu − ψi
    };
    const auto polar = [](const char* modulus, const char* argument) {
        return Arrow{PlaneForm::Exponential, modulus, argument};
    };
    const auto algebraic = [](const char* real, const char* imaginary) {
        return Arrow{PlaneForm::Algebraic, real, imaginary};
    };
    const Case cases[] = {
        {"an inductive load", true, polar("100", "53.13"), polar("2", "0"), "53.130000000000000000"},
        {"reduced by a turn exactly", true, polar("100", "170.1"), polar("2", "-170.2"), "-19.700000000000000000"},
        {"three turns away", true, polar("100", "1000.5"), polar("2", "-0.25"), "-79.250000000000000000"},
        {"minus a half turn is plus one", true, polar("100", "-90"), polar("2", "90"), "180.000000000000000000"},
        {"a hair past minus a half turn", true, polar("100", "-100"), polar("2", "80.000000000000001"),
         "179.999999999999999000"},
        {"a hair short of minus a half turn", true, polar("100", "-100"), polar("2", "79.999999999999999"),
         "-179.999999999999999000"},
        {"a negative modulus turns half way", true, polar("-100", "30"), polar("2", "0"), "-150.000000000000000000"},
        {"radians across a turn", false, polar("100", "3"), polar("2", "-3"), "-0.283185307179586477"},
        {"radians within a turn", false, polar("100", "1"), polar("2", "0.5"), "0.500000000000000000"},
        {"radians close to minus a half turn", false, polar("100", "0.1"), polar("2", "-3.1"),
         "-3.083185307179586480"},
        {"two algebraic forms", true, algebraic("30", "40"), algebraic("3", "0"), "53.130102354155978700"},
        {"two algebraic forms, no axis", true, algebraic("0.3", "-0.7"), algebraic("-1.1", "0.2"),
         "123.503436982414220000"},
        {"two algebraic forms opposite", true, algebraic("-5", "0"), algebraic("2", "0"), "180.000000000000000000"},
        {"an exponential and an algebraic form", true, polar("100", "30"), algebraic("4", "3"),
         "-6.869897645844021300"},
        {"an algebraic form on a diagonal", true, polar("100", "30"), algebraic("-2", "-2"), "165.000000000000000000"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Panels panels;
        panels.settings.precision = 18;
        panels.settings.digits = 18;
        panels.settings.degrees = row.degrees;
        for (const auto& [texts, arrow] : {std::pair{&panels.n1, row.voltage}, std::pair{&panels.n2, row.current}})
            *texts = arrow.form == PlaneForm::Exponential ? Texts(arrow.a, arrow.b) : Texts("0", "0", arrow.a, arrow.b);
        panels.input.lastWritten = {row.voltage.form, row.current.form, PlaneForm::Unknown};
        panels.input.quantities = {Quantity::Volt, Quantity::Ampere, Quantity::None};
        panels.input.angle = std::pair<std::size_t, std::size_t>{0, 1};
        const PlaneScene scene = panels.Scene();
        ASSERT_TRUE(scene.angleArrows);
        EXPECT_EQ(scene.angleText, row.text);
        // The arc sweeps the number, the way its sign says.
        const double unit = row.degrees ? kDegree : 1.0;
        EXPECT_NEAR(scene.angle.sweep, std::strtod(row.text, nullptr) * unit, 1e-12);
    }
}

// Arrows whose arguments are in different units (a pin keeps the unit it
// was read in): the angle is still the exact one rounded once, even where
// the two nearly cancel, 1 rad against 57.29577951308232°, 8.779e-16°.
TEST(PlaneScene, AnAngleBetweenArgumentsInTwoUnits)
{
    const auto pinned = [](const char* modulus, const char* argument, bool degrees, Quantity quantity) {
        Panels panels;
        panels.settings.degrees = degrees;
        panels.n1 = Texts(modulus, argument);
        panels.input.lastWritten[0] = PlaneForm::Exponential;
        PlanePin pin = *PinOf(panels.Scene().arrows[0]);
        pin.quantity = quantity;
        return pin;
    };
    struct Case {
        const char* name;
        bool degrees;  // the unit shown
        PlanePin voltage, current;
        float80::Bits angle;
    };
    const Case cases[] = {
        {"nearly cancelling, in degrees", true, pinned("100", "1", false, Quantity::Volt),
         pinned("2", "57.29577951308232", true, Quantity::Ampere), {0x3FCC, 0xFD0A97537F40D258}},
        {"degrees against radians, in radians", false, pinned("100", "180.5", true, Quantity::Volt),
         pinned("2", "0.5", false, Quantity::Ampere), {0x4000, 0xA99ED4D733FDABFD}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Panels panels;
        panels.settings.degrees = row.degrees;
        panels.input.pins = {row.current, row.voltage};
        panels.input.angle = std::pair<std::size_t, std::size_t>{4, 3};
        const PlaneScene scene = panels.Scene();
        ASSERT_TRUE(scene.angleArrows);
        EXPECT_TRUE(scene.phase);
        const PlaneArrow& current = scene.arrows[3];
        const PlaneArrow& voltage = scene.arrows[4];
        EXPECT_EQ(AngleFromTo(current, voltage, row.degrees), row.angle);
        EXPECT_EQ(AngleFromTo(voltage, current, row.degrees), float80::Negate(row.angle));
    }
}

}  // namespace
}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
