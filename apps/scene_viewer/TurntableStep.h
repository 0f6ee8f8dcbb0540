#ifndef APPS_SCENE_VIEWER_TURNTABLESTEP_H
#define APPS_SCENE_VIEWER_TURNTABLESTEP_H

#include <Inventor/SbLinear.h>

// Where a camera stands and which way it is turned, in the coordinates of
// the camera node's place in the graph.
struct CameraPlacement {
    SbVec3f position;
    SbRotation orientation;
};

// The scene's up axis as `view` sees it: of x, y and z, plus or minus, the
// one nearest the view's up direction. A view that looks down at a model a
// little, as most do, still turns it about its vertical, and a file made
// with z up turns about z.
SbVec3f upAxisOf(const CameraPlacement& view);

// Step `step` of `steps` of a turntable: the scene turned by
// 360 degrees * step / steps about its up axis (upAxisOf) through `centre`,
// seen from `first`, the view it starts from. The scene turns anticlockwise
// seen from above, so the camera goes round the other way, at its distance
// from the centre and its height along the axis, looking at it as `first`
// does. Step `steps` is step 0 again.
CameraPlacement turntableStep(const CameraPlacement& first, const SbVec3f& centre, int step, int steps);

#endif
