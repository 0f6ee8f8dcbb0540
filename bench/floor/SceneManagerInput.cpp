/*
 * Turns each scripted input into an Inventor event on the stack and sends it through deliver, with
 * no GLUT callback involved. The scene manager is held by reference and must outlive this object.
 */
#include "SceneManagerInput.h"

#include "DirectWindow.h"

#include <Inventor/SoSceneManager.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>

SceneManagerInput::SceneManagerInput(SoSceneManager& scene)
    : scene(scene)
{}

void SceneManagerInput::motion(SbVec2s position)
{
    SoLocation2Event event;
    deliver(event, position);
}

void SceneManagerInput::leftButton(bool down, SbVec2s position)
{
    SoMouseButtonEvent event;
    event.setButton(SoMouseButtonEvent::BUTTON1);
    event.setState(down ? SoButtonEvent::DOWN : SoButtonEvent::UP);
    deliver(event, position);
}

// Sends the press alone; no release follows.
void SceneManagerInput::keyA(SbVec2s position)
{
    SoKeyboardEvent event;
    event.setKey(SoKeyboardEvent::A);
    event.setState(SoButtonEvent::DOWN);
    deliver(event, position);
}

void SceneManagerInput::deliver(SoEvent& event, SbVec2s position)
{
    // Used unflipped, unlike in DirectWindow, so the position must already count y from the
    // bottom.
    event.setPosition(position);
    scene.processEvent(&event);
    // Runs whether or not the scene handled the event.
    DirectWindow::serviceSensors();
}
