#ifndef APPS_SCENE_VIEWER_TURNTABLESTEP_H
#define APPS_SCENE_VIEWER_TURNTABLESTEP_H

#include <Inventor/SbLinear.h>

// Where a camera stands and which way it is turned, in the coordinates of
// the camera node's place in the graph.
struct CameraPlacement {
    SbVec3f position;
    SbRotation orientation;
};

// Step `step` of `steps` of a turntable: the scene turned by
// 360 degrees * step / steps about its up axis `up` through `centre`,
// seen from `first`, the view it starts from. The scene turns anticlockwise
// seen from above, so the camera goes round the other way, at its distance
// from the centre and its height along the axis, looking at it as `first`
// does. Step `steps` is step 0 again.
CameraPlacement turntableStep(const CameraPlacement& first, const SbVec3f& centre, const SbVec3f& up, int step,
                              int steps);

#endif
