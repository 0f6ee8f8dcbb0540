#include "glutwin/ExaminerScene.h"

#include "glutwin/internal/CameraGuard.h"
#include "glutwin/internal/CameraState.h"
#include "glutwin/internal/DrawStyles.h"
#include "glutwin/internal/ViewpointCamera.h"
#include "glutwin/internal/VrmlLookMends.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/VRMLnodes/SoVRMLBackground.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

ExaminerScene::ExaminerScene(SoSceneManager& manager)
    : manager(manager)
    , viewerRoot(new SoSeparator)
    , headlightSwitch(new SoSwitch)
    , viewpointList(std::make_unique<glutwin::ViewpointCamera>())
    , styles(std::make_unique<glutwin::DrawStyles>())
    , guard(std::make_unique<glutwin::CameraGuard>())
{
    viewerRoot->ref();
    // Traversed before any camera, while the modelview matrix is still the
    // identity: the light's default direction, straight ahead, is taken in
    // eye coordinates and so follows the camera.
    headlightSwitch->addChild(new SoDirectionalLight);
    headlightSwitch->whichChild = 0;
    viewerRoot->addChild(styles->styleNode());
    viewerRoot->addChild(headlightSwitch);
    // The base class's own: a window that is the manager shows whatever
    // root it is given below this one.
    manager.SoSceneManager::setSceneGraph(viewerRoot);
}

ExaminerScene::~ExaminerScene()
{
    viewerRoot->unref();
}

void ExaminerScene::setSceneGraph(SoNode* root)
{
    // Held while the old scene is taken out: it may be the same node.
    if (root != nullptr) {
        root->ref();
    }
    if (cameraInserted) {
        viewerRoot->removeChild(camera_);
    }
    if (sceneRoot != nullptr) {
        viewerRoot->removeChild(sceneRoot);
    }
    camera_ = nullptr;
    cameraInserted = false;
    viewpointFieldOfView = false;
    sceneRoot = root;

    if (sceneRoot != nullptr) {
        viewerRoot->addChild(sceneRoot);
        SoSearchAction search;
        search.setType(SoCamera::getClassTypeId());
        search.setInterest(SoSearchAction::FIRST);
        search.apply(sceneRoot);
        if (search.getPath() != nullptr) {
            camera_ = static_cast<SoCamera*>(search.getPath()->getTail());
        }
    }
    // A scene's own camera is driven as the file set it; only the camera put
    // in front of the scene looks from its Viewpoints.
    viewpointList->find(camera_ == nullptr ? sceneRoot : nullptr);
    if (camera_ == nullptr) {
        camera_ = new SoPerspectiveCamera;
        // Before the scene, after the headlight.
        viewerRoot->insertChild(camera_, viewerRoot->findChild(headlightSwitch) + 1);
        cameraInserted = true;
    }
    camera_->aspectRatio = manager.getViewportRegion().getViewportAspectRatio();
    guard->guard(*camera_, sceneRoot);
    if (viewpointList->count() > 0) {
        lookThroughViewpoint(0);
    } else if (cameraInserted) {
        viewAll();
    }
    guard->makeHome();
    guard->markSceneView();
    styles->watch(camera_);
    if (root != nullptr) {
        root->unrefNoDelete();
    }
}

void ExaminerScene::viewAll()
{
    if (camera_ == nullptr || sceneRoot == nullptr) {
        return;
    }
    SbBox3f box = sceneBox();
    if (box.isEmpty()) {
        return;
    }
    SbVec3f size;
    box.getSize(size[0], size[1], size[2]);
    if (size.length() == 0.0f) {
        // A single point: show a unit's worth of space around it rather than
        // a view of no size.
        const SbVec3f centre = box.getCenter();
        box.setBounds(centre - SbVec3f(1.0f, 1.0f, 1.0f), centre + SbVec3f(1.0f, 1.0f, 1.0f));
    }
    camera_->viewBoundingBox(box, manager.getViewportRegion().getViewportAspectRatio(), 1.0f);
    guard->settle(manager.getViewportRegion());
}

void ExaminerScene::lookThroughViewpoint(int index)
{
    // A Viewpoint is a perspective view.
    if (!camera_->isOfType(SoPerspectiveCamera::getClassTypeId())) {
        toggleCameraType();
    }
    const SbViewportRegion& region = manager.getViewportRegion();
    viewpointList->lookThrough(index, static_cast<SoPerspectiveCamera&>(*camera_), region.getViewportAspectRatio(),
                               sceneBox());
    viewpointFieldOfView = true;
    guard->settle(region);
}

void ExaminerScene::placeCamera(const SbVec3f& position, const SbRotation& orientation)
{
    if (camera_ == nullptr) {
        return;
    }
    camera_->position = position;
    camera_->orientation = orientation;
    guard->settle(manager.getViewportRegion());
}

void ExaminerScene::fitCameraToViewport()
{
    const float aspectRatio = manager.getViewportRegion().getViewportAspectRatio();
    if (viewpointFieldOfView) {
        // The field of view changes with the window's shape, not by the
        // user's hand: a view the scene gave stays the scene's.
        const bool sceneView = !guard->hasLeftSceneView();
        glutwin::keepFieldOfView(*camera_, aspectRatio);
        if (sceneView) {
            guard->markSceneView();
        }
    } else if (camera_ != nullptr) {
        camera_->aspectRatio = aspectRatio;
    }
}

void ExaminerScene::goHome()
{
    if (camera_ == nullptr) {
        return;
    }
    guard->goHome(manager.getViewportRegion());
    if (viewpointFieldOfView) {
        // Home was set in a window of another shape, perhaps.
        glutwin::keepFieldOfView(*camera_, manager.getViewportRegion().getViewportAspectRatio());
    }
}

bool ExaminerScene::toggleCameraType()
{
    if (camera_ == nullptr) {
        return false;
    }
    SoSearchAction search;
    search.setNode(camera_);
    search.apply(viewerRoot);
    SoPath* path = search.getPath();
    if (path == nullptr || path->getLength() < 2 || !path->getNodeFromTail(1)->isOfType(SoGroup::getClassTypeId())) {
        return false;
    }
    auto* parent = static_cast<SoGroup*>(path->getNodeFromTail(1));
    const glutwin::CameraState state = glutwin::CameraState::of(*camera_);
    SoCamera* other = state.perspective ? static_cast<SoCamera*>(new SoOrthographicCamera)
                                        : static_cast<SoCamera*>(new SoPerspectiveCamera);
    other->viewportMapping = camera_->viewportMapping.getValue();
    state.applyTo(*other);
    parent->replaceChild(camera_, other);
    camera_ = other;
    guard->guard(*camera_, sceneRoot);
    styles->watch(camera_);
    return true;
}

void ExaminerScene::setHeadlight(bool on)
{
    headlightSwitch->whichChild = on ? 0 : SO_SWITCH_NONE;
}

bool ExaminerScene::isHeadlightOn() const
{
    return headlightSwitch->whichChild.getValue() == 0;
}

void ExaminerScene::setBackground(const SbColor& colour, bool overSceneBackgrounds)
{
    manager.setBackgroundColor(colour);
    if (sceneBackgroundsShown == !overSceneBackgrounds) {
        return;
    }
    sceneBackgroundsShown = !overSceneBackgrounds;
    if (sceneRoot == nullptr) {
        return;
    }
    // The separators above a Background replay it from their render caches
    // without asking about it again: a touch empties their caches.
    SoSearchAction search;
    search.setType(SoVRMLBackground::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.setSearchingAll(TRUE);
    search.apply(sceneRoot);
    const SoPathList& found = search.getPaths();
    for (int i = 0; i < found.getLength(); ++i) {
        found[i]->getTail()->touch();
    }
}

SbBox3f ExaminerScene::sceneBox() const
{
    SoGetBoundingBoxAction measure(manager.getViewportRegion());
    measure.apply(sceneRoot);
    return measure.getXfBoundingBox().project();
}

void ExaminerScene::drawFrame()
{
    styles->setBackground(manager.getBackgroundColor());
    const glutwin::VrmlLookMends mends(*manager.getGLRenderAction(), sceneBackgroundsShown);
    manager.render(TRUE, TRUE);
    styles->drawSecondPass(*manager.getGLRenderAction(), cameraInserted ? camera_ : nullptr, sceneRoot);
}
