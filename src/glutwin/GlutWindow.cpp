/*
 * Takes one GLUT window through opening, use, closing and re-opening. The shared state is
 * windowId, which is -1 while there is no GLUT window; operations that need one return early then.
 * Opening creates and registers the window and puts back the choices kept in the object, after
 * which the dispatcher calls the handlers. Their defaults lead back into these operations: a
 * reshape or a tick posts a redisplay, and a quitting key closes.
 */
#include "glutwin/GlutWindow.h"

#include "glutwin/GlutMaster.h"

#include <GL/glut.h>

GlutWindow::GlutWindow(const std::string& title, int width, int height, int x, int y, unsigned int displayMode,
                       MenuTiming menuTiming)
    : viewport(false)
    , leftMenu(GLUT_LEFT_BUTTON)
    , rightMenu(GLUT_RIGHT_BUTTON)
    , doubleBuffered((displayMode & GLUT_DOUBLE) != 0)
    , x(x)
    , y(y)
    , width(width)
    , height(height)
    , displayMode(displayMode)
    , title(title)
    , menuTiming(menuTiming)
    , menusWanted(menuTiming == MenuTiming::withWindow)
{
    // Only the GlutWindow part exists at this point, so a virtual call would not reach a derived
    // class. With handleOpen left pending, an override can still receive it.
    open();
}

GlutWindow::~GlutWindow() = default;

void GlutWindow::handleOpen() {}

void GlutWindow::handleClose() {}

void GlutWindow::handleDisplay() {}

void GlutWindow::handleIdle()
{
    postRedisplay();
}

void GlutWindow::handleTick(unsigned char) {}

void GlutWindow::handleKeyboard(unsigned char key, int, int)
{
    constexpr unsigned char escape = 27;
    if (key == escape || key == 'q') {
        close();
    }
}

void GlutWindow::handleMouse(int, int, int, int) {}

void GlutWindow::handleMotion(int, int) {}

void GlutWindow::handlePassiveMotion(int, int) {}

void GlutWindow::handleReshape(int width, int height)
{
    // These are the members that open reads, so a window made 300 by 300 and resized to 640 by 480
    // is re-opened at 640 by 480.
    this->width = width;
    this->height = height;
    viewport.set(width, height);
    postRedisplay();
}

void GlutWindow::handleSpecial(int, int, int) {}

void GlutWindow::handleVisibility(int) {}

void GlutWindow::handlePreDisplay() {}

void GlutWindow::handlePostDisplay()
{
    if (doubleBuffered) {
        swapBuffers();
    }
}

void GlutWindow::handleTimer(unsigned char code)
{
    if (code != tickCode) {
        return;
    }
    postRedisplay();
    // Timers are one-shot, so the tick continues only by re-arming itself here; an interval of 0
    // lets it end.
    if (tickInterval != 0) {
        setTimer(tickInterval, tickCode);
    }
}

void GlutWindow::handleKeyboardUp(unsigned char, int, int) {}

void GlutWindow::handleSpecialUp(int, int, int) {}

void GlutWindow::open()
{
    if (windowId != -1) {
        return;
    }
    GlutMaster::ensureInit();
    glutInitDisplayMode(displayMode);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(x, y);
    windowId = glutCreateWindow(title.c_str());
    GlutMaster::registerWindow(windowId, this);
    if (keyReleasesWatched) {
        GlutMaster::watchKeyReleases(windowId);
    }
    if (menuTiming == MenuTiming::onEntry) {
        GlutMaster::watchPointerEntry(windowId);
    }
    if (commandMenuAttached) {
        attachCommandMenu();
    }
    // The dispatcher delivers handleOpen on the window's first callback.
    openPending = true;
}

void GlutWindow::close()
{
    if (windowId == -1) {
        return;
    }
    // Copied first, because closeDestroyedByGlut resets windowId to -1 and glutDestroyWindow still
    // needs the number.
    const int id = windowId;
    closeDestroyedByGlut();
    glutDestroyWindow(id);
}

void GlutWindow::closeDestroyedByGlut()
{
    // Must come before the two steps below, so that an override still finds windowId set and the
    // window registered.
    handleClose();
    // Ends the process when this was the last window, before the GLUT window
    // is destroyed.
    GlutMaster::unregisterWindow(windowId);
    windowId = -1;
}

void GlutWindow::postRedisplay()
{
    if (windowId == -1) {
        return;
    }
    // glutPostRedisplay marks whichever window is current, so this one is selected first; it stays
    // current afterwards.
    glutSetWindow(windowId);
    glutPostRedisplay();
    GlutMaster::redisplayPosted();
}

void GlutWindow::swapBuffers()
{
    if (windowId == -1) {
        return;
    }
    glutSetWindow(windowId);
    glutSwapBuffers();
}

void GlutWindow::setTimer(unsigned int msecs, unsigned char code)
{
    if (windowId == -1) {
        return;
    }
    GlutMaster::armTimer(windowId, msecs, code);
}

void GlutWindow::setIdle(bool on)
{
    // Only a change is reported: calling setIdle(true) twice in a row tells the dispatcher once.
    if (idleEnabled != on) {
        GlutMaster::idleFlagChanged(on);
    }
    idleEnabled = on;
}

bool GlutWindow::idle() const
{
    return idleEnabled;
}

void GlutWindow::setTick(unsigned int msecs)
{
    tickInterval = msecs;
    if (msecs != 0) {
        setTimer(msecs, tickCode);
    }
}

unsigned int GlutWindow::tick() const
{
    return tickInterval;
}

void GlutWindow::watchKeyReleases()
{
    // Remembered even while there is no window, since open reads the flag to install the
    // callbacks.
    keyReleasesWatched = true;
    if (windowId != -1) {
        GlutMaster::watchKeyReleases(windowId);
    }
}

GlutMenu* GlutWindow::unrealisedMenu(int button)
{
    for (GlutMenu* menu : {&leftMenu, &rightMenu}) {
        if (menu->button == button && menu->attached() && !menu->realised()) {
            return menu;
        }
    }
    return nullptr;
}

void GlutWindow::realiseWantedMenus()
{
    for (GlutMenu* menu : {&leftMenu, &rightMenu}) {
        // Realised menus are skipped, so repeated calls do no harm.
        if (!menusWanted || windowId == -1 || !menu->attached() || menu->realised()) {
            continue;
        }
        // A menu put off here stays attached and unrealised, so a later call picks it up.
        if (GlutMaster::menuOpen()) {
            GlutMaster::realiseMenusWhenClosed();
            continue;
        }
        // The menu is attached to the current window's button as it is made.
        glutSetWindow(windowId);
        menu->realise();
    }
}
