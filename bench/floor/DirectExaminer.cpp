#include "DirectExaminer.h"

#include "DirectWindow.h"

#include <GL/freeglut.h>
#include <Inventor/SbTime.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/scxml/ScXML.h>
#include <Inventor/scxml/SoScXMLStateMachine.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The viewer's feel, which the floor must share to draw the same frames:
// a wheel notch multiplies the distance to the focal point by e^0.1 (Coin's
// machine would step it linearly up to a fixed distance), and a turn moves
// the pointer 1.25 times as far from the window's middle as the hand did.
constexpr float wheelNotchFactor = 1.10517092f;
constexpr float turnScale = 1.25f;

void zoomCamera(SoCamera& camera, float factor)
{
    SbVec3f direction;
    camera.orientation.getValue().multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    const float distance = camera.focalDistance.getValue();
    camera.position = camera.position.getValue() + direction * (distance * (1.0f - factor));
    camera.focalDistance = distance * factor;
}

// freeglut reports the wheel as buttons 3 and 4 when no wheel callback is set.
SoMouseButtonEvent::Button machineButton(int button)
{
    switch (button) {
    case GLUT_LEFT_BUTTON: return SoMouseButtonEvent::BUTTON1;
    // The examiner machine pans on the middle button as Coin's Qt binding
    // numbers it, BUTTON3, and opens its context menu on BUTTON2.
    case GLUT_MIDDLE_BUTTON: return SoMouseButtonEvent::BUTTON3;
    case GLUT_RIGHT_BUTTON: return SoMouseButtonEvent::BUTTON2;
    case 3: return SoMouseButtonEvent::BUTTON4;
    case 4: return SoMouseButtonEvent::BUTTON5;
    default: return SoMouseButtonEvent::ANY;
    }
}

}

DirectExaminer* DirectExaminer::instance = nullptr;

DirectExaminer::DirectExaminer(const char* title, int width, int height, int x, int y)
    : windowId(createProgramGlutWindow(title, width, height, x, y))
    , windowHeight(height)
{
    instance = this;
    glutDisplayFunc(display);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutReshapeFunc(reshape);
    activateSceneManager(manager, redraw);

    machine = static_cast<SoScXMLStateMachine*>(ScXML::readFile("coin:scxml/navigation/examiner.xml"));
    if (machine == nullptr) {
        std::fprintf(stderr, "bench: Coin has no examiner navigation state machine\n");
        std::exit(1);
    }
}

void DirectExaminer::setScene(SoNode* scene)
{
    root = new SoSeparator;
    // The headlight: traversed before the camera, while the modelview matrix
    // is still the identity, the light's default direction, straight ahead,
    // is taken in eye coordinates and so follows the camera.
    root->addChild(new SoDirectionalLight);
    auto* camera = new SoPerspectiveCamera;
    root->addChild(camera);
    root->addChild(scene);
    manager.setSceneGraph(root);
    viewCamera = camera;
    camera->viewAll(root, manager.getViewportRegion());

    machine->setSceneGraphRoot(root);
    machine->setActiveCamera(camera);
    machine->setViewportRegion(manager.getViewportRegion());
    machine->initialize();
}

void DirectExaminer::display()
{
    instance->machine->preGLRender();
    instance->manager.render(TRUE, TRUE);
    instance->machine->postGLRender();
    glutSwapBuffers();
}

void DirectExaminer::reshape(int width, int height)
{
    instance->windowHeight = height;
    resizeSceneManager(instance->manager, width, height);
    instance->machine->setViewportRegion(instance->manager.getViewportRegion());
}

void DirectExaminer::mouse(int button, int state, int x, int y)
{
    if (button == 3 || button == 4) {
        if (state == GLUT_DOWN) {
            zoomCamera(*instance->viewCamera, button == 3 ? 1.0f / wheelNotchFactor : wheelNotchFactor);
        }
        return;
    }
    if (button == GLUT_LEFT_BUTTON) {
        instance->turning = state == GLUT_DOWN;
    }
    SoMouseButtonEvent event;
    event.setButton(machineButton(button));
    event.setState(state == GLUT_DOWN ? SoButtonEvent::DOWN : SoButtonEvent::UP);
    instance->deliver(event, x, y);
}

void DirectExaminer::motion(int x, int y)
{
    SoLocation2Event event;
    instance->deliver(event, x, y);
}

void DirectExaminer::redraw(void*, SoSceneManager*)
{
    glutPostWindowRedisplay(instance->windowId);
}

void DirectExaminer::deliver(SoEvent& event, int x, int y)
{
    if (turning) {
        const SbVec2s size = manager.getViewportRegion().getViewportSizePixels();
        x = static_cast<int>(std::lround(size[0] / 2.0f + turnScale * (x - size[0] / 2.0f)));
        y = static_cast<int>(std::lround(size[1] / 2.0f + turnScale * (y - size[1] / 2.0f)));
    }
    event.setPosition(SbVec2s(static_cast<short>(x), static_cast<short>(windowHeight - y)));
    const int modifiers = glutGetModifiers();
    event.setShiftDown((modifiers & GLUT_ACTIVE_SHIFT) != 0);
    event.setCtrlDown((modifiers & GLUT_ACTIVE_CTRL) != 0);
    event.setAltDown((modifiers & GLUT_ACTIVE_ALT) != 0);
    event.setTime(SbTime::getTimeOfDay());
    if (!manager.processEvent(&event)) {
        machine->processSoEvent(&event);
    }
    DirectWindow::serviceSensors();
}
