#include "glutwin/internal/ClippingPlanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glutwin {

namespace {

// A perspective camera's near plane stays at least this share of the far
// one: closer, a 24-bit depth buffer would no longer tell the surfaces
// apart; a camera inside the model loses only what is nearer than that.
constexpr double nearestNearShare = 0.001;
// The planes stand off the box a little, so that its own faces are not cut.
constexpr double slack = 0.01;

}

bool clippingPlanesFor(const SbBox3f& box, const SbVec3f& position, const SbRotation& orientation, bool perspective,
                       ClippingPlanes& planes)
{
    if (box.isEmpty()) {
        return false;
    }
    SbVec3f direction;
    orientation.multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    double nearest = std::numeric_limits<double>::infinity();
    double farthest = -nearest;
    for (int corner = 0; corner < 8; ++corner) {
        double depth = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            const float coordinate = (corner >> axis & 1) != 0 ? high[axis] : low[axis];
            // In double: the coordinates of a far-flung scene would overflow
            // a float on the way.
            depth += (static_cast<double>(coordinate) - position[axis]) * direction[axis];
        }
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    }
    const double margin = std::max((farthest - nearest) * slack, std::abs(farthest) * 1e-6);
    double nearDistance = nearest - margin;
    double farDistance = farthest + margin;
    if (perspective) {
        if (farDistance <= 0.0) {
            return false;
        }
        nearDistance = std::max(nearDistance, farDistance * nearestNearShare);
    }
    const auto nearValue = static_cast<float>(nearDistance);
    const auto farValue = static_cast<float>(farDistance);
    if (!std::isfinite(nearValue) || !std::isfinite(farValue) || !(farValue > nearValue)) {
        return false;
    }
    planes = {nearValue, farValue};
    return true;
}

}
