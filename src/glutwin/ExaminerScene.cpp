#include "glutwin/ExaminerScene.h"

#include "glutwin/internal/AxesTriad.h"
#include "glutwin/internal/CameraGuard.h"
#include "glutwin/internal/CameraState.h"
#include "glutwin/internal/DrawStyles.h"
#include "glutwin/internal/GroundGrid.h"
#include "glutwin/internal/TightFit.h"
#include "glutwin/internal/ViewpointCamera.h"
#include "glutwin/internal/VrmlLookMends.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/VRMLnodes/SoVRMLBackground.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <algorithm>

ExaminerScene::ExaminerScene(SoSceneManager& manager)
    : manager(manager)
    , viewerRoot(new SoSeparator)
    , headlightSwitch(new SoSwitch)
    , viewpointList(std::make_unique<glutwin::ViewpointCamera>())
    , styles(std::make_unique<glutwin::DrawStyles>())
    , guard(std::make_unique<glutwin::CameraGuard>())
    , grid(std::make_unique<glutwin::GroundGrid>())
    , axes(std::make_unique<glutwin::AxesTriad>())
{
    viewerRoot->ref();
    // Traversed before any camera, while the modelview matrix is still the
    // identity: the light's default direction, straight ahead, is taken in
    // eye coordinates and so follows the camera.
    headlightSwitch->addChild(new SoDirectionalLight);
    headlightSwitch->whichChild = 0;
    viewerRoot->addChild(styles->styleNode());
    viewerRoot->addChild(headlightSwitch);
    // The camera goes in before it; the scene comes last.
    viewerRoot->addChild(grid->node());
    guard->alsoInView(grid->node());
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
    const bool fromViewpoint = !firstView_.fit && viewpointList->count() > 0;
    if (fromViewpoint) {
        lookThroughViewpoint(std::min(std::max(firstView_.viewpoint, 0), viewpointList->count() - 1));
    }
    const bool fitted = !fromViewpoint && (cameraInserted || firstView_.fit);
    if (firstView_.up) {
        up = *firstView_.up;
    } else if (fitted) {
        up = UpAxis::plusY;
    } else {
        SbVec3f cameraUp;
        camera_->orientation.getValue().multVec(SbVec3f(0.0f, 1.0f, 0.0f), cameraUp);
        up = nearestUpAxis(cameraUp);
    }
    if (fitted) {
        placeFittedView();
    } else if (firstView_.azimuth != 0.0f || firstView_.elevation != 0.0f) {
        SbVec3f direction;
        camera_->orientation.getValue().multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
        const SbVec3f focalPoint = camera_->position.getValue() + direction * camera_->focalDistance.getValue();
        glutwin::turnCamera(*camera_, upDirection(up), firstView_.azimuth, firstView_.elevation, focalPoint);
    }
    // A file's own camera comes with the clipping planes it was saved with
    // (Inventor's default far plane is 10 units away), which may cut the
    // scene: the first frame is drawn with planes fitted to it, as every
    // frame after a move is.
    guard->settle(manager.getViewportRegion());
    grid->layUnder(sceneBox(), up);
    guard->makeHome();
    guard->markSceneView();
    styles->watch(camera_);
    if (root != nullptr) {
        root->unrefNoDelete();
    }
}

std::vector<std::string> ExaminerScene::viewpointLabels(SoNode* root)
{
    std::vector<std::string> labels;
    if (root == nullptr) {
        return labels;
    }
    SoSearchAction search;
    search.setType(SoCamera::getClassTypeId());
    search.setInterest(SoSearchAction::FIRST);
    search.apply(root);
    if (search.getPath() != nullptr) {
        return labels;
    }
    glutwin::ViewpointCamera viewpoints;
    viewpoints.find(root);
    for (int i = 0; i < viewpoints.count(); ++i) {
        labels.push_back(viewpoints.label(i));
    }
    return labels;
}

void ExaminerScene::viewAll()
{
    if (camera_ == nullptr || sceneRoot == nullptr || sceneBox().isEmpty()) {
        return;
    }
    glutwin::standUpright(*camera_, upDirection(up));
    fitToScene();
}

void ExaminerScene::setUpAxis(UpAxis axis)
{
    firstView_.up = axis;
    up = axis;
    grid->layUnder(sceneBox(), up);
    if (camera_ == nullptr || sceneRoot == nullptr || sceneBox().isEmpty()) {
        return;
    }
    placeFittedView();
    guard->makeHome();
}

void ExaminerScene::placeFittedView()
{
    viewpointFieldOfView = false;
    camera_->orientation = frontOrientation(up);
    glutwin::turnCamera(*camera_, upDirection(up), firstView_.azimuth, firstView_.elevation,
                        camera_->position.getValue());
    fitToScene();
}

void ExaminerScene::fitToScene()
{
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
    glutwin::fitBoxTightly(*camera_, box, manager.getViewportRegion().getViewportAspectRatio());
    guard->settle(manager.getViewportRegion());
}

bool ExaminerScene::showsNoneOfScene() const
{
    if (camera_ == nullptr || sceneRoot == nullptr) {
        return false;
    }
    SbBox3f box = sceneBox();
    if (box.isEmpty()) {
        return false;
    }
    const SbViewportRegion& region = manager.getViewportRegion();
    // A scene's own camera may stand below transforms of the scene's.
    SoSearchAction search;
    search.setNode(camera_);
    search.apply(viewerRoot);
    if (search.getPath() != nullptr) {
        SoGetMatrixAction matrix(region);
        matrix.apply(search.getPath());
        box.transform(matrix.getInverse());
    }
    return glutwin::missesBox(*camera_, box, region.getViewportAspectRatio());
}

void ExaminerScene::setGrid(bool on)
{
    grid->show(on);
}

bool ExaminerScene::isGridOn() const
{
    return grid->isShown();
}

void ExaminerScene::setAxes(bool on)
{
    axes->show(on);
}

bool ExaminerScene::isAxesOn() const
{
    return axes->isShown();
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
    if (sceneRoot == nullptr) {
        return SbBox3f();
    }
    SoGetBoundingBoxAction measure(manager.getViewportRegion());
    measure.apply(sceneRoot);
    return measure.getXfBoundingBox().project();
}

void ExaminerScene::drawFrame()
{
    styles->setBackground(manager.getBackgroundColor());
    const glutwin::VrmlLookMends mends(*manager.getGLRenderAction(), sceneBackgroundsShown);
    manager.render(TRUE, TRUE);
    SoGLRenderAction& action = *manager.getGLRenderAction();
    styles->drawSecondPass(action, cameraInserted ? camera_ : nullptr, sceneRoot);
    if (camera_ != nullptr) {
        axes->draw(manager.getViewportRegion(), camera_->orientation.getValue(), action.getCacheContext());
    }
}
