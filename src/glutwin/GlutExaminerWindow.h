#ifndef GLUTWIN_GLUTEXAMINERWINDOW_H
#define GLUTWIN_GLUTEXAMINERWINDOW_H

#include "glutwin/GlutWindowInventor.h"

#include <Inventor/SbBasic.h>
#include <Inventor/SbTime.h>
#include <Inventor/events/SoLocation2Event.h>

#include <memory>
#include <set>

class SoCamera;
class SoDirectionalLight;
class SoEvent;
class SoScXMLStateMachine;
class SoSeparator;
class SoSwitch;

namespace glutwin {
struct CameraState;
}

// An Inventor window that lets the user look around any scene: Coin's
// examiner navigation turns, pans, zooms, spins and seeks the camera.
//
// setSceneGraph takes any root. The window drives the first camera in it, or
// puts a perspective camera in front of the scene and fits it to the whole
// scene; a headlight follows the camera. Every input event goes to the scene
// first (draggers, manipulators, selection) and navigates only when the scene
// leaves it unhandled; the moves of a drag that arrive between two frames
// navigate as one, the newest, at the next frame. Spins and seeks animate
// through Inventor's sensors, which the window services with one-shot timers
// armed for exactly what is pending, at no more than 60 frames a second; when
// nothing moves nothing runs. The open examiner windows share the sensor
// manager's changed callback: the oldest of them services the queues. The
// program owns the object, as for every window; use it only from the thread
// that runs GLUT's main loop.
class GlutExaminerWindow : public GlutWindowInventor {
public:
    // The timer codes of the sensor servicing and of a frame held back to
    // keep under 60 frames a second.
    static constexpr unsigned char sensorTimerCode = 254;
    static constexpr unsigned char frameTimerCode = 253;

    // The commands this window adds to the command menu, after the window's
    // own four.
    static constexpr int viewAllCommand = 0xFF10;
    static constexpr int homeCommand = 0xFF11;
    static constexpr int seekCommand = 0xFF12;
    static constexpr int cameraTypeCommand = 0xFF13;
    static constexpr int wireframeCommand = 0xFF14;
    static constexpr int headlightCommand = 0xFF15;

    GlutExaminerWindow(const std::string& title, int width, int height, int x, int y, unsigned int displayMode);
    ~GlutExaminerWindow() override;

    // Shows root below the window's own nodes (draw style, headlight and, when
    // root holds no camera, the inserted camera); getSceneGraph gives the
    // window's root. Null shows nothing.
    void setSceneGraph(SoNode* root) override;
    // The scene first; an event that the scene does not handle navigates.
    SbBool processEvent(const SoEvent* event) override;

    SoCamera* getCamera() const;
    // Fits the camera to the whole scene; a scene with nothing to see leaves
    // the camera as it is.
    void viewAll();
    // Back to the view the scene was opened with.
    void goHome();
    void setHeadlight(bool on);
    bool isHeadlightOn() const;
    void setWireframe(bool on);
    bool isWireframe() const;
    // Replaces the camera by one of the other kind, perspective or
    // orthographic, showing as much at the focal distance.
    void toggleCameraType();
    // The next left click that the scene does not handle seeks to the picked
    // point.
    void startSeek();

    void handleOpen() override;
    void handleClose() override;
    void handleDisplay() override;
    void handleMenu(int command) override;
    void handleMotion(int x, int y) override;
    void handleReshape(int width, int height) override;
    void handleSpecial(int key, int x, int y) override;
    void handleTimer(unsigned char code) override;

private:
    static void sensorQueueChanged(void* window);
    static void frameRequested(void* window, SoSceneManager* manager);

    void handleKeyRelease(int key, bool special, int x, int y);
    bool navigate(const SoEvent& event);
    void handHeldMotion();
    // Hands the machine a press or release of modifier when it last heard
    // otherwise.
    void handModifier(int modifier, bool down, bool& machineKnowsDown, const SoEvent& like);
    void stopAnimation();
    // After every move of the camera: fits the clipping planes to the scene,
    // then puts back the last camera state that was sound when the move has
    // produced one that is not, or else remembers this one.
    void settleCamera();
    void fitClippingPlanes();
    void armSensorTimer();
    // The open examiner windows take turns at servicing Inventor's queues:
    // the oldest one services them.
    void joinSensorServicing();
    void leaveSensorServicing();

    SoScXMLStateMachine* machine = nullptr;
    SoSeparator* viewerRoot;
    SoSwitch* wireframeSwitch;
    SoSwitch* headlightSwitch;
    SoNode* sceneRoot = nullptr;
    SoCamera* camera = nullptr;
    bool cameraInserted = false;
    // The Shift and Control state that the machine was last handed.
    bool navigationShift = false;
    bool navigationControl = false;
    // The newest move of a drag, held for the next frame.
    SoLocation2Event heldMotion;
    bool motionHeld = false;
    bool dragUnderWay = false;
    std::unique_ptr<glutwin::CameraState> homeState;
    std::unique_ptr<glutwin::CameraState> lastSoundState;
    // The node ids of the camera and the scene when the planes were last
    // fitted.
    SbUniqueId fittedCameraId = 0;
    SbUniqueId fittedSceneId = 0;

    SbTime lastFrame;
    bool frameTimerArmed = false;
    // A frame was asked for and none has been drawn since.
    bool frameWanted = false;
    // When each armed sensor timer is due; GLUT cannot cancel a timer, so a
    // sooner need arms one more.
    std::multiset<SbTime> armedTimers;
};

#endif
