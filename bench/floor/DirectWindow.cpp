/*
 * Connects GLUT's callbacks to an Inventor scene manager. Input is turned into an Inventor event,
 * handed to the manager, and followed by a run of the sensor queues. A change in the scene makes
 * the manager call redraw, which only posts a redisplay; the drawing itself happens later, when
 * GLUT calls display. The free functions hold the window and manager setup apart from the class,
 * so that other windows can use it.
 */
#include "DirectWindow.h"

#include "Programs.h"

#include <GL/freeglut.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInteraction.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodekits/SoNodeKit.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <cstdlib>

namespace {

// The programs' menu values: 0xFF00 closes, the next three capture.
constexpr int closeChoice = 0xFF00;

}

// GLUT's callbacks carry no user pointer, so the static ones find their window here. A second
// DirectWindow would take over the callbacks of the first.
DirectWindow* DirectWindow::instance = nullptr;

int createProgramGlutWindow(const char* title, int width, int height, int x, int y)
{
    // These settings apply to the next window created, so they must come before glutCreateWindow.
    glutInitDisplayMode(programDisplayMode);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(x, y);
    return glutCreateWindow(title);
}

void resizeSceneManager(SoSceneManager& manager, int width, int height)
{
    glViewport(0, 0, width, height);
    const SbVec2s size(static_cast<short>(width), static_cast<short>(height));
    manager.setWindowSize(size);
    manager.setSize(size);
    manager.setViewportRegion(SbViewportRegion(size[0], size[1]));
    manager.scheduleRedraw();
}

void activateSceneManager(SoSceneManager& manager, SoSceneManagerRenderCB* redraw)
{
    manager.activate();
    manager.setRenderCallback(redraw, nullptr);
    // Coin's render leaves the depth test as it finds it, and GL starts with
    // it off.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

DirectWindow& openDirectProgramWindow(const std::string& program)
{
    const ProgramEntry& entry = programEntry(program);
    // Never deleted, because the registered callbacks go on reaching it through instance.
    auto* opened = new DirectWindow(entry.title, benchWindowSize, benchWindowSize, 10, 10);
    entry.showScene(opened->scene());
    return *opened;
}

void initGlutAndInventor(int& argc, char** argv)
{
    // GLUT takes the options it knows out of argc and argv, so both may be changed for the caller.
    glutInit(&argc, argv);
    SoDB::init();
    SoNodeKit::init();
    SoInteraction::init();
}

// Creating the GLUT window in the initialiser list also makes its GL context current, which the
// glEnable calls in activateSceneManager depend on.
DirectWindow::DirectWindow(const char* title, int width, int height, int x, int y)
    : windowId(createProgramGlutWindow(title, width, height, x, y))
    , windowHeight(height)
{
    instance = this;
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(motion);
    glutReshapeFunc(reshape);

    // The same entries as the programs' menu. Only closing does anything
    // here: the floor stands for the cost of having the menu.
    glutCreateMenu(menuChoice);
    glutAddMenuEntry("Save colour image", closeChoice + 1);
    glutAddMenuEntry("Save depth image", closeChoice + 2);
    glutAddMenuEntry("Save stencil image", closeChoice + 3);
    glutAddMenuEntry("Close window", closeChoice);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    activateSceneManager(manager, redraw);
}

void DirectWindow::setTick(unsigned int msecs)
{
    tickInterval = msecs;
    // A GLUT timer fires once; tick arms the next one.
    glutTimerFunc(msecs, tick, 0);
}

void DirectWindow::serviceSensors()
{
    SoSensorManager* sensors = SoDB::getSensorManager();
    sensors->processTimerQueue();
    // TRUE says that the application is idle, so idle sensors run as well.
    sensors->processDelayQueue(TRUE);
}

void DirectWindow::display()
{
    instance->manager.render(TRUE, TRUE);
    glutSwapBuffers();
}

void DirectWindow::reshape(int width, int height)
{
    instance->windowHeight = height;
    resizeSceneManager(instance->manager, width, height);
    // The resize has just scheduled a redraw; running the queues now lets it reach redraw without
    // waiting for the next event or tick.
    serviceSensors();
}

void DirectWindow::keyboard(unsigned char key, int, int)
{
    if (key == 27 || key == 'q') {
        std::exit(0);
    }
}

void DirectWindow::mouse(int button, int state, int x, int y)
{
    SoMouseButtonEvent event;
    event.setButton(button == GLUT_MIDDLE_BUTTON ? SoMouseButtonEvent::BUTTON2 : SoMouseButtonEvent::BUTTON1);
    event.setState(state == GLUT_DOWN ? SoButtonEvent::DOWN : SoButtonEvent::UP);
    instance->deliver(event, x, y);
}

void DirectWindow::motion(int x, int y)
{
    SoLocation2Event event;
    instance->deliver(event, x, y);
}

void DirectWindow::menuChoice(int value)
{
    if (value == closeChoice) {
        std::exit(0);
    }
}

void DirectWindow::tick(int)
{
    serviceSensors();
    // Armed again only after the sensors have run, so their running time adds to the interval.
    glutTimerFunc(instance->tickInterval, tick, 0);
}

void DirectWindow::redraw(void*, SoSceneManager*)
{
    // Posted by id, since another window may be current when the sensor fires.
    glutPostWindowRedisplay(instance->windowId);
}

void DirectWindow::deliver(SoEvent& event, int x, int y)
{
    // GLUT counts y down from the top, Inventor up from the bottom: in a window 400 high, y = 10
    // becomes 390. This is why reshape must keep windowHeight current.
    event.setPosition(SbVec2s(static_cast<short>(x), static_cast<short>(windowHeight - y)));
    manager.processEvent(&event);
    serviceSensors();
}
