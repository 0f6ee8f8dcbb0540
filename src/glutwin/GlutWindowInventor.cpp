/*
 * Couples a GLUT window to an Inventor scene. Input handlers run the window's default first,
 * translate GLUT's codes where needed and meet in deliver, which completes the event, hands it to
 * the scene and services the sensors. A scene change schedules a redraw; servicing the queues
 * fires it, renderCallback posts a redisplay, and GLUT's display callback then renders. Without
 * that servicing a change would stay unseen until something else caused a redisplay.
 */
#include "glutwin/GlutWindowInventor.h"

#include "glutwin/internal/InventorEventTables.h"

#include <GL/glut.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/sensors/SoSensorManager.h>

GlutWindowInventor::GlutWindowInventor(const std::string& title, int width, int height, int x, int y,
                                       unsigned int displayMode, MenuTiming menuTiming)
    : GlutWindow(title, width, height, x, y, displayMode, menuTiming)
{
    setIdle(false);
    activate();
    // The pointer travels as void*, so it has to be converted to GlutWindow* here, the very type
    // renderCallback casts back to. With two base classes, the address of another part of the
    // object could differ.
    setRenderCallback(renderCallback, static_cast<GlutWindow*>(this));
    // The GLUT window created by the base constructor is still current.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void GlutWindowInventor::renderCallback(void* userData, SoSceneManager*)
{
    // Only marks the window, so several requests before the next display callback merge into one
    // redraw.
    static_cast<GlutWindow*>(userData)->postRedisplay();
}

void GlutWindowInventor::serviceSensors()
{
    SoDB::getSensorManager()->processTimerQueue();
    // TRUE tells Inventor that the application is idle, which lets idle-only sensors run as well.
    SoDB::getSensorManager()->processDelayQueue(TRUE);
}

void GlutWindowInventor::handleDisplay()
{
    // The two flags clear the colour buffer and the depth buffer before drawing.
    render(TRUE, TRUE);
}

void GlutWindowInventor::handleIdle()
{
    // Posts a redisplay on each idle call, whether or not the scene has changed.
    GlutWindow::handleIdle();
    serviceSensors();
}

void GlutWindowInventor::handleTimer(unsigned char code)
{
    // Unlike a plain window, no redisplay on every tick: the scene manager's
    // render callback asks for one when the scene has changed.
    if (code != tickCode) {
        return;
    }
    serviceSensors();
    // Read after the sensors have run, so a sensor that calls setTick(0) stops the tick here
    // without one more timer being armed.
    if (tick() != 0) {
        setTimer(tick(), tickCode);
    }
}

void GlutWindowInventor::handleReshape(int width, int height)
{
    // Goes first because it updates the viewport, whose height deliver uses to flip y.
    GlutWindow::handleReshape(width, height);
    const SbVec2s size(static_cast<short>(width), static_cast<short>(height));
    setWindowSize(size);
    setSize(size);
    setViewportRegion(SbViewportRegion(size[0], size[1]));
    // Queued before the sensors are serviced, so that the redraw is requested within this same
    // callback.
    scheduleRedraw();
    serviceSensors();
}

void GlutWindowInventor::handleKeyboard(unsigned char key, int x, int y)
{
    GlutWindow::handleKeyboard(key, x, y);
    deliverCharacter(key, SoButtonEvent::DOWN, x, y);
}

void GlutWindowInventor::handleSpecial(int key, int x, int y)
{
    GlutWindow::handleSpecial(key, x, y);
    deliverSpecial(key, SoButtonEvent::DOWN, x, y);
}

void GlutWindowInventor::handleKeyboardUp(unsigned char key, int x, int y)
{
    GlutWindow::handleKeyboardUp(key, x, y);
    deliverCharacter(key, SoButtonEvent::UP, x, y);
}

void GlutWindowInventor::handleSpecialUp(int key, int x, int y)
{
    GlutWindow::handleSpecialUp(key, x, y);
    deliverSpecial(key, SoButtonEvent::UP, x, y);
}

void GlutWindowInventor::handleMouse(int button, int state, int x, int y)
{
    GlutWindow::handleMouse(button, state, x, y);
    SoMouseButtonEvent event;
    SoMouseButtonEvent::Button inventorButton;
    // A button without an Inventor counterpart ends here: the scene gets no event and the sensors
    // are not serviced.
    if (!glutwin::inventorButtonForGlut(button, inventorButton)) {
        return;
    }
    event.setButton(inventorButton);
    event.setState(state == GLUT_DOWN ? SoButtonEvent::DOWN : SoButtonEvent::UP);
    deliver(event, x, y);
}

void GlutWindowInventor::handleMotion(int x, int y)
{
    GlutWindow::handleMotion(x, y);
    // Needs no fields of its own: position and modifiers, which deliver fills in, are all that a
    // movement reports.
    SoLocation2Event event;
    deliver(event, x, y);
}

void GlutWindowInventor::handlePassiveMotion(int x, int y)
{
    GlutWindow::handlePassiveMotion(x, y);
    SoLocation2Event event;
    deliver(event, x, y);
}

void GlutWindowInventor::deliver(SoEvent& event, int x, int y)
{
    // Deliberately H - y, not H - 1 - y: the top row maps to H, the bottom row
    // to 1. The arithmetic is signed 16-bit, like Inventor's positions.
    const auto flippedY = static_cast<short>(static_cast<short>(viewport.height()) - static_cast<short>(y));
    // With a height of 480, y 100 becomes 380 and y 479 becomes 1.
    event.setPosition(SbVec2s(static_cast<short>(x), flippedY));
    // freeglut answers glutGetModifiers only inside its input callbacks,
    // which is where every caller of this function runs.
    const int modifiers = glutGetModifiers();
    // The modifiers form a bit mask and are tested one by one: Shift with Alt is 1 | 4 = 5, which
    // sets those two and leaves Ctrl clear.
    event.setShiftDown((modifiers & GLUT_ACTIVE_SHIFT) != 0);
    event.setCtrlDown((modifiers & GLUT_ACTIVE_CTRL) != 0);
    event.setAltDown((modifiers & GLUT_ACTIVE_ALT) != 0);
    processEvent(&event);
    // Follows processEvent so that a redraw caused by the event is posted before the callback
    // returns.
    serviceSensors();
}

void GlutWindowInventor::deliverCharacter(unsigned char character, SoButtonEvent::State state, int x, int y)
{
    SoKeyboardEvent::Key key;
    // key is uninitialised until the lookup succeeds, so it may be read only inside this branch.
    if (glutwin::inventorKeyForCharacter(character, key)) {
        deliverKey(key, state, x, y);
    }
}

void GlutWindowInventor::deliverSpecial(int glutKey, SoButtonEvent::State state, int x, int y)
{
    SoKeyboardEvent::Key key;
    if (glutwin::inventorKeyForSpecial(glutKey, key)) {
        deliverKey(key, state, x, y);
    }
}

void GlutWindowInventor::deliverKey(SoKeyboardEvent::Key key, SoButtonEvent::State state, int x, int y)
{
    // Characters and special keys both end up here, with only key and state left to set before
    // deliver adds the rest.
    SoKeyboardEvent event;
    event.setKey(key);
    event.setState(state);
    deliver(event, x, y);
}
