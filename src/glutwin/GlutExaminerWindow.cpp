#include "glutwin/GlutExaminerWindow.h"

#include "glutwin/internal/CameraGuard.h"
#include "glutwin/internal/CameraState.h"
#include "glutwin/internal/DrawStyles.h"
#include "glutwin/internal/FramePacing.h"
#include "glutwin/internal/NavigationEventTable.h"
#include "glutwin/internal/NavigationInput.h"
#include "glutwin/internal/SensorServicing.h"
#include "glutwin/internal/ViewpointCamera.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

GlutExaminerWindow::GlutExaminerWindow(const std::string& title, int width, int height, int x, int y,
                                       unsigned int displayMode)
    // Its menu and submenus cost three GL contexts, which a viewer that is
    // only looked at, or makes a picture, never needs.
    : GlutWindowInventor(title, width, height, x, y, displayMode, MenuTiming::onEntry)
    , viewerRoot(new SoSeparator)
    , headlightSwitch(new SoSwitch)
    , viewpoints(std::make_unique<glutwin::ViewpointCamera>())
    , drawStyles(std::make_unique<glutwin::DrawStyles>())
    , cameraGuard(std::make_unique<glutwin::CameraGuard>())
    , framePacing(std::make_unique<glutwin::FramePacing>([this] { postRedisplay(); }))
    , navigation(std::make_unique<glutwin::NavigationInput>(*cameraGuard, *framePacing))
{
    viewerRoot->ref();
    // The window's size until the first reshape, so that a scene handed over
    // right after construction is fitted to the right proportions.
    setViewportRegion(SbViewportRegion(static_cast<short>(width), static_cast<short>(height)));
    // Traversed before any camera, while the modelview matrix is still the
    // identity: the light's default direction, straight ahead, is taken in
    // eye coordinates and so follows the camera.
    headlightSwitch->addChild(new SoDirectionalLight);
    headlightSwitch->whichChild = 0;
    viewerRoot->addChild(drawStyles->styleNode());
    viewerRoot->addChild(headlightSwitch);
    SoSceneManager::setSceneGraph(viewerRoot);
    // In place of the base window's: whatever asks for a frame (a redraw
    // sensor serviced after input, on a timer, or by Coin's delay-queue
    // timeout) gets it no sooner than the frame interval allows.
    setRenderCallback(frameRequested, framePacing.get());

    addMenuEntries();

    // Shift and Control switch drags to pan and zoom while they are held.
    watchKeyReleases();
    glutwin::SensorServicing::join(windowId, serviceSensors);
    glutwin::SensorServicing::runRealTimeOnlyWhenListenedTo();
}

GlutExaminerWindow::~GlutExaminerWindow()
{
    glutwin::SensorServicing::leave(windowId);
    viewerRoot->unref();
}

void GlutExaminerWindow::setSceneGraph(SoNode* root)
{
    // Held while the old scene is taken out: it may be the same node.
    if (root != nullptr) {
        root->ref();
    }
    if (cameraInserted) {
        viewerRoot->removeChild(camera);
    }
    if (sceneRoot != nullptr) {
        viewerRoot->removeChild(sceneRoot);
    }
    camera = nullptr;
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
            camera = static_cast<SoCamera*>(search.getPath()->getTail());
        }
    }
    // A scene's own camera is driven as the file set it; only the camera put
    // in front of the scene looks from its Viewpoints.
    viewpoints->find(camera == nullptr ? sceneRoot : nullptr);
    if (camera == nullptr) {
        camera = new SoPerspectiveCamera;
        // Before the scene, after the headlight.
        viewerRoot->insertChild(camera, viewerRoot->findChild(headlightSwitch) + 1);
        cameraInserted = true;
    }
    camera->aspectRatio = getViewportRegion().getViewportAspectRatio();
    cameraGuard->guard(*camera, sceneRoot);
    if (viewpoints->count() > 0) {
        lookThroughViewpoint(0);
    } else if (cameraInserted) {
        viewAll();
    }
    cameraGuard->makeHome();
    cameraGuard->markSceneView();
    listViewpoints();
    navigation->navigate(viewerRoot, camera, getViewportRegion());
    drawStyles->watch(camera);
    glutwin::SensorServicing::runRealTimeOnlyWhenListenedTo();
    scheduleRedraw();
    if (root != nullptr) {
        root->unrefNoDelete();
    }
}

void GlutExaminerWindow::replaceSceneGraph(SoNode* root)
{
    if (camera == nullptr) {
        setSceneGraph(root);
        return;
    }
    navigation->stop();
    const glutwin::CameraState kept = glutwin::CameraState::of(*camera);
    setSceneGraph(root);
    if (kept.perspective != camera->isOfType(SoPerspectiveCamera::getClassTypeId())) {
        toggleCameraType();
    }
    kept.applyTo(*camera);
    // The planes were fitted to the old scene.
    cameraGuard->settle(getViewportRegion());
}

bool GlutExaminerWindow::isViewMoved() const
{
    return camera != nullptr && (navigation->isMoving() || cameraGuard->hasLeftSceneView());
}

SbBool GlutExaminerWindow::processEvent(const SoEvent* event)
{
    if (SoSceneManager::processEvent(event)) {
        return TRUE;
    }
    // The window's own keys; the navigation hears of a drag's last move
    // first, as it does before any other event.
    if (SO_KEY_PRESS_EVENT(event, H)) {
        navigation->catchUp();
        if (event->wasShiftDown()) {
            setHome();
        } else {
            goHome();
        }
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, V)) {
        navigation->catchUp();
        viewAll();
        return TRUE;
    }
    return navigation->handle(*event) ? TRUE : FALSE;
}

SoCamera* GlutExaminerWindow::getCamera() const
{
    return camera;
}

void GlutExaminerWindow::viewAll()
{
    if (camera == nullptr || sceneRoot == nullptr) {
        return;
    }
    navigation->stop();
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
    camera->viewBoundingBox(box, getViewportRegion().getViewportAspectRatio(), 1.0f);
    cameraGuard->settle(getViewportRegion());
}

void GlutExaminerWindow::goHome()
{
    if (camera == nullptr) {
        return;
    }
    navigation->stop();
    cameraGuard->goHome(getViewportRegion());
    if (viewpointFieldOfView) {
        // Home was set in a window of another shape, perhaps.
        glutwin::keepFieldOfView(*camera, getViewportRegion().getViewportAspectRatio());
    }
}

void GlutExaminerWindow::setHome()
{
    if (camera == nullptr) {
        return;
    }
    navigation->stop();
    cameraGuard->makeHome();
}

int GlutExaminerWindow::viewpointCount() const
{
    return viewpoints->count();
}

void GlutExaminerWindow::goToViewpoint(int index)
{
    if (camera == nullptr || index < 0 || index >= viewpoints->count()) {
        return;
    }
    navigation->stop();
    lookThroughViewpoint(index);
}

void GlutExaminerWindow::placeCamera(const SbVec3f& position, const SbRotation& orientation)
{
    if (camera == nullptr) {
        return;
    }
    navigation->stop();
    camera->position = position;
    camera->orientation = orientation;
    cameraGuard->settle(getViewportRegion());
}

void GlutExaminerWindow::setHeadlight(bool on)
{
    headlightSwitch->whichChild = on ? 0 : SO_SWITCH_NONE;
}

bool GlutExaminerWindow::isHeadlightOn() const
{
    return headlightSwitch->whichChild.getValue() == 0;
}

void GlutExaminerWindow::setDrawStyle(DrawStyle style)
{
    drawStyles->setStyle(style);
    // The second pass is no node of the graph: a change there asks for no
    // frame of itself.
    scheduleRedraw();
}

DrawStyle GlutExaminerWindow::drawStyle() const
{
    return drawStyles->style();
}

void GlutExaminerWindow::setMovingDrawStyle(MovingDrawStyle style)
{
    drawStyles->setMovingStyle(style);
}

MovingDrawStyle GlutExaminerWindow::movingDrawStyle() const
{
    return drawStyles->movingStyle();
}

void GlutExaminerWindow::setWireframe(bool on)
{
    setDrawStyle(on ? DrawStyle::wireframe : DrawStyle::asIs);
}

bool GlutExaminerWindow::isWireframe() const
{
    return drawStyle() == DrawStyle::wireframe;
}

void GlutExaminerWindow::toggleCameraType()
{
    if (camera == nullptr) {
        return;
    }
    SoSearchAction search;
    search.setNode(camera);
    search.apply(viewerRoot);
    SoPath* path = search.getPath();
    if (path == nullptr || path->getLength() < 2 || !path->getNodeFromTail(1)->isOfType(SoGroup::getClassTypeId())) {
        return;
    }
    auto* parent = static_cast<SoGroup*>(path->getNodeFromTail(1));
    const glutwin::CameraState state = glutwin::CameraState::of(*camera);
    SoCamera* other = state.perspective ? static_cast<SoCamera*>(new SoOrthographicCamera)
                                        : static_cast<SoCamera*>(new SoPerspectiveCamera);
    other->viewportMapping = camera->viewportMapping.getValue();
    state.applyTo(*other);
    parent->replaceChild(camera, other);
    camera = other;
    cameraGuard->guard(*camera, sceneRoot);
    navigation->setCamera(camera);
    drawStyles->watch(camera);
}

void GlutExaminerWindow::startSeek()
{
    navigation->seek();
}

void GlutExaminerWindow::handleOpen()
{
    GlutWindowInventor::handleOpen();
    glutwin::SensorServicing::join(windowId, serviceSensors);
}

void GlutExaminerWindow::handleClose()
{
    GlutWindowInventor::handleClose();
    framePacing->stop();
    glutwin::SensorServicing::leave(windowId);
}

void GlutExaminerWindow::handleDisplay()
{
    framePacing->frameStarted();
    navigation->beforeRender();
    drawStyles->setBackground(getBackgroundColor());
    GlutWindowInventor::handleDisplay();
    drawStyles->drawSecondPass(*getGLRenderAction(), cameraInserted ? camera : nullptr, sceneRoot);
    navigation->afterRender();
}

void GlutExaminerWindow::handleMotion(int x, int y)
{
    // GLUT calls this one only while a button is down.
    navigation->setDragMoveUnderWay(true);
    GlutWindowInventor::handleMotion(x, y);
    navigation->setDragMoveUnderWay(false);
}

void GlutExaminerWindow::handleReshape(int width, int height)
{
    GlutWindowInventor::handleReshape(width, height);
    if (viewpointFieldOfView) {
        // The field of view changes with the window's shape, not by the
        // user's hand: a view the scene gave stays the scene's.
        const bool sceneView = !cameraGuard->hasLeftSceneView();
        glutwin::keepFieldOfView(*camera, getViewportRegion().getViewportAspectRatio());
        if (sceneView) {
            cameraGuard->markSceneView();
        }
    } else if (camera != nullptr) {
        camera->aspectRatio = getViewportRegion().getViewportAspectRatio();
    }
    navigation->setViewportRegion(getViewportRegion());
}

void GlutExaminerWindow::handleSpecial(int key, int x, int y)
{
    GlutWindowInventor::handleSpecial(key, x, y);
    SoKeyboardEvent::Key modifier;
    if (glutwin::modifierKeyForSpecial(key, modifier)) {
        deliverKey(modifier, SoButtonEvent::DOWN, x, y);
    }
}

void GlutExaminerWindow::handleSpecialUp(int key, int x, int y)
{
    GlutWindowInventor::handleSpecialUp(key, x, y);
    SoKeyboardEvent::Key modifier;
    if (glutwin::modifierKeyForSpecial(key, modifier)) {
        deliverKey(modifier, SoButtonEvent::UP, x, y);
    }
}

SbBox3f GlutExaminerWindow::sceneBox() const
{
    SoGetBoundingBoxAction measure(getViewportRegion());
    measure.apply(sceneRoot);
    return measure.getXfBoundingBox().project();
}

void GlutExaminerWindow::lookThroughViewpoint(int index)
{
    // A Viewpoint is a perspective view.
    if (!camera->isOfType(SoPerspectiveCamera::getClassTypeId())) {
        toggleCameraType();
    }
    viewpoints->lookThrough(index, static_cast<SoPerspectiveCamera&>(*camera),
                            getViewportRegion().getViewportAspectRatio(), sceneBox());
    viewpointFieldOfView = true;
    cameraGuard->settle(getViewportRegion());
}

void GlutExaminerWindow::frameRequested(void* pacing, SoSceneManager*)
{
    static_cast<glutwin::FramePacing*>(pacing)->requestFrame();
}
