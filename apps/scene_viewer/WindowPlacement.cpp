#include "WindowPlacement.h"

#include <glutwin/GlutMaster.h>

#include <GL/glut.h>

WindowPlacement initGlutWithPlacement(int argc, char** argv, const WindowPlacement& defaults)
{
    // GLUT reads -geometry over the values set before glutInit, part by part.
    glutInitWindowSize(defaults.width, defaults.height);
    glutInitWindowPosition(defaults.x, defaults.y);
    GlutMaster::init(argc, argv);
    const int width = glutGet(GLUT_INIT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    return {width > 0 ? width : defaults.width, height > 0 ? height : defaults.height, glutGet(GLUT_INIT_WINDOW_X),
            glutGet(GLUT_INIT_WINDOW_Y)};
}
