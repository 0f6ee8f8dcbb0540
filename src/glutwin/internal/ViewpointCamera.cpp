#include "glutwin/internal/ViewpointCamera.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <algorithm>
#include <cmath>

namespace glutwin {

namespace {

const SoVRMLViewpoint& viewpointAt(const SoPathList& paths, int index)
{
    return *static_cast<const SoVRMLViewpoint*>(paths[index]->getTail());
}

// The angle across the other side of a view whose sides stand in aspectRatio
// (width over height) and which spans angle across this one.
float angleAcross(float angle, float aspectRatio)
{
    return 2.0f * std::atan(std::tan(angle / 2.0f) * aspectRatio);
}

}

void ViewpointCamera::find(SoNode* scene)
{
    paths.truncate(0);
    if (scene == nullptr) {
        return;
    }
    SoSearchAction search;
    search.setType(SoVRMLViewpoint::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    // Viewpoints under a Switch or an LOD count too: a file names them all.
    search.setSearchingAll(TRUE);
    search.apply(scene);
    paths = search.getPaths();
}

int ViewpointCamera::count() const
{
    return paths.getLength();
}

std::string ViewpointCamera::label(int index) const
{
    const SbString& description = viewpointAt(paths, index).description.getValue();
    if (description.getLength() > 0) {
        return description.getString();
    }
    return "Viewpoint " + std::to_string(index + 1);
}

void ViewpointCamera::lookThrough(int index, SoPerspectiveCamera& camera, float aspectRatio,
                                  const SbBox3f& sceneBox) const
{
    const SoVRMLViewpoint& viewpoint = viewpointAt(paths, index);
    // The viewport only matters to nodes that depend on it (none above a
    // Viewpoint in a VRML file).
    SoGetMatrixAction transforms{SbViewportRegion()};
    transforms.apply(paths[index]);
    const SbMatrix& toWorld = transforms.getMatrix();
    SbVec3f position;
    toWorld.multVecMatrix(viewpoint.position.getValue(), position);
    SbVec3f translation;
    SbRotation parentRotation;
    SbVec3f scale;
    SbRotation scaleOrientation;
    toWorld.getTransform(translation, parentRotation, scale, scaleOrientation);
    // Turned by its own orientation first, then by the transforms above it.
    const SbRotation orientation = viewpoint.orientation.getValue() * parentRotation;

    SbVec3f direction;
    orientation.multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    float focalDistance = 5.0f;
    if (!sceneBox.isEmpty()) {
        SbVec3f size;
        sceneBox.getSize(size[0], size[1], size[2]);
        // A Viewpoint that looks away from the scene, or stands at its
        // centre, turns about a point half the scene's size ahead.
        focalDistance = std::max(direction.dot(sceneBox.getCenter() - position), size.length() / 2.0f);
        if (!(focalDistance > 0.0f)) {
            focalDistance = 5.0f;
        }
    }
    camera.position = position;
    camera.orientation = orientation;
    camera.focalDistance = focalDistance;
    camera.aspectRatio = aspectRatio;
    camera.heightAngle = heightAngleFor(viewpoint.fieldOfView.getValue(), aspectRatio);
}

float heightAngleFor(float fieldOfView, float aspectRatio)
{
    if (aspectRatio >= 1.0f) {
        return fieldOfView;
    }
    return angleAcross(fieldOfView, 1.0f / aspectRatio);
}

void keepFieldOfView(SoCamera& camera, float aspectRatio)
{
    if (camera.isOfType(SoPerspectiveCamera::getClassTypeId())) {
        auto& perspective = static_cast<SoPerspectiveCamera&>(camera);
        const float wasRatio = camera.aspectRatio.getValue();
        const float heightAngle = perspective.heightAngle.getValue();
        const float smallerAngle = wasRatio >= 1.0f ? heightAngle : angleAcross(heightAngle, wasRatio);
        const float keptAngle = heightAngleFor(smallerAngle, aspectRatio);
        if (keptAngle != heightAngle) {
            perspective.heightAngle = keptAngle;
        }
    }
    if (camera.aspectRatio.getValue() != aspectRatio) {
        camera.aspectRatio = aspectRatio;
    }
}

}
