/*
 * Turns a pointer drag into a zoom factor and applies such factors to a camera, one step per call.
 * Each step recovers the focal point, multiplies the distance or the view height through
 * zoomedDistance, which keeps the limits, and then writes the camera. For a camera that moves, the
 * result is also remembered in double, and the next call goes on from it if the camera's fields
 * still match.
 */
#include "glutwin/internal/CameraZoom.h"

#include <Inventor/nodes/SoOrthographicCamera.h>

#include <algorithm>
#include <cmath>

namespace glutwin {

namespace {

// The Qt examiner viewer's rate: its zoom drag multiplies the distance by
// e^(20 x the pointer's travel over the viewport's height).
constexpr double dragRate = 20.0;
constexpr double nearestShareOfMagnitude = 1e-5;
constexpr double nearestEver = 1e-15;

double largestCoordinate(const SbVec3f& a, const SbVec3f& b)
{
    double largest = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        largest = std::max({largest, std::abs(static_cast<double>(a[axis])), std::abs(static_cast<double>(b[axis]))});
    }
    return largest;
}

bool finite(const SbVec3f& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

}

double zoomDragFactor(double upwardPixels, double viewportHeight)
{
    if (!(viewportHeight > 0.0)) {
        return 1.0;
    }
    // Exponents add up, so a drag split into many small moves zooms as far as one long move, and
    // dragging back undoes it.
    return std::exp(dragRate * upwardPixels / viewportHeight);
}

double nearestZoomDistance(double magnitude)
{
    return std::max(nearestEver, std::abs(magnitude) * nearestShareOfMagnitude);
}

double zoomedDistance(double distance, double factor, double magnitude)
{
    if (!std::isfinite(distance) || !(distance > 0.0) || !std::isfinite(factor) || !(factor > 0.0)) {
        return distance;
    }
    const double wanted = distance * factor;
    // With magnitude 200 the limit is 0.002: halving 0.003 stops at 0.002, while a distance of
    // 0.001, already past the limit, stays 0.001.
    if (factor < 1.0) {
        return std::min(distance, std::max(wanted, nearestZoomDistance(magnitude)));
    }
    // A product that overflows to infinity is cut to the farthest distance here, and a factor of
    // exactly 1 changes nothing.
    return std::max(distance, std::min(wanted, farthestZoomDistance));
}

bool CameraZoom::zoom(SoCamera& camera, double factor)
{
    const SbVec3f position = camera.position.getValue();
    const SbRotation orientation = camera.orientation.getValue();
    const float distanceNow = camera.focalDistance.getValue();
    SbVec3f direction;
    orientation.multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    if (!finite(position) || !finite(direction) || !std::isfinite(distanceNow)) {
        return false;
    }
    // Exact comparison works because the remembered values are the very floats that the last step
    // set.
    if (&camera != zoomed || !(position == positionSet) || !(orientation == orientationSet)
        || distanceNow != distanceSet) {
        // Moved by something else since: the focal point from the camera.
        distance = distanceNow;
        for (int axis = 0; axis < 3; ++axis) {
            focalPoint[axis] = static_cast<double>(position[axis]) + static_cast<double>(direction[axis]) * distance;
        }
    }
    const SbVec3f focal(static_cast<float>(focalPoint[0]), static_cast<float>(focalPoint[1]),
                        static_cast<float>(focalPoint[2]));
    const double magnitude = largestCoordinate(position, focal);

    if (camera.isOfType(SoOrthographicCamera::getClassTypeId())) {
        // No perspective: a nearer camera would show the same picture, so
        // the view height changes instead, and the camera stays.
        zoomed = nullptr;
        auto& orthographic = static_cast<SoOrthographicCamera&>(camera);
        const float height = orthographic.height.getValue();
        const auto zoomedHeight = static_cast<float>(zoomedDistance(height, factor, magnitude));
        // Compared as floats: a step too small to alter the stored height counts as no change.
        if (!std::isfinite(zoomedHeight) || !(zoomedHeight > 0.0f) || zoomedHeight == height) {
            return false;
        }
        orthographic.height = zoomedHeight;
        return true;
    }

    // Any other camera moves along its view direction, keeping its focal
    // point, as the Qt viewer moves a perspective one.
    const double next = zoomedDistance(distance, factor, magnitude);
    const auto nextFloat = static_cast<float>(next);
    SbVec3f moved;
    // From z = 5, looking down -z at the origin, a factor of 1.2 makes next 6 and puts the camera
    // at z = 6.
    for (int axis = 0; axis < 3; ++axis) {
        moved[axis] = static_cast<float>(focalPoint[axis] - static_cast<double>(direction[axis]) * next);
    }
    // Tested before any field is set, so a refused step leaves the camera as it was.
    if (!std::isfinite(nextFloat) || !(nextFloat > 0.0f) || !finite(moved) || next == distance) {
        return false;
    }
    if (!(moved == position)) {
        camera.position = moved;
    }
    if (nextFloat != distanceNow) {
        camera.focalDistance = nextFloat;
    }
    // The floats serve to recognise the camera next time; next keeps the digits that nextFloat has
    // rounded away.
    zoomed = &camera;
    positionSet = moved;
    orientationSet = orientation;
    distanceSet = nextFloat;
    distance = next;
    return true;
}

}
