#ifndef GLUTWIN_INTERNAL_CAMERASTATE_H
#define GLUTWIN_INTERNAL_CAMERASTATE_H

#include <Inventor/SbLinear.h>

class SoCamera;

namespace glutwin {

// The fields of a camera that navigation changes, kept apart from the node:
// the home view, and the last state whose numbers were all finite. The view
// size is the height angle of a perspective camera and the height of an
// orthographic one.
struct CameraState {
    // By default a camera five units in front of the origin, looking at it.
    SbVec3f position{0.0f, 0.0f, 5.0f};
    SbRotation orientation;
    float focalDistance = 5.0f;
    float nearDistance = 1.0f;
    float farDistance = 10.0f;
    float aspectRatio = 1.0f;
    bool perspective = true;
    float viewSize = 0.785398f;

    static CameraState of(const SoCamera& camera);
    // Sets only fields that differ, so that an unchanged camera stays
    // untouched (every set notifies and asks for a frame). A state of the
    // other camera type is converted: the view keeps its size at the focal
    // distance.
    void applyTo(SoCamera& camera) const;
    // Whether a camera can be drawn from this state: finite numbers, an
    // orientation that is a rotation, a view of some size, and a far plane
    // beyond the near one, which for a perspective camera lies in front of
    // the eye (OpenGL rejects anything else).
    bool isSound() const;
    // The view size that a camera of the other type needs to show as much
    // at the focal distance.
    float viewSizeFor(bool perspectiveCamera) const;
    // Whether both show the same view: the same kind of camera, place,
    // direction, focal distance and view size. The clipping planes and the
    // aspect ratio do not count; the guard and the window's shape set them.
    bool showsSameViewAs(const CameraState& other) const;
};

}

#endif
