#include "ModelViewpoint.h"

#include <Inventor/SbMatrix.h>
#include <Inventor/SbRotation.h>
#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <assimp/camera.h>

#include <cmath>

namespace {

SbVec3f vectorOf(const aiVector3D& vector)
{
    return {vector.x, vector.y, vector.z};
}

// The rotation that takes -z to `direction` and y to `up` made square to
// it; none for a direction of no length, or an up along it.
SbRotation orientationOf(SbVec3f direction, SbVec3f up)
{
    if (direction.normalize() == 0.0f) {
        return SbRotation::identity();
    }
    SbVec3f side = direction.cross(up);
    if (side.normalize() == 0.0f) {
        return SbRotation(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    }
    const SbVec3f trueUp = side.cross(direction);
    const SbVec3f back = -direction;
    // Rows, as Inventor multiplies a row vector by the matrix.
    const SbMatrix matrix(side[0], side[1], side[2], 0.0f, trueUp[0], trueUp[1], trueUp[2], 0.0f, back[0], back[1],
                          back[2], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return SbRotation(matrix);
}

} // namespace

SoVRMLViewpoint* modelViewpoint(const aiCamera& camera)
{
    auto* viewpoint = new SoVRMLViewpoint;
    viewpoint->position = vectorOf(camera.mPosition);
    viewpoint->orientation = orientationOf(vectorOf(camera.mLookAt), vectorOf(camera.mUp));
    // assimp's angle is half the horizontal field of view.
    float angle = 2.0f * camera.mHorizontalFOV;
    if (camera.mAspect > 1.0f) {
        angle = 2.0f * std::atan(std::tan(camera.mHorizontalFOV) / camera.mAspect);
    }
    if (std::isfinite(angle) && angle > 0.0f && angle < 3.1f) {
        viewpoint->fieldOfView = angle;
    }
    viewpoint->description = camera.mName.C_Str();
    return viewpoint;
}
