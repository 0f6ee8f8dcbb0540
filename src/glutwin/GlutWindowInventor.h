#ifndef GLUTWIN_GLUTWINDOWINVENTOR_H
#define GLUTWIN_GLUTWINDOWINVENTOR_H

#include "glutwin/Export.h"
#include "glutwin/GlutWindow.h"

#include <Inventor/SoSceneManager.h>
#include <Inventor/events/SoKeyboardEvent.h>

// A GLUT window that is at the same time an Inventor scene manager.
//
// It renders the scene graph given to setSceneGraph when GLUT asks for a
// display, turns GLUT input (key releases too, once the window watches them)
// into Inventor events for the scene, and services
// Inventor's timer and delay queues after every input event it passes on,
// after every reshape, on every tick and on every idle call; a scene that
// must move with time therefore needs a tick (setTick) or idle. GlutMaster::init
// must have run before the first one is constructed. Use it only from the
// thread that runs GLUT's main loop.
class GLUTWIN_EXPORT GlutWindowInventor : public GlutWindow, public SoSceneManager {
public:
    GlutWindowInventor(const std::string& title, int width, int height, int x, int y, unsigned int displayMode,
                       MenuTiming menuTiming = MenuTiming::withWindow);

    // The scene manager's render callback: posts a redisplay of the window
    // given as user data. Rendering itself waits for GLUT's display callback.
    static void renderCallback(void* userData, SoSceneManager* manager);
    // Runs Inventor's due timer sensors, then its delay queue.
    static void serviceSensors();

    void handleDisplay() override;
    void handleIdle() override;
    void handleKeyboard(unsigned char key, int x, int y) override;
    void handleMouse(int button, int state, int x, int y) override;
    void handleMotion(int x, int y) override;
    void handlePassiveMotion(int x, int y) override;
    void handleReshape(int width, int height) override;
    void handleSpecial(int key, int x, int y) override;
    void handleTimer(unsigned char code) override;
    void handleKeyboardUp(unsigned char key, int x, int y) override;
    void handleSpecialUp(int key, int x, int y) override;

protected:
    // Fills in the position, flipped to Inventor's bottom-up coordinates, and
    // the modifier keys of the GLUT callback under way, hands the event to the
    // scene and services the sensors. Call it only from a GLUT input callback.
    void deliver(SoEvent& event, int x, int y);
    // deliver for a key going down or up.
    void deliverKey(SoKeyboardEvent::Key key, SoButtonEvent::State state, int x, int y);

private:
    // deliverKey for GLUT's character and special-key codes that Inventor
    // knows; the others are dropped.
    void deliverCharacter(unsigned char character, SoButtonEvent::State state, int x, int y);
    void deliverSpecial(int glutKey, SoButtonEvent::State state, int x, int y);
};

#endif
