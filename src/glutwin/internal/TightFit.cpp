#include "glutwin/internal/TightFit.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace glutwin {

namespace {

float radians(float degrees)
{
    return static_cast<float>(degrees * M_PI / 180.0);
}

// The corners of box less its centre, in the camera's axes: x right, y up,
// z towards the camera.
void cornersSeenBy(const SbRotation& orientation, const SbBox3f& box, SbVec3f corners[8])
{
    const SbRotation toCamera = orientation.inverse();
    const SbVec3f centre = box.getCenter();
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    for (int corner = 0; corner < 8; ++corner) {
        const SbVec3f point((corner & 1) != 0 ? high[0] : low[0], (corner & 2) != 0 ? high[1] : low[1],
                            (corner & 4) != 0 ? high[2] : low[2]);
        toCamera.multVec(point - centre, corners[corner]);
    }
}

}

SbViewVolume viewVolumeAsDrawn(const SoCamera& camera, float aspectRatio)
{
    SbViewVolume volume = camera.getViewVolume(aspectRatio);
    if (camera.viewportMapping.getValue() == SoCamera::ADJUST_CAMERA && aspectRatio < 1.0f) {
        volume.scale(1.0f / aspectRatio);
    }
    return volume;
}

bool missesBox(const SoCamera& camera, const SbBox3f& box, float aspectRatio)
{
    const SbVec3f position = camera.position.getValue();
    if (box.intersect(position)) {
        return false;
    }
    const SbViewVolume volume = viewVolumeAsDrawn(camera, aspectRatio);
    const bool perspective = camera.isOfType(SoPerspectiveCamera::getClassTypeId());
    // The half sides: at a unit's distance in perspective, else as they are.
    const double scale = perspective ? 2.0 * volume.getNearDist() : 2.0;
    const double halfWidth = volume.getWidth() / scale;
    const double halfHeight = volume.getHeight() / scale;
    SbVec3f axes[3];
    const SbRotation orientation = camera.orientation.getValue();
    orientation.multVec(SbVec3f(1.0f, 0.0f, 0.0f), axes[0]);
    orientation.multVec(SbVec3f(0.0f, 1.0f, 0.0f), axes[1]);
    orientation.multVec(SbVec3f(0.0f, 0.0f, 1.0f), axes[2]);
    // How many corners lie beyond each of the five sides: behind, right,
    // left, above and below.
    int beyond[5] = {0, 0, 0, 0, 0};
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    for (int corner = 0; corner < 8; ++corner) {
        double offset[3];
        for (int axis = 0; axis < 3; ++axis) {
            offset[axis] = static_cast<double>((corner >> axis & 1) != 0 ? high[axis] : low[axis]) - position[axis];
        }
        double seen[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < 3; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                seen[i] += offset[axis] * axes[i][axis];
            }
        }
        const double depth = perspective ? -seen[2] : 1.0;
        beyond[0] += perspective && depth <= 0.0 ? 1 : 0;
        beyond[1] += seen[0] > halfWidth * depth ? 1 : 0;
        beyond[2] += seen[0] < -halfWidth * depth ? 1 : 0;
        beyond[3] += seen[1] > halfHeight * depth ? 1 : 0;
        beyond[4] += seen[1] < -halfHeight * depth ? 1 : 0;
    }
    return std::find(std::begin(beyond), std::end(beyond), 8) != std::end(beyond);
}

void fitBoxTightly(SoCamera& camera, const SbBox3f& box, float aspectRatio, float share)
{
    SbVec3f corners[8];
    const SbRotation orientation = camera.orientation.getValue();
    cornersSeenBy(orientation, box, corners);
    // The view's half sides as Coin draws it, for whatever the viewport
    // mapping does with the aspect ratio: at a unit's distance for a
    // perspective camera, for a unit of height for an orthographic one.
    const SbViewVolume volume = viewVolumeAsDrawn(camera, aspectRatio);
    // In front of the nearest corner, whatever the box's shape.
    float nearest = -std::numeric_limits<float>::infinity();
    for (const SbVec3f& corner : corners) {
        nearest = std::max(nearest, corner[2]);
    }
    const float inFront = nearest + (box.getMax() - box.getMin()).length() * 1e-3f;
    SbVec3f offset;
    float distance = inFront;
    if (camera.isOfType(SoPerspectiveCamera::getClassTypeId())) {
        const float nearDistance = volume.getNearDist();
        const float across[2] = {share * volume.getWidth() / (2.0f * nearDistance),
                                 share * volume.getHeight() / (2.0f * nearDistance)};
        // A corner at (x, y, z) is in view from (cx, cy, d) when
        // |x - cx| <= across * (d - z) on each side: the nearest d for
        // which some cx fits is the bounds' half width over across.
        for (int axis = 0; axis < 2; ++axis) {
            float highest = -std::numeric_limits<float>::infinity();
            float lowest = std::numeric_limits<float>::infinity();
            for (const SbVec3f& corner : corners) {
                highest = std::max(highest, corner[axis] + across[axis] * corner[2]);
                lowest = std::min(lowest, corner[axis] - across[axis] * corner[2]);
            }
            distance = std::max(distance, (highest - lowest) / (2.0f * across[axis]));
        }
        // From there, the offset that shows the corners as far out on one
        // side as on the other: the larger the offset, the more they lean
        // to the low side, so halving the bounds' interval finds it.
        for (int axis = 0; axis < 2; ++axis) {
            double low = std::numeric_limits<double>::infinity();
            double high = -low;
            for (const SbVec3f& corner : corners) {
                low = std::min(low, static_cast<double>(corner[axis]));
                high = std::max(high, static_cast<double>(corner[axis]));
            }
            for (int halving = 0; halving < 60; ++halving) {
                const double middle = (low + high) / 2.0;
                double outmost = -std::numeric_limits<double>::infinity();
                double inmost = std::numeric_limits<double>::infinity();
                for (const SbVec3f& corner : corners) {
                    const double seen = (corner[axis] - middle) / (distance - corner[2]);
                    outmost = std::max(outmost, seen);
                    inmost = std::min(inmost, seen);
                }
                (outmost + inmost > 0.0 ? low : high) = middle;
            }
            offset[axis] = static_cast<float>((low + high) / 2.0);
        }
    } else {
        auto& orthographic = static_cast<SoOrthographicCamera&>(camera);
        const float height = orthographic.height.getValue();
        SbBox3f seen;
        for (const SbVec3f& corner : corners) {
            seen.extendBy(corner);
        }
        float sides[3];
        seen.getSize(sides[0], sides[1], sides[2]);
        const float widthShare = volume.getWidth() / height;
        const float heightShare = volume.getHeight() / height;
        orthographic.height = std::max(sides[0] / widthShare, sides[1] / heightShare) / share;
        offset = seen.getCenter();
        // Stood off the box by its depth, so that the near plane has room.
        distance = std::max(inFront, seen.getMax()[2] + sides[2]);
    }
    offset[2] = distance;
    SbVec3f placed;
    orientation.multVec(offset, placed);
    camera.position = box.getCenter() + placed;
    camera.focalDistance = distance;
}

void turnCamera(SoCamera& camera, const SbVec3f& up, float azimuth, float elevation, const SbVec3f& pivot)
{
    const SbRotation around(up, radians(azimuth));
    SbVec3f right;
    (camera.orientation.getValue() * around).multVec(SbVec3f(1.0f, 0.0f, 0.0f), right);
    // A right-handed turn about the camera's right lowers it.
    const SbRotation tilt(right, -radians(elevation));
    // a * b turns by a first, then by b.
    const SbRotation turn = around * tilt;
    SbVec3f offset;
    turn.multVec(camera.position.getValue() - pivot, offset);
    camera.position = pivot + offset;
    camera.orientation = camera.orientation.getValue() * turn;
}

void standUpright(SoCamera& camera, const SbVec3f& up)
{
    const SbRotation orientation = camera.orientation.getValue();
    SbVec3f direction;
    orientation.multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    SbVec3f wanted = up - direction * up.dot(direction);
    if (wanted.length() < 1e-3f) {
        return;
    }
    wanted.normalize();
    SbVec3f cameraUp;
    orientation.multVec(SbVec3f(0.0f, 1.0f, 0.0f), cameraUp);
    const float angle = std::atan2(cameraUp.cross(wanted).dot(direction), cameraUp.dot(wanted));
    camera.orientation = orientation * SbRotation(direction, angle);
}

}
