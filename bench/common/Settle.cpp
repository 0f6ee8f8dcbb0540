#include "Settle.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

void settleWindows()
{
    // Map, configure and expose arrive in the first rounds; a reshape's
    // redraw sensor and the redisplay it posts take a round each.
    constexpr int rounds = 20;
    Display* display = glXGetCurrentDisplay();
    for (int round = 0; round < rounds; ++round) {
        XSync(display, False);
        glutMainLoopEvent();
    }
}
