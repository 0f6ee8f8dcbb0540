/*
 * Copies a camera node's fields into a plain value and writes them back, so that a view can be
 * kept, compared and restored without the node. A state taken with of is tested by isSound before
 * it is relied on, and applyTo passes the view size through viewSizeFor, which lets a state go to
 * either kind of camera.
 */
#include "glutwin/internal/CameraState.h"

#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <cmath>

namespace glutwin {

namespace {

bool isPerspective(const SoCamera& camera)
{
    return camera.isOfType(SoPerspectiveCamera::getClassTypeId());
}

template <typename Field, typename Value>
void setIfDifferent(Field& field, const Value& value)
{
    // Written as a negated equality so that a field holding NaN, which equals nothing, is always
    // replaced.
    if (!(field.getValue() == value)) {
        field.setValue(value);
    }
}

bool finite(float value)
{
    return std::isfinite(value);
}

}

CameraState CameraState::of(const SoCamera& camera)
{
    CameraState state;
    state.position = camera.position.getValue();
    state.orientation = camera.orientation.getValue();
    state.focalDistance = camera.focalDistance.getValue();
    state.nearDistance = camera.nearDistance.getValue();
    state.farDistance = camera.farDistance.getValue();
    state.aspectRatio = camera.aspectRatio.getValue();
    state.perspective = isPerspective(camera);
    if (state.perspective) {
        state.viewSize = static_cast<const SoPerspectiveCamera&>(camera).heightAngle.getValue();
    } else if (camera.isOfType(SoOrthographicCamera::getClassTypeId())) {
        // A camera of neither kind keeps the default view size and counts as not perspective.
        state.viewSize = static_cast<const SoOrthographicCamera&>(camera).height.getValue();
    }
    return state;
}

void CameraState::applyTo(SoCamera& camera) const
{
    setIfDifferent(camera.position, position);
    setIfDifferent(camera.orientation, orientation);
    setIfDifferent(camera.focalDistance, focalDistance);
    setIfDifferent(camera.nearDistance, nearDistance);
    setIfDifferent(camera.farDistance, farDistance);
    setIfDifferent(camera.aspectRatio, aspectRatio);
    const bool perspectiveCamera = isPerspective(camera);
    const float size = viewSizeFor(perspectiveCamera);
    if (perspectiveCamera) {
        setIfDifferent(static_cast<SoPerspectiveCamera&>(camera).heightAngle, size);
    } else if (camera.isOfType(SoOrthographicCamera::getClassTypeId())) {
        setIfDifferent(static_cast<SoOrthographicCamera&>(camera).height, size);
    }
}

bool CameraState::isSound() const
{
    float q[4];
    orientation.getValue(q[0], q[1], q[2], q[3]);
    // The squared length stands in for the four components: squares cannot cancel out, so one
    // infinite or NaN component makes the sum non-finite too.
    const float quaternionLength = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    const bool finiteNumbers = finite(position[0]) && finite(position[1]) && finite(position[2])
        && finite(quaternionLength) && finite(focalDistance) && finite(nearDistance) && finite(farDistance)
        && finite(aspectRatio) && finite(viewSize);
    // An orthographic camera may have a near distance of zero or below; only the perspective one
    // needs it positive, and its angle under half a turn.
    return finiteNumbers && quaternionLength > 0.0f && viewSize > 0.0f && aspectRatio > 0.0f
        && farDistance > nearDistance && (!perspective || (nearDistance > 0.0f && viewSize < static_cast<float>(M_PI)));
}

float CameraState::viewSizeFor(bool perspectiveCamera) const
{
    if (perspectiveCamera == perspective) {
        return viewSize;
    }
    if (perspectiveCamera) {
        return 2.0f * std::atan(viewSize / (2.0f * focalDistance));
    }
    // The default state, an angle of 0.785398 at distance 5, gives a height of 10 x tan(0.392699),
    // about 4.14; the arctangent above is the inverse.
    return 2.0f * focalDistance * std::tan(viewSize / 2.0f);
}

bool CameraState::showsSameViewAs(const CameraState& other) const
{
    // The comparison is exact, without tolerance, so even a rounding difference counts as another
    // view.
    return perspective == other.perspective && position == other.position && orientation == other.orientation
        && focalDistance == other.focalDistance && viewSize == other.viewSize;
}

}
