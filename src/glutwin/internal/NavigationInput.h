#ifndef GLUTWIN_INTERNAL_NAVIGATIONINPUT_H
#define GLUTWIN_INTERNAL_NAVIGATIONINPUT_H

#include <Inventor/SbViewportRegion.h>
#include <Inventor/events/SoLocation2Event.h>

class SoCamera;
class SoEvent;
class SoNode;
class SoScXMLStateMachine;

namespace glutwin {

class CameraGuard;
class FramePacing;

// Feeds Coin's examiner navigation machine, which turns, pans, zooms, spins
// and seeks the camera: it hands the machine the events that the scene left
// unhandled, in the buttons and keys of the binding the machine was written
// for, with the times it measures speeds from and the Shift and Control
// state it switches drags by. The moves of a drag that arrive between two
// frames reach it as one, the newest, at the next frame. After every step the
// guard settles the camera; the pacing is asked for the frame of a held move.
class NavigationInput {
public:
    // guard and pacing must outlive this object.
    NavigationInput(CameraGuard& guard, FramePacing& pacing);
    ~NavigationInput();

    NavigationInput(const NavigationInput&) = delete;
    NavigationInput& operator=(const NavigationInput&) = delete;

    // The machine navigates camera through the scene below root.
    void navigate(SoNode* root, SoCamera* camera, const SbViewportRegion& region);
    void setCamera(SoCamera* camera);
    void setViewportRegion(const SbViewportRegion& region);

    // Whether the machine used the event.
    bool handle(const SoEvent& event);
    // While a move of a drag (a motion with a button down) is being handled.
    void setDragMoveUnderWay(bool underWay);
    // Hands the machine the drag's newest held move now.
    void catchUp();
    // Around each frame's render: a spin or a seek moves the camera here,
    // once a frame.
    void beforeRender();
    void afterRender();
    // The next left click that the scene does not handle seeks.
    void seek();
    // Stops a spin or a seek and returns the machine to rest.
    void stop();

private:
    // Hands the machine a press or release of modifier when it last heard
    // otherwise.
    void handModifier(int modifier, bool down, bool& machineKnowsDown, const SoEvent& like);
    // Hands the machine copy, with the position and modifier keys of like
    // and the time now; whether the machine used it.
    bool hand(SoEvent& copy, const SoEvent& like);
    void sendEvent(const char* name);

    CameraGuard& guard;
    FramePacing& pacing;
    SoScXMLStateMachine* machine;
    SoCamera* camera = nullptr;
    SbViewportRegion region;
    // The Shift and Control state that the machine was last handed.
    bool machineShift = false;
    bool machineControl = false;
    // The newest move of a drag, held for the next frame.
    SoLocation2Event heldMotion;
    bool motionHeld = false;
    bool dragMoveUnderWay = false;
};

}

#endif
