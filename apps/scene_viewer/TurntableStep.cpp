#include "TurntableStep.h"

#include <cmath>

CameraPlacement turntableStep(const CameraPlacement& first, const SbVec3f& centre, const SbVec3f& up, int step,
                              int steps)
{
    // The share of the turn first: a division rounds correctly, so equal
    // shares (2 of 4, 1 of 2, 30 of 36, 5 of 6) give the very same angle.
    const double turns = static_cast<double>(step) / static_cast<double>(steps);
    const SbRotation turn(up, static_cast<float>(-2.0 * M_PI * turns));
    SbVec3f offset;
    turn.multVec(first.position - centre, offset);
    // a * b turns by a first, then by b: the camera's own turn, then the
    // turntable's.
    return {centre + offset, first.orientation * turn};
}
