/*
 * Turns each scripted event, whose y counts up from the bottom, into a direct call of GlutMaster's
 * callbacks, so the window under test must be GLUT's current one.
 */
#include "DispatcherInput.h"

#include "Programs.h"

#include <glutwin/GlutMaster.h>

#include <GL/glut.h>

namespace {

// The inverse of the framework's flip, which gives Inventor H - y.
int glutY(SbVec2s position)
{
    // With a size of 400, y 100 becomes 300.
    return benchWindowSize - position[1];
}

}

void DispatcherInput::motion(SbVec2s position)
{
    GlutMaster::motionCallback(position[0], glutY(position));
}

void DispatcherInput::leftButton(bool down, SbVec2s position)
{
    GlutMaster::mouseCallback(GLUT_LEFT_BUTTON, down ? GLUT_DOWN : GLUT_UP, position[0], glutY(position));
}

void DispatcherInput::keyA(SbVec2s position)
{
    GlutMaster::keyboardCallback('a', position[0], glutY(position));
}
