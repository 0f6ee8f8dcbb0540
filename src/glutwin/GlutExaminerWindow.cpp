#include "glutwin/GlutExaminerWindow.h"

#include "glutwin/ExaminerScene.h"

#include "glutwin/internal/CameraGuard.h"
#include "glutwin/internal/CameraState.h"
#include "glutwin/internal/DrawStyles.h"
#include "glutwin/internal/FramePacing.h"
#include "glutwin/internal/NavigationEventTable.h"
#include "glutwin/internal/NavigationInput.h"
#include "glutwin/internal/SensorServicing.h"
#include "glutwin/internal/ViewpointCamera.h"

#include <GL/glut.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

GlutExaminerWindow::GlutExaminerWindow(const std::string& title, int width, int height, int x, int y,
                                       unsigned int displayMode)
    // Its menu and submenus cost three GL contexts, which a viewer that is
    // only looked at never needs.
    : GlutWindowInventor(title, width, height, x, y, displayMode, MenuTiming::onEntry)
    , view(std::make_unique<ExaminerScene>(*this))
    , framePacing(std::make_unique<glutwin::FramePacing>([this] { postRedisplay(); }))
    , navigation(std::make_unique<glutwin::NavigationInput>(view->cameraGuard(), *framePacing))
{
    // The window's size until the first reshape, so that a scene handed over
    // right after construction is fitted to the right proportions.
    setViewportRegion(SbViewportRegion(static_cast<short>(width), static_cast<short>(height)));
    // In place of the base window's: whatever asks for a frame (a redraw
    // sensor serviced after input, on a timer, or by Coin's delay-queue
    // timeout) gets it no sooner than the frame interval allows.
    setRenderCallback(frameRequested, framePacing.get());
    // The window made by the base constructor is still current.
    samples = glutGet(GLUT_WINDOW_NUM_SAMPLES);

    addMenuEntries();

    // Shift and Control switch drags to pan and zoom while they are held.
    watchKeyReleases();
    glutwin::SensorServicing::join(windowId, serviceSensors);
    glutwin::SensorServicing::runRealTimeOnlyWhenListenedTo();
}

GlutExaminerWindow::~GlutExaminerWindow()
{
    glutwin::SensorServicing::leave(windowId);
}

void GlutExaminerWindow::setFirstView(const ExaminerScene::FirstView& first)
{
    view->setFirstView(first);
}

void GlutExaminerWindow::setSceneGraph(SoNode* root)
{
    // A spin or a seek would carry the new camera on.
    navigation->stop();
    view->setSceneGraph(root);
    listViewpoints();
    navigation->navigate(view->root(), view->camera(), getViewportRegion());
    glutwin::SensorServicing::runRealTimeOnlyWhenListenedTo();
    scheduleRedraw();
}

void GlutExaminerWindow::replaceSceneGraph(SoNode* root)
{
    SoCamera* camera = view->camera();
    if (camera == nullptr) {
        setSceneGraph(root);
        return;
    }
    navigation->stop();
    const glutwin::CameraState kept = glutwin::CameraState::of(*camera);
    setSceneGraph(root);
    camera = view->camera();
    if (kept.perspective != camera->isOfType(SoPerspectiveCamera::getClassTypeId())) {
        toggleCameraType();
        camera = view->camera();
    }
    kept.applyTo(*camera);
    // The planes were fitted to the old scene.
    view->cameraGuard().settle(getViewportRegion());
}

bool GlutExaminerWindow::isViewMoved() const
{
    return view->camera() != nullptr && (navigation->isMoving() || view->cameraGuard().hasLeftSceneView());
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
    return view->camera();
}

void GlutExaminerWindow::viewAll()
{
    if (view->camera() == nullptr || view->scene() == nullptr) {
        return;
    }
    navigation->stop();
    view->viewAll();
}

void GlutExaminerWindow::goHome()
{
    if (view->camera() == nullptr) {
        return;
    }
    navigation->stop();
    view->goHome();
}

void GlutExaminerWindow::setHome()
{
    if (view->camera() == nullptr) {
        return;
    }
    navigation->stop();
    view->cameraGuard().makeHome();
}

int GlutExaminerWindow::viewpointCount() const
{
    return view->viewpoints().count();
}

void GlutExaminerWindow::goToViewpoint(int index)
{
    if (view->camera() == nullptr || index < 0 || index >= viewpointCount()) {
        return;
    }
    navigation->stop();
    view->lookThroughViewpoint(index);
    // It may have changed the camera's kind.
    navigation->setCamera(view->camera());
}

void GlutExaminerWindow::placeCamera(const SbVec3f& position, const SbRotation& orientation)
{
    if (view->camera() == nullptr) {
        return;
    }
    navigation->stop();
    view->placeCamera(position, orientation);
}

void GlutExaminerWindow::setHeadlight(bool on)
{
    view->setHeadlight(on);
}

bool GlutExaminerWindow::isHeadlightOn() const
{
    return view->isHeadlightOn();
}

void GlutExaminerWindow::setBackground(const SbColor& colour, bool overSceneBackgrounds)
{
    view->setBackground(colour, overSceneBackgrounds);
    scheduleRedraw();
}

void GlutExaminerWindow::setAntialiasing(bool on)
{
    antialiasing = on;
    // GL state, no node of the graph.
    scheduleRedraw();
}

void GlutExaminerWindow::setUpAxis(UpAxis axis)
{
    navigation->stop();
    view->setUpAxis(axis);
}

UpAxis GlutExaminerWindow::upAxis() const
{
    return view->upAxis();
}

bool GlutExaminerWindow::showsNoneOfScene() const
{
    return view->showsNoneOfScene();
}

void GlutExaminerWindow::setGrid(bool on)
{
    view->setGrid(on);
}

bool GlutExaminerWindow::isGridOn() const
{
    return view->isGridOn();
}

void GlutExaminerWindow::setAxes(bool on)
{
    view->setAxes(on);
    // The triad is no node of the graph either.
    scheduleRedraw();
}

bool GlutExaminerWindow::isAxesOn() const
{
    return view->isAxesOn();
}

void GlutExaminerWindow::setDrawStyle(DrawStyle style)
{
    view->drawStyles().setStyle(style);
    // The second pass is no node of the graph: a change there asks for no
    // frame of itself.
    scheduleRedraw();
}

DrawStyle GlutExaminerWindow::drawStyle() const
{
    return view->drawStyles().style();
}

void GlutExaminerWindow::setMovingDrawStyle(MovingDrawStyle style)
{
    view->drawStyles().setMovingStyle(style);
}

MovingDrawStyle GlutExaminerWindow::movingDrawStyle() const
{
    return view->drawStyles().movingStyle();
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
    if (view->toggleCameraType()) {
        navigation->setCamera(view->camera());
    }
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
    if (samples > 0) {
        if (antialiasing) {
            glEnable(GL_MULTISAMPLE);
        } else {
            glDisable(GL_MULTISAMPLE);
        }
    }
    view->drawFrame();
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
    view->fitCameraToViewport();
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

void GlutExaminerWindow::frameRequested(void* pacing, SoSceneManager*)
{
    static_cast<glutwin::FramePacing*>(pacing)->requestFrame();
}
