#ifndef GLUTWIN_INTERNAL_CAMERAZOOM_H
#define GLUTWIN_INTERNAL_CAMERAZOOM_H

#include <Inventor/SbLinear.h>

class SoCamera;

namespace glutwin {

// The viewer's zoom, the same at every scale: each step multiplies the
// distance from a perspective camera to its focal point (the camera moves
// along its view direction and the focal point stays), or the height of an
// orthographic camera, by a factor. A factor above 1 zooms out, below 1 in.
// The rates are those of Coin's Qt examiner viewer (SoQtExaminerViewer),
// measured with it side by side.

// One notch of the wheel: e^0.1, about 10 %.
constexpr double wheelNotchFactor = 1.1051709180756477;

// The factor of a zoom drag whose pointer has gone up by upwardPixels (down
// when negative) in a viewport viewportHeight pixels high: e^(20 x travel /
// height), so that a twentieth of the height multiplies the distance by e.
// Up zooms out.
double zoomDragFactor(double upwardPixels, double viewportHeight);

// The closest a zoom comes to the focal point, and the smallest view height:
// a hundred-thousandth of magnitude (the largest coordinate of the camera and
// its focal point, where a float's steps are about a ten-millionth of it, so
// that the camera stays apart from the focal point), and never less than
// 1e-15. The farthest: 1e18, whose square a float still holds.
double nearestZoomDistance(double magnitude);
constexpr double farthestZoomDistance = 1e18;

// distance multiplied by factor, within the limits above; a step that would
// cross a limit stops at it, and a distance already past a limit stays where
// it is rather than jump to it. A distance that is not positive and finite,
// or a factor that is not, is returned unchanged.
double zoomedDistance(double distance, double factor, double magnitude);

// Zooms a camera step by step.
class CameraZoom {
public:
    // Zooms camera by factor within the limits. Only fields that change are
    // set; false when nothing changed (a limit reached, a camera that is not
    // finite).
    bool zoom(SoCamera& camera, double factor);

private:
    // Far out, the focal point found from a float position and distance is
    // off by the position's rounding, and would wander off the model on the
    // way back in: while the camera stays as the last step left it, the
    // next step goes on from the focal point and distance of that step, in
    // double.
    const SoCamera* zoomed = nullptr;
    SbVec3f positionSet;
    SbRotation orientationSet;
    float distanceSet = 0.0f;
    double focalPoint[3] = {0.0, 0.0, 0.0};
    double distance = 0.0;
};

}

#endif
