#include "glutwin/internal/NavigationInput.h"

#include "glutwin/internal/CameraGuard.h"
#include "glutwin/internal/FramePacing.h"
#include "glutwin/internal/NavigationEventTable.h"

#include <Inventor/SbTime.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/scxml/ScXML.h>
#include <Inventor/scxml/ScXMLEvaluator.h>
#include <Inventor/scxml/SoScXMLStateMachine.h>

#include <cstdio>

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

void copyPositionAndModifiers(const SoEvent& from, SoEvent& to)
{
    to.setPosition(from.getPosition());
    to.setShiftDown(from.wasShiftDown());
    to.setCtrlDown(from.wasCtrlDown());
    to.setAltDown(from.wasAltDown());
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
        // Only the newest position of a drag matters to the machine, and a
        // drag moves the camera: the moves that arrive between two frames
        // reach it as one, at the next frame.
        copyPositionAndModifiers(event, heldMotion);
        motionHeld = true;
        pacing.requestFrame();
        return true;
    }
    // Whatever else comes, the machine hears of the drag's last move first.
    catchUp();
    // The machine takes the buttons and keys of the binding it was written
    // for, so it gets a copy.
    if (event.isOfType(SoMouseButtonEvent::getClassTypeId())) {
        const auto& pressed = static_cast<const SoMouseButtonEvent&>(event);
        if (pressed.getState() == SoButtonEvent::DOWN) {
            // A Shift or Control pressed or released while another window had
            // the keyboard never reached the machine; the button says which
            // are down now.
            handModifier(SoKeyboardEvent::LEFT_SHIFT, event.wasShiftDown() != FALSE, machineShift, event);
            handModifier(SoKeyboardEvent::LEFT_CONTROL, event.wasCtrlDown() != FALSE, machineControl, event);
        }
        SoMouseButtonEvent button;
        button.setButton(navigationButtonFor(pressed.getButton()));
        button.setState(pressed.getState());
        return hand(button, event);
    }
    if (event.isOfType(SoKeyboardEvent::getClassTypeId())) {
        const auto& typed = static_cast<const SoKeyboardEvent&>(event);
        SoKeyboardEvent key;
        key.setKey(navigationKeyFor(typed.getKey()));
        key.setState(typed.getState());
        if (key.getKey() == SoKeyboardEvent::LEFT_SHIFT) {
            machineShift = key.getState() == SoButtonEvent::DOWN;
        } else if (key.getKey() == SoKeyboardEvent::LEFT_CONTROL) {
            machineControl = key.getState() == SoButtonEvent::DOWN;
        }
        return hand(key, event);
    }
    if (event.isOfType(SoLocation2Event::getClassTypeId())) {
        SoLocation2Event motion;
        return hand(motion, event);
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
    heldMotion.setTime(SbTime::getTimeOfDay());
    machine->processSoEvent(&heldMotion);
    guard.settle(region);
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

void NavigationInput::handModifier(int modifier, bool down, bool& machineKnowsDown, const SoEvent& like)
{
    if (down == machineKnowsDown) {
        return;
    }
    SoKeyboardEvent key;
    key.setKey(static_cast<SoKeyboardEvent::Key>(modifier));
    key.setState(down ? SoButtonEvent::DOWN : SoButtonEvent::UP);
    hand(key, like);
    machineKnowsDown = down;
}

bool NavigationInput::hand(SoEvent& copy, const SoEvent& like)
{
    copyPositionAndModifiers(like, copy);
    // The machine measures speeds (a spin) from the events' times, which the
    // translation leaves unset.
    copy.setTime(SbTime::getTimeOfDay());
    const bool used = machine->processSoEvent(&copy) != FALSE;
    guard.settle(region);
    return used;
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
