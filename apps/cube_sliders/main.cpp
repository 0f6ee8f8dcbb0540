#include "SliderScene.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindowInventor.h>

#include <GL/glut.h>

int main(int argc, char** argv)
{
    GlutMaster::init(argc, argv);
    GlutWindowInventor window("Pelorus Chapter 15 Example 4", 400, 400, 10, 10,
                              GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    showSliderScene(window, "Slide Cubes", SliderLook::Bars);
    // Does not return: the process ends, with status 1, when the window closes.
    GlutMaster::mainLoop();
    return 0;
}
