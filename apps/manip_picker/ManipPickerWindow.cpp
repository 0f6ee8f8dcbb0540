/*
 * Opens the window through its base class, then hands itself over as the scene manager to be
 * filled, which works because the base is complete before the body runs.
 */
#include "ManipPickerWindow.h"

#include "PickerScene.h"

#include <GL/glut.h>

ManipPickerWindow::ManipPickerWindow()
    : GlutWindowInventor("Pelorus Chapter 15 Example 3", 400, 400, 10, 10,
                         GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL)
{
    showPickerScene(*this);
}
