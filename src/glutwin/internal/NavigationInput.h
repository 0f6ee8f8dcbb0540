#ifndef GLUTWIN_INTERNAL_NAVIGATIONINPUT_H
#define GLUTWIN_INTERNAL_NAVIGATIONINPUT_H

#include "glutwin/internal/CameraZoom.h"
#include "glutwin/internal/NavigationEventTable.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/events/SoLocation2Event.h>

class SoCamera;
class SoEvent;
class SoNode;
class SoScXMLStateMachine;

namespace glutwin {

class CameraGuard;
class FramePacing;

// Navigates with the events that the scene left unhandled, in the binding of
// Coin's Qt examiner viewer (see navigationDragFor). Coin's examiner
// navigation machine turns, pans, spins and seeks the camera: this object
// chooses what a drag does, from the buttons and the Shift and Control keys,
// and hands the machine the button of its own binding for a turn or a pan,
// never the modifier keys, which would switch its drags by its own binding;
// the times it measures speeds from; and, while a drag turns, positions
// moved away from the viewport's middle by turnScale. The wheel and zoom
// drags never reach the machine: they zoom here (CameraZoom), by a factor at
// every scale. The moves of a drag that arrive between two frames reach it
// as one, the newest, at the next frame. After every step the guard settles
// the camera; the pacing is asked for the frame of a held move.
class NavigationInput {
public:
    // The machine turns the camera as if the pointer lay on a sphere of
    // radius 1 over the viewport mapped to -1..1 (a sphere sheet projector);
    // the Qt viewer's sphere has radius 0.8. Positions handed to it 1 / 0.8
    // times as far from the middle make its turns the Qt viewer's: a drag
    // across the middle 40 % of the window turns 60 degrees, not 47.
    static constexpr double turnScale = 1.25;

    // guard and pacing must outlive this object.
    NavigationInput(CameraGuard& guard, FramePacing& pacing);
    ~NavigationInput();

    NavigationInput(const NavigationInput&) = delete;
    NavigationInput& operator=(const NavigationInput&) = delete;

    // The machine navigates camera through the scene below root.
    void navigate(SoNode* root, SoCamera* camera, const SbViewportRegion& region);
    void setCamera(SoCamera* camera);
    void setViewportRegion(const SbViewportRegion& region);

    // Whether the event navigated.
    bool handle(const SoEvent& event);
    // While a move of a drag (a motion with a button down) is being handled.
    void setDragMoveUnderWay(bool underWay);
    // Hands on the drag's newest held move now.
    void catchUp();
    // Around each frame's render: a spin or a seek moves the camera here,
    // once a frame.
    void beforeRender();
    void afterRender();
    // The next left click that the scene does not handle seeks.
    void seek();
    // Stops a spin or a seek and returns the machine to rest.
    void stop();
    // Whether a spin or a seek is carrying the camera on.
    bool isMoving() const;

private:
    bool handleButton(const SoEvent& event);
    bool handleKey(const SoEvent& event);
    // Ends the drag under way and begins the one that the buttons and keys
    // now ask for, when they differ, at the pointer's position.
    void followDrag();
    void endDrag();
    void beginDrag();
    void moveDrag();
    void zoom(double factor);
    // The position handed to the machine while a drag turns.
    SbVec2s turnPosition(const SbVec2s& position) const;
    bool machineIn(const char* stateId) const;
    // Hands the machine copy at position with the time now; whether the
    // machine used it.
    bool hand(SoEvent& copy, const SbVec2s& position);
    bool handButton(SoMouseButtonEvent::Button button, SoButtonEvent::State state, const SbVec2s& position);
    void sendEvent(const char* name);

    CameraGuard& guard;
    FramePacing& pacing;
    SoScXMLStateMachine* machine;
    SoCamera* camera = nullptr;
    SbViewportRegion region;
    CameraZoom cameraZoom;
    // The buttons whose presses navigated, and what the modifier keys were
    // last known to be: a key event, or else a button press, tells.
    bool leftDown = false;
    bool middleDown = false;
    bool shiftDown = false;
    bool controlDown = false;
    // A left press that the machine took as a seek's click; its release goes
    // to the machine too.
    bool seekClick = false;
    NavigationDrag drag = NavigationDrag::none;
    // The pointer's latest position in a navigating event.
    SbVec2s pointer{0, 0};
    // The height that a zoom drag last zoomed from.
    short zoomFromY = 0;
    // The newest move of a drag, held for the next frame.
    SoLocation2Event heldMotion;
    bool motionHeld = false;
    bool dragMoveUnderWay = false;
};

}

#endif
