#include "glutwin/internal/NavigationInput.h"

#include "glutwin/internal/CameraGuard.h"
#include "glutwin/internal/FramePacing.h"

#include <Inventor/SbTime.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/scxml/ScXML.h>
#include <Inventor/scxml/ScXMLAbstractStateElt.h>
#include <Inventor/scxml/ScXMLEvaluator.h>
#include <Inventor/scxml/SoScXMLStateMachine.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace glutwin {

namespace {

constexpr const char* examinerNavigation = "coin:scxml/navigation/examiner.xml";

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

}

NavigationInput::NavigationInput(CameraGuard& guard, FramePacing& pacing)
    : guard(guard)
    , pacing(pacing)
    , machine(loadNavigation())
{}

NavigationInput::~NavigationInput()
{
    if (machine != nullptr) {
        // The machine does not own the evaluator that reading it made.
        ScXMLEvaluator* evaluator = machine->getEvaluator();
        delete machine;
        delete evaluator;
    }
}

void NavigationInput::navigate(SoNode* root, SoCamera* navigated, const SbViewportRegion& seenThrough)
{
    camera = navigated;
    region = seenThrough;
    if (machine == nullptr) {
        return;
    }
    machine->setSceneGraphRoot(root);
    machine->setActiveCamera(camera);
    machine->setViewportRegion(region);
    if (!machine->isActive()) {
        machine->initialize();
    }
}

void NavigationInput::setCamera(SoCamera* navigated)
{
    camera = navigated;
    if (machine != nullptr) {
        machine->setActiveCamera(camera);
    }
}

void NavigationInput::setViewportRegion(const SbViewportRegion& seenThrough)
{
    region = seenThrough;
    if (machine != nullptr) {
        machine->setViewportRegion(region);
    }
}

bool NavigationInput::handle(const SoEvent& event)
{
    if (machine == nullptr || camera == nullptr) {
        return false;
    }
    if (event.isOfType(SoLocation2Event::getClassTypeId()) && dragMoveUnderWay) {
        // Only the newest position of a drag matters, and a drag moves the
        // camera: the moves that arrive between two frames navigate as one,
        // at the next frame.
        heldMotion.setPosition(event.getPosition());
        motionHeld = true;
        pacing.requestFrame();
        return true;
    }
    // Whatever else comes, the drag's last move navigates first.
    catchUp();
    if (event.isOfType(SoMouseButtonEvent::getClassTypeId())) {
        return handleButton(event);
    }
    if (event.isOfType(SoKeyboardEvent::getClassTypeId())) {
        return handleKey(event);
    }
    if (event.isOfType(SoLocation2Event::getClassTypeId())) {
        SoLocation2Event motion;
        return hand(motion, event.getPosition());
    }
    return false;
}

bool NavigationInput::handleButton(const SoEvent& event)
{
    using B = SoMouseButtonEvent;
    const auto& pressed = static_cast<const SoMouseButtonEvent&>(event);
    const bool down = pressed.getState() == SoButtonEvent::DOWN;
    const B::Button button = pressed.getButton();
    if (button == B::BUTTON4 || button == B::BUTTON5) {
        // Up zooms in, as Coin's machine steps it.
        if (down) {
            zoom(button == B::BUTTON4 ? 1.0 / wheelNotchFactor : wheelNotchFactor);
        }
        return true;
    }
    if (button != B::BUTTON1 && button != B::BUTTON2) {
        // The right button is the machine's menu button.
        SoMouseButtonEvent copy;
        copy.setButton(navigationButtonFor(button));
        copy.setState(pressed.getState());
        return hand(copy, event.getPosition());
    }
    pointer = event.getPosition();
    if (button == B::BUTTON1
        && (seekClick
            || (down && drag == NavigationDrag::none && (machineIn("seek_wait") || machineIn("seek_move"))))) {
        // A seek's click: the machine picks the point under the pointer.
        seekClick = down;
        return handButton(B::BUTTON1, pressed.getState(), pointer);
    }
    if (down) {
        // A Shift or Control pressed or released while another window had
        // the keyboard never came as a key; the press says which are down.
        shiftDown = event.wasShiftDown() != FALSE;
        controlDown = event.wasCtrlDown() != FALSE;
    }
    (button == B::BUTTON1 ? leftDown : middleDown) = down;
    followDrag();
    return true;
}

bool NavigationInput::handleKey(const SoEvent& event)
{
    const auto& typed = static_cast<const SoKeyboardEvent&>(event);
    SoKeyboardEvent key;
    key.setKey(navigationKeyFor(typed.getKey()));
    key.setState(typed.getState());
    const bool down = key.getState() == SoButtonEvent::DOWN;
    if (key.getKey() == SoKeyboardEvent::LEFT_SHIFT || key.getKey() == SoKeyboardEvent::LEFT_CONTROL) {
        // Held down in a drag, or let go, they switch it.
        (key.getKey() == SoKeyboardEvent::LEFT_SHIFT ? shiftDown : controlDown) = down;
        const NavigationDrag before = drag;
        pointer = event.getPosition();
        followDrag();
        return drag != before;
    }
    return hand(key, event.getPosition());
}

void NavigationInput::followDrag()
{
    const NavigationDrag wanted = navigationDragFor(leftDown, middleDown, shiftDown, controlDown);
    if (wanted == drag) {
        return;
    }
    endDrag();
    drag = wanted;
    beginDrag();
}

void NavigationInput::endDrag()
{
    switch (drag) {
    case NavigationDrag::turn:
        // Let go while moving, the machine spins the camera on.
        handButton(SoMouseButtonEvent::BUTTON1, SoButtonEvent::UP, turnPosition(pointer));
        break;
    case NavigationDrag::pan: handButton(SoMouseButtonEvent::BUTTON3, SoButtonEvent::UP, pointer); break;
    case NavigationDrag::zoom:
    case NavigationDrag::none: break;
    }
}

void NavigationInput::beginDrag()
{
    switch (drag) {
    case NavigationDrag::turn:
        handButton(SoMouseButtonEvent::BUTTON1, SoButtonEvent::DOWN, turnPosition(pointer));
        break;
    case NavigationDrag::pan: handButton(SoMouseButtonEvent::BUTTON3, SoButtonEvent::DOWN, pointer); break;
    case NavigationDrag::zoom:
        // The machine rests meanwhile: no spin carries the camera on.
        stop();
        zoomFromY = pointer[1];
        break;
    case NavigationDrag::none: break;
    }
}

void NavigationInput::moveDrag()
{
    SoLocation2Event motion;
    switch (drag) {
    case NavigationDrag::turn: hand(motion, turnPosition(pointer)); break;
    case NavigationDrag::zoom: {
        const double factor = zoomDragFactor(pointer[1] - zoomFromY,
                                             static_cast<double>(region.getViewportSizePixels()[1]));
        zoomFromY = pointer[1];
        zoom(factor);
        break;
    }
    case NavigationDrag::pan:
    case NavigationDrag::none: hand(motion, pointer); break;
    }
}

void NavigationInput::zoom(double factor)
{
    if (machineIn("seek_move")) {
        // A seek under way would carry the camera on from where it was.
        stop();
    }
    // The machine turns and pans from the camera as the drag found it: the
    // wheel in mid-drag ends its drag and begins another from the zoomed
    // camera.
    const bool machineDrags = drag == NavigationDrag::turn || drag == NavigationDrag::pan;
    if (machineDrags) {
        endDrag();
    }
    if (cameraZoom.zoom(*camera, factor)) {
        guard.settle(region);
    }
    if (machineDrags) {
        beginDrag();
    }
}

SbVec2s NavigationInput::turnPosition(const SbVec2s& position) const
{
    const SbVec2s origin = region.getViewportOriginPixels();
    const SbVec2s size = region.getViewportSizePixels();
    SbVec2s turned;
    for (int axis = 0; axis < 2; ++axis) {
        const double middle = origin[axis] + size[axis] / 2.0;
        const double away = std::round(middle + turnScale * (position[axis] - middle));
        turned[axis] = static_cast<short>(std::clamp(away, static_cast<double>(std::numeric_limits<short>::min()),
                                                     static_cast<double>(std::numeric_limits<short>::max())));
    }
    return turned;
}

bool NavigationInput::machineIn(const char* stateId) const
{
    for (int i = 0; i < machine->getNumActiveStates(); ++i) {
        const ScXMLElt* state = machine->getActiveState(i);
        if (state != nullptr && state->isOfType(ScXMLAbstractStateElt::getClassTypeId())) {
            const char* id = static_cast<const ScXMLAbstractStateElt*>(state)->getIdAttribute();
            if (id != nullptr && std::strcmp(id, stateId) == 0) {
                return true;
            }
        }
    }
    return false;
}

void NavigationInput::setDragMoveUnderWay(bool underWay)
{
    dragMoveUnderWay = underWay;
}

void NavigationInput::catchUp()
{
    if (!motionHeld) {
        return;
    }
    motionHeld = false;
    pointer = heldMotion.getPosition();
    moveDrag();
}

void NavigationInput::beforeRender()
{
    if (machine == nullptr || camera == nullptr) {
        return;
    }
    catchUp();
    machine->preGLRender();
    guard.settle(region);
}

void NavigationInput::afterRender()
{
    if (machine != nullptr && camera != nullptr) {
        machine->postGLRender();
    }
}

void NavigationInput::seek()
{
    sendEvent("sim.coin3d.coin.navigation.Seek");
}

void NavigationInput::stop()
{
    // The machine's one event that returns it to rest from any state (its
    // binding sends it when a pop-up menu opens): a spin or a seek would
    // otherwise carry the camera on from the view just set.
    sendEvent("sim.coin3d.coin.PopupMenuOpen");
}

bool NavigationInput::isMoving() const
{
    return machine != nullptr && (machineIn("spin") || machineIn("seek_move"));
}

bool NavigationInput::hand(SoEvent& copy, const SbVec2s& position)
{
    copy.setPosition(position);
    // The machine measures speeds (a spin) from the events' times, which the
    // translation leaves unset.
    copy.setTime(SbTime::getTimeOfDay());
    const bool used = machine->processSoEvent(&copy) != FALSE;
    guard.settle(region);
    return used;
}

bool NavigationInput::handButton(SoMouseButtonEvent::Button button, SoButtonEvent::State state, const SbVec2s& position)
{
    SoMouseButtonEvent copy;
    copy.setButton(button);
    copy.setState(state);
    return hand(copy, position);
}

void NavigationInput::sendEvent(const char* name)
{
    if (machine == nullptr || camera == nullptr) {
        return;
    }
    machine->queueEvent(SbName(name));
    machine->processEventQueue();
}

}
