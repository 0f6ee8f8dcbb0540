#include "glutwin/internal/MenuPointer.h"

#include <GL/glx.h>
#include <dlfcn.h>

namespace glutwin {

void releasePointerForMenu()
{
    // Xlib is in the process already, loaded for freeglut; it is looked up
    // there, so that building the library needs no more than GLUT and GL.
    using UngrabPointer = int (*)(Display*, Time);
    using Flush = int (*)(Display*);
    static const auto ungrabPointer = reinterpret_cast<UngrabPointer>(dlsym(RTLD_DEFAULT, "XUngrabPointer"));
    static const auto flush = reinterpret_cast<Flush>(dlsym(RTLD_DEFAULT, "XFlush"));
    Display* display = glXGetCurrentDisplay();
    if (ungrabPointer == nullptr || flush == nullptr || display == nullptr) {
        return;
    }
    ungrabPointer(display, CurrentTime);
    // Sent now rather than with freeglut's next request, before the user
    // can have let go of the button.
    flush(display);
}

}
