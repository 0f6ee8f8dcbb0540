#include "glutwin/UpAxis.h"

#include <cmath>

namespace {

struct FrontView {
    SbVec3f up;
    // The camera's back, opposite to where it looks.
    SbVec3f back;
};

// In the order of the enumeration.
const FrontView frontViews[] = {
    {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},  {{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},  {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}}, {{0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}},
};

const FrontView& frontViewOf(UpAxis axis)
{
    return frontViews[static_cast<int>(axis)];
}

}

SbVec3f upDirection(UpAxis axis)
{
    return frontViewOf(axis).up;
}

SbRotation frontOrientation(UpAxis axis)
{
    const FrontView& view = frontViewOf(axis);
    const SbVec3f right = view.up.cross(view.back);
    // Inventor multiplies row vectors: the rows are where the camera's x, y
    // and z go.
    const SbMatrix turn(right[0], right[1], right[2], 0.0f, view.up[0], view.up[1], view.up[2], 0.0f, view.back[0],
                        view.back[1], view.back[2], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return SbRotation(turn);
}

UpAxis nearestUpAxis(const SbVec3f& direction)
{
    int nearest = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (std::fabs(direction[axis]) > std::fabs(direction[nearest])) {
            nearest = axis;
        }
    }
    return static_cast<UpAxis>(2 * nearest + (direction[nearest] < 0.0f ? 1 : 0));
}
