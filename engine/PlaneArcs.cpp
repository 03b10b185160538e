// The arcs of the plane: angles reduced to one turn, the arguments' arcs and
// the angle from one arrow to another (engine/Plane.h).
#include "Plane.h"

#include <cmath>
#include <numbers>

#include "FloatState.h"

namespace phasorix {
inline namespace PHASORIX_BACKEND {

double ReducedToOneTurn(double angle, double period)
{
    const float_state::FaultFlagsKept kept;
    if (!std::isfinite(angle)) return 0;
    double r = std::fmod(angle, period);
    if (r > period / 2) r -= period;
    else if (r < -period / 2) r += period;
    return r;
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
