#ifndef GLUTWIN_INTERNAL_CLIPPINGPLANES_H
#define GLUTWIN_INTERNAL_CLIPPINGPLANES_H

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLinear.h>

namespace glutwin {

struct ClippingPlanes {
    float nearDistance;
    float farDistance;
};

// Near and far planes that hold the whole box, for a camera at position
// looking along orientation. Navigation moves the camera far beyond the
// planes that fitted the opened view, so they follow the camera. False when
// no planes help: an empty box, a box wholly behind a perspective camera, or
// numbers that are not finite.
bool clippingPlanesFor(const SbBox3f& box, const SbVec3f& position, const SbRotation& orientation, bool perspective,
                       ClippingPlanes& planes);

}

#endif
