#include "glutwin/GlutExaminerWindow.h"

#include "glutwin/GlutMaster.h"
#include "glutwin/internal/CameraState.h"
#include "glutwin/internal/ClippingPlanes.h"
#include "glutwin/internal/InventorEventTables.h"
#include "glutwin/internal/NavigationEventTable.h"
#include "glutwin/internal/SensorServiceDelay.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/fields/SoField.h>
#include <Inventor/lists/SoFieldList.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/scxml/ScXML.h>
#include <Inventor/scxml/ScXMLEvaluator.h>
#include <Inventor/scxml/SoScXMLStateMachine.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* examinerNavigation = "coin:scxml/navigation/examiner.xml";

// The open examiner windows, oldest first. The sensor manager has one
// changed callback for the whole process; the first of these windows services
// Inventor's queues on its timers, and when it closes the next one takes over.
std::vector<GlutExaminerWindow*> servicingWindows;

SoScXMLStateMachine* loadNavigation()
{
    ScXMLStateMachine* loaded = ScXML::readFile(examinerNavigation);
    if (loaded == nullptr || !loaded->isOfType(SoScXMLStateMachine::getClassTypeId())) {
        delete loaded;
        std::fprintf(stderr, "%s: cannot load Coin's navigation; the view stays still\n", examinerNavigation);
        std::fflush(stderr);
        return nullptr;
    }
    return static_cast<SoScXMLStateMachine*>(loaded);
}

// Coin keeps its realTime field going with a timer sensor that is always
// pending, which would wake the window twelve times a second for nothing.
// Only a scene that listens to realTime (time counters, rotors, elapsed
// time) needs it.
void runRealTimeOnlyWhenListenedTo()
{
    SoFieldList listeners;
    SoDB::enableRealTimeSensor(SoDB::getGlobalField("realTime")->getForwardConnections(listeners) > 0);
}

}

GlutExaminerWindow::GlutExaminerWindow(const std::string& title, int width, int height, int x, int y,
                                       unsigned int displayMode)
    : GlutWindowInventor(title, width, height, x, y, displayMode)
    , machine(loadNavigation())
    , viewerRoot(new SoSeparator)
    , wireframeSwitch(new SoSwitch)
    , headlightSwitch(new SoSwitch)
    , homeState(std::make_unique<glutwin::CameraState>())
    , lastSoundState(std::make_unique<glutwin::CameraState>())
{
    viewerRoot->ref();
    // The window's size until the first reshape, so that a scene handed over
    // right after construction is fitted to the right proportions.
    setViewportRegion(SbViewportRegion(static_cast<short>(width), static_cast<short>(height)));
    auto* lines = new SoDrawStyle;
    lines->style = SoDrawStyle::LINES;
    // Overrides the scene's own draw styles.
    lines->setOverride(TRUE);
    wireframeSwitch->addChild(lines);
    wireframeSwitch->whichChild = SO_SWITCH_NONE;
    // Traversed before any camera, while the modelview matrix is still the
    // identity: the light's default direction, straight ahead, is taken in
    // eye coordinates and so follows the camera.
    headlightSwitch->addChild(new SoDirectionalLight);
    headlightSwitch->whichChild = 0;
    viewerRoot->addChild(wireframeSwitch);
    viewerRoot->addChild(headlightSwitch);
    SoSceneManager::setSceneGraph(viewerRoot);
    // In place of the base window's: whatever asks for a frame (a redraw
    // sensor serviced after input, on a timer, or by Coin's delay-queue
    // timeout) gets it no sooner than the frame interval allows.
    setRenderCallback(frameRequested, this);

    rightMenu.addEntry("View all", viewAllCommand);
    rightMenu.addEntry("Home", homeCommand);
    rightMenu.addEntry("Seek", seekCommand);
    rightMenu.addEntry("Perspective / orthographic", cameraTypeCommand);
    rightMenu.addEntry("Wireframe", wireframeCommand);
    rightMenu.addEntry("Headlight", headlightCommand);

    joinSensorServicing();
    runRealTimeOnlyWhenListenedTo();
}

GlutExaminerWindow::~GlutExaminerWindow()
{
    leaveSensorServicing();
    if (machine != nullptr) {
        // The machine does not own the evaluator that reading it made.
        ScXMLEvaluator* evaluator = machine->getEvaluator();
        delete machine;
        delete evaluator;
    }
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
    if (camera == nullptr) {
        camera = new SoPerspectiveCamera;
        // Before the scene, after the headlight.
        viewerRoot->insertChild(camera, viewerRoot->findChild(headlightSwitch) + 1);
        cameraInserted = true;
    }
    camera->aspectRatio = getViewportRegion().getViewportAspectRatio();
    if (!glutwin::CameraState::of(*camera).isSound()) {
        // A camera from a file can hold anything; start from a usable one.
        glutwin::CameraState().applyTo(*camera);
    }
    *lastSoundState = glutwin::CameraState::of(*camera);
    if (cameraInserted) {
        viewAll();
    }
    *homeState = glutwin::CameraState::of(*camera);

    if (machine != nullptr) {
        machine->setSceneGraphRoot(viewerRoot);
        machine->setActiveCamera(camera);
        machine->setViewportRegion(getViewportRegion());
        if (!machine->isActive()) {
            machine->initialize();
        }
    }
    runRealTimeOnlyWhenListenedTo();
    scheduleRedraw();
    if (root != nullptr) {
        root->unrefNoDelete();
    }
}

SbBool GlutExaminerWindow::processEvent(const SoEvent* event)
{
    if (SoSceneManager::processEvent(event)) {
        return TRUE;
    }
    return navigate(*event) ? TRUE : FALSE;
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
    stopAnimation();
    SoGetBoundingBoxAction measure(getViewportRegion());
    measure.apply(sceneRoot);
    SbBox3f box = measure.getXfBoundingBox().project();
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
    settleCamera();
}

void GlutExaminerWindow::goHome()
{
    if (camera == nullptr) {
        return;
    }
    stopAnimation();
    homeState->applyTo(*camera);
    settleCamera();
}

void GlutExaminerWindow::setHeadlight(bool on)
{
    headlightSwitch->whichChild = on ? 0 : SO_SWITCH_NONE;
}

bool GlutExaminerWindow::isHeadlightOn() const
{
    return headlightSwitch->whichChild.getValue() == 0;
}

void GlutExaminerWindow::setWireframe(bool on)
{
    wireframeSwitch->whichChild = on ? 0 : SO_SWITCH_NONE;
}

bool GlutExaminerWindow::isWireframe() const
{
    return wireframeSwitch->whichChild.getValue() == 0;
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
    *lastSoundState = glutwin::CameraState::of(*camera);
    if (machine != nullptr) {
        machine->setActiveCamera(camera);
    }
}

void GlutExaminerWindow::startSeek()
{
    if (machine == nullptr || camera == nullptr) {
        return;
    }
    machine->queueEvent(SbName("sim.coin3d.coin.navigation.Seek"));
    machine->processEventQueue();
}

void GlutExaminerWindow::stopAnimation()
{
    if (machine == nullptr || camera == nullptr) {
        return;
    }
    // The machine's one event that returns it to rest from any state (its
    // binding sends it when a pop-up menu opens): a spin or a seek would
    // otherwise carry the camera on from the view just set.
    machine->queueEvent(SbName("sim.coin3d.coin.PopupMenuOpen"));
    machine->processEventQueue();
}

void GlutExaminerWindow::handleOpen()
{
    GlutWindowInventor::handleOpen();
    joinSensorServicing();
    // Again after every open: closing the window drops the request.
    GlutMaster::watchKeyReleases(windowId,
                                 [this](int key, bool special, int x, int y) { handleKeyRelease(key, special, x, y); });
}

void GlutExaminerWindow::handleClose()
{
    GlutWindowInventor::handleClose();
    leaveSensorServicing();
}

void GlutExaminerWindow::handleDisplay()
{
    lastFrame = SbTime::getTimeOfDay();
    frameWanted = false;
    if (machine != nullptr && camera != nullptr) {
        handHeldMotion();
        // Spin and seek move the camera here, once a frame.
        machine->preGLRender();
        settleCamera();
    }
    GlutWindowInventor::handleDisplay();
    if (machine != nullptr && camera != nullptr) {
        machine->postGLRender();
    }
}

void GlutExaminerWindow::handleMenu(int command)
{
    switch (command) {
    case viewAllCommand: viewAll(); return;
    case homeCommand: goHome(); return;
    case seekCommand: startSeek(); return;
    case cameraTypeCommand: toggleCameraType(); return;
    case wireframeCommand: setWireframe(!isWireframe()); return;
    case headlightCommand: setHeadlight(!isHeadlightOn()); return;
    default: GlutWindowInventor::handleMenu(command); return;
    }
}

void GlutExaminerWindow::handleMotion(int x, int y)
{
    // GLUT calls this one only while a button is down.
    dragUnderWay = true;
    GlutWindowInventor::handleMotion(x, y);
    dragUnderWay = false;
}

void GlutExaminerWindow::handleReshape(int width, int height)
{
    GlutWindowInventor::handleReshape(width, height);
    if (camera != nullptr) {
        camera->aspectRatio = getViewportRegion().getViewportAspectRatio();
    }
    if (machine != nullptr) {
        machine->setViewportRegion(getViewportRegion());
    }
}

void GlutExaminerWindow::handleSpecial(int key, int x, int y)
{
    GlutWindowInventor::handleSpecial(key, x, y);
    SoKeyboardEvent::Key modifier;
    if (!glutwin::modifierKeyForSpecial(key, modifier)) {
        return;
    }
    SoKeyboardEvent event;
    event.setKey(modifier);
    event.setState(SoButtonEvent::DOWN);
    deliver(event, x, y);
}

void GlutExaminerWindow::handleTimer(unsigned char code)
{
    GlutWindowInventor::handleTimer(code);
    if (code == frameTimerCode) {
        frameTimerArmed = false;
        // A frame drawn meanwhile for another reason (an expose, a reshape)
        // has shown what this one was held back for, or has restarted the
        // frame interval.
        if (frameWanted) {
            frameRequested(this, this);
        }
        return;
    }
    if (code != sensorTimerCode) {
        return;
    }
    if (!armedTimers.empty()) {
        armedTimers.erase(armedTimers.begin());
    }
    serviceSensors();
    // A timer sensor that is not yet due changes nothing in the queues, so
    // no changed callback would arm its timer.
    armSensorTimer();
}

void GlutExaminerWindow::frameRequested(void* window, SoSceneManager*)
{
    auto* self = static_cast<GlutExaminerWindow*>(window);
    self->frameWanted = true;
    glutwin::PendingSensors redraw;
    redraw.delaySensor = true;
    const int waitMs = glutwin::sensorServiceDelayMs(redraw, SbTime::getTimeOfDay(), self->lastFrame);
    if (waitMs == 0) {
        self->postRedisplay();
    } else if (!self->frameTimerArmed) {
        self->frameTimerArmed = true;
        self->setTimer(static_cast<unsigned int>(waitMs), frameTimerCode);
    }
}

void GlutExaminerWindow::sensorQueueChanged(void*)
{
    if (!servicingWindows.empty()) {
        servicingWindows.front()->armSensorTimer();
    }
}

void GlutExaminerWindow::handleKeyRelease(int key, bool special, int x, int y)
{
    SoKeyboardEvent::Key inventorKey;
    const bool known = special
        ? glutwin::modifierKeyForSpecial(key, inventorKey) || glutwin::inventorKeyForSpecial(key, inventorKey)
        : glutwin::inventorKeyForCharacter(static_cast<unsigned char>(key), inventorKey);
    if (!known) {
        return;
    }
    SoKeyboardEvent event;
    event.setKey(inventorKey);
    event.setState(SoButtonEvent::UP);
    deliver(event, x, y);
}

bool GlutExaminerWindow::navigate(const SoEvent& event)
{
    if (machine == nullptr || camera == nullptr) {
        return false;
    }
    if (event.isOfType(SoLocation2Event::getClassTypeId()) && dragUnderWay) {
        // Only the newest position of a drag matters to the machine, and a
        // drag moves the camera: the moves that arrive between two frames
        // reach it as one, at the next frame.
        heldMotion.setPosition(event.getPosition());
        heldMotion.setShiftDown(event.wasShiftDown());
        heldMotion.setCtrlDown(event.wasCtrlDown());
        heldMotion.setAltDown(event.wasAltDown());
        motionHeld = true;
        frameRequested(this, this);
        return true;
    }
    // Whatever else comes, the machine hears of the drag's last move first.
    handHeldMotion();
    const SbTime now = SbTime::getTimeOfDay();
    // The machine measures speeds (a spin) from the events' times, which our
    // translation leaves unset; and it takes the buttons and keys of the
    // binding it was written for. So it gets a copy.
    SoMouseButtonEvent button;
    SoKeyboardEvent key;
    SoLocation2Event motion;
    SoEvent* handed = nullptr;
    if (event.isOfType(SoMouseButtonEvent::getClassTypeId())) {
        const auto& pressed = static_cast<const SoMouseButtonEvent&>(event);
        if (pressed.getState() == SoButtonEvent::DOWN) {
            // A Shift or Control pressed or released while another window had
            // the keyboard never reached the machine; the button says which
            // are down now.
            handModifier(SoKeyboardEvent::LEFT_SHIFT, event.wasShiftDown() != FALSE, navigationShift, event);
            handModifier(SoKeyboardEvent::LEFT_CONTROL, event.wasCtrlDown() != FALSE, navigationControl, event);
        }
        button.setButton(glutwin::navigationButtonFor(pressed.getButton()));
        button.setState(pressed.getState());
        handed = &button;
    } else if (event.isOfType(SoKeyboardEvent::getClassTypeId())) {
        const auto& typed = static_cast<const SoKeyboardEvent&>(event);
        if (typed.getState() == SoButtonEvent::DOWN && typed.getKey() == SoKeyboardEvent::H) {
            goHome();
            return true;
        }
        if (typed.getState() == SoButtonEvent::DOWN && typed.getKey() == SoKeyboardEvent::V) {
            viewAll();
            return true;
        }
        key.setKey(glutwin::navigationKeyFor(typed.getKey()));
        key.setState(typed.getState());
        if (key.getKey() == SoKeyboardEvent::LEFT_SHIFT) {
            navigationShift = key.getState() == SoButtonEvent::DOWN;
        } else if (key.getKey() == SoKeyboardEvent::LEFT_CONTROL) {
            navigationControl = key.getState() == SoButtonEvent::DOWN;
        }
        handed = &key;
    } else if (event.isOfType(SoLocation2Event::getClassTypeId())) {
        handed = &motion;
    } else {
        return false;
    }
    handed->setPosition(event.getPosition());
    handed->setShiftDown(event.wasShiftDown());
    handed->setCtrlDown(event.wasCtrlDown());
    handed->setAltDown(event.wasAltDown());
    handed->setTime(now);
    const bool used = machine->processSoEvent(handed) != FALSE;
    settleCamera();
    return used;
}

void GlutExaminerWindow::handHeldMotion()
{
    if (!motionHeld) {
        return;
    }
    motionHeld = false;
    heldMotion.setTime(SbTime::getTimeOfDay());
    machine->processSoEvent(&heldMotion);
    settleCamera();
}

void GlutExaminerWindow::handModifier(int modifier, bool down, bool& machineKnowsDown, const SoEvent& like)
{
    if (down == machineKnowsDown) {
        return;
    }
    SoKeyboardEvent key;
    key.setKey(static_cast<SoKeyboardEvent::Key>(modifier));
    key.setState(down ? SoButtonEvent::DOWN : SoButtonEvent::UP);
    key.setPosition(like.getPosition());
    key.setShiftDown(like.wasShiftDown());
    key.setCtrlDown(like.wasCtrlDown());
    key.setAltDown(like.wasAltDown());
    key.setTime(SbTime::getTimeOfDay());
    machine->processSoEvent(&key);
    machineKnowsDown = down;
}

void GlutExaminerWindow::settleCamera()
{
    fitClippingPlanes();
    const glutwin::CameraState state = glutwin::CameraState::of(*camera);
    if (state.isSound()) {
        *lastSoundState = state;
    } else {
        lastSoundState->applyTo(*camera);
    }
}

void GlutExaminerWindow::fitClippingPlanes()
{
    if (sceneRoot == nullptr) {
        return;
    }
    // Every change below a node gives it a new node id: when neither the
    // camera nor the scene has changed since the last fit, nor have the
    // planes. (Passive motion reaches here on every pointer move.)
    if (camera->getNodeId() == fittedCameraId && sceneRoot->getNodeId() == fittedSceneId) {
        return;
    }
    SoGetBoundingBoxAction measure(getViewportRegion());
    measure.apply(sceneRoot);
    glutwin::ClippingPlanes planes;
    if (!glutwin::clippingPlanesFor(measure.getXfBoundingBox().project(), camera->position.getValue(),
                                    camera->orientation.getValue(),
                                    camera->isOfType(SoPerspectiveCamera::getClassTypeId()), planes)) {
        fittedCameraId = camera->getNodeId();
        fittedSceneId = sceneRoot->getNodeId();
        return;
    }
    // Only a change is set: each set asks for another frame.
    if (camera->nearDistance.getValue() != planes.nearDistance) {
        camera->nearDistance = planes.nearDistance;
    }
    if (camera->farDistance.getValue() != planes.farDistance) {
        camera->farDistance = planes.farDistance;
    }
    fittedCameraId = camera->getNodeId();
    fittedSceneId = sceneRoot->getNodeId();
}

void GlutExaminerWindow::armSensorTimer()
{
    if (windowId == -1) {
        return;
    }
    SoSensorManager* sensors = SoDB::getSensorManager();
    glutwin::PendingSensors pending;
    pending.delaySensor = sensors->isDelaySensorPending() != FALSE;
    pending.timerSensor = sensors->isTimerSensorPending(pending.timerDue) != FALSE;
    const SbTime now = SbTime::getTimeOfDay();
    const int delayMs = glutwin::sensorServiceDelayMs(pending, now, lastFrame);
    if (delayMs < 0) {
        return;
    }
    const SbTime due = now + SbTime(delayMs / 1000.0);
    if (!armedTimers.empty() && !(due < *armedTimers.begin())) {
        return;
    }
    armedTimers.insert(due);
    setTimer(static_cast<unsigned int>(delayMs), sensorTimerCode);
}

void GlutExaminerWindow::joinSensorServicing()
{
    if (std::find(servicingWindows.begin(), servicingWindows.end(), this) != servicingWindows.end()) {
        return;
    }
    servicingWindows.push_back(this);
    if (servicingWindows.size() == 1) {
        SoDB::getSensorManager()->setChangedCallback(sensorQueueChanged, nullptr);
    }
}

void GlutExaminerWindow::leaveSensorServicing()
{
    const auto found = std::find(servicingWindows.begin(), servicingWindows.end(), this);
    if (found == servicingWindows.end()) {
        return;
    }
    const bool wasServicing = found == servicingWindows.begin();
    servicingWindows.erase(found);
    armedTimers.clear();
    if (servicingWindows.empty()) {
        SoDB::getSensorManager()->setChangedCallback(nullptr, nullptr);
    } else if (wasServicing) {
        // The timers this window armed die with it, and what they were armed
        // for is still pending: no change of the queues would tell the next
        // window.
        servicingWindows.front()->armSensorTimer();
    }
}
