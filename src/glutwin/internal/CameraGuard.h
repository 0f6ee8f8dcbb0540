#ifndef GLUTWIN_INTERNAL_CAMERAGUARD_H
#define GLUTWIN_INTERNAL_CAMERAGUARD_H

#include "glutwin/internal/CameraState.h"

#include <Inventor/SbBasic.h>

class SbViewportRegion;
class SoCamera;
class SoNode;

namespace glutwin {

// Keeps a navigated camera usable: its clipping planes fitted to the scene
// (the navigation never moves them, and the model vanished after a few wheel
// notches), and the last sound state put back when a move has produced one
// that is not (coordinates of 1e30 gave non-finite positions). It also keeps
// the home view. It holds the camera and the scene it is given, which must
// outlive their use here.
class CameraGuard {
public:
    // Guards camera, the scene's or one put in front of it, for scene. A
    // camera that cannot be drawn from as it stands (a file can set anything)
    // first gets a usable default state.
    void guard(SoCamera& camera, SoNode* scene);
    // A node of the window's own beside the scene (the ground grid), which
    // the clipping planes keep in view too; it must outlive the guard.
    void alsoInView(SoNode* node);
    // The camera's present state becomes the home view.
    void makeHome();
    // The camera's present state is the view its scene came with.
    void markSceneView();
    // Whether the camera shows another view than the one marked.
    bool hasLeftSceneView() const;
    void goHome(const SbViewportRegion& region);
    // After every move of the camera: fits the clipping planes, then puts
    // back the last sound state when the move has produced one that is not,
    // or else remembers this one.
    void settle(const SbViewportRegion& region);

private:
    void fitClippingPlanes(const SbViewportRegion& region);

    SoCamera* camera = nullptr;
    SoNode* scene = nullptr;
    SoNode* beside = nullptr;
    CameraState home;
    CameraState sceneView;
    CameraState lastSound;
    // The node ids of the camera and the scene when the planes were last
    // fitted.
    SbUniqueId fittedCameraId = 0;
    SbUniqueId fittedSceneId = 0;
    SbUniqueId fittedBesideId = 0;
};

}

#endif
