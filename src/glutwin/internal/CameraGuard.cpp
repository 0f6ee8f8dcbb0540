#include "glutwin/internal/CameraGuard.h"

#include "glutwin/internal/ClippingPlanes.h"

#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

namespace glutwin {

void CameraGuard::guard(SoCamera& guarded, SoNode* guardedScene)
{
    camera = &guarded;
    scene = guardedScene;
    if (!CameraState::of(guarded).isSound()) {
        CameraState().applyTo(guarded);
    }
    lastSound = CameraState::of(guarded);
}

void CameraGuard::alsoInView(SoNode* node)
{
    beside = node;
}

void CameraGuard::makeHome()
{
    home = CameraState::of(*camera);
}

void CameraGuard::markSceneView()
{
    sceneView = CameraState::of(*camera);
}

bool CameraGuard::hasLeftSceneView() const
{
    return !CameraState::of(*camera).showsSameViewAs(sceneView);
}

void CameraGuard::goHome(const SbViewportRegion& region)
{
    home.applyTo(*camera);
    settle(region);
}

void CameraGuard::settle(const SbViewportRegion& region)
{
    fitClippingPlanes(region);
    const CameraState state = CameraState::of(*camera);
    if (state.isSound()) {
        lastSound = state;
    } else {
        lastSound.applyTo(*camera);
    }
}

void CameraGuard::fitClippingPlanes(const SbViewportRegion& region)
{
    if (scene == nullptr) {
        return;
    }
    // Every change below a node gives it a new node id: when neither the
    // camera nor the scene has changed since the last fit, nor have the
    // planes. (Passive motion reaches here on every pointer move.)
    const SbUniqueId besideId = beside != nullptr ? beside->getNodeId() : 0;
    if (camera->getNodeId() == fittedCameraId && scene->getNodeId() == fittedSceneId && besideId == fittedBesideId) {
        return;
    }
    SoGetBoundingBoxAction measure(region);
    measure.apply(scene);
    SbBox3f box = measure.getXfBoundingBox().project();
    if (beside != nullptr) {
        measure.apply(beside);
        box.extendBy(measure.getXfBoundingBox().project());
    }
    ClippingPlanes planes;
    if (clippingPlanesFor(box, camera->position.getValue(), camera->orientation.getValue(),
                          camera->isOfType(SoPerspectiveCamera::getClassTypeId()), planes)) {
        // Only a change is set: each set asks for another frame.
        if (camera->nearDistance.getValue() != planes.nearDistance) {
            camera->nearDistance = planes.nearDistance;
        }
        if (camera->farDistance.getValue() != planes.farDistance) {
            camera->farDistance = planes.farDistance;
        }
    }
    fittedCameraId = camera->getNodeId();
    fittedSceneId = scene->getNodeId();
    fittedBesideId = besideId;
}

}
