#include "glutwin/internal/MenuPress.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <dlfcn.h>

namespace glutwin {

void replayMenuPress(int button, int x, int y)
{
    // Xlib is in the process already, loaded for freeglut; it is looked up
    // there, so that building the library needs no more than GLUT and GL.
    using PutBackEvent = int (*)(Display*, XEvent*);
    using TranslateCoordinates = Bool (*)(Display*, Window, Window, int, int, int*, int*, Window*);
    static const auto putBackEvent = reinterpret_cast<PutBackEvent>(dlsym(RTLD_DEFAULT, "XPutBackEvent"));
    static const auto translateCoordinates = reinterpret_cast<TranslateCoordinates>(
        dlsym(RTLD_DEFAULT, "XTranslateCoordinates"));
    Display* display = glXGetCurrentDisplay();
    // freeglut draws straight into the X window, so the current drawable is
    // the window that was pressed in.
    const GLXDrawable window = glXGetCurrentDrawable();
    if (putBackEvent == nullptr || translateCoordinates == nullptr || display == nullptr || window == None) {
        return;
    }
    XEvent event{};
    XButtonEvent& press = event.xbutton;
    press.type = ButtonPress;
    press.display = display;
    press.window = window;
    press.root = DefaultRootWindow(display);
    press.time = CurrentTime;
    press.x = x;
    press.y = y;
    Window child = None;
    translateCoordinates(display, window, press.root, x, y, &press.x_root, &press.y_root, &child);
    const int modifiers = glutGetModifiers();
    press.state = ((modifiers & GLUT_ACTIVE_SHIFT) != 0 ? ShiftMask : 0u)
        | ((modifiers & GLUT_ACTIVE_CTRL) != 0 ? ControlMask : 0u)
        | ((modifiers & GLUT_ACTIVE_ALT) != 0 ? Mod1Mask : 0u);
    // X counts buttons from 1, GLUT from 0.
    press.button = static_cast<unsigned int>(button) + 1;
    press.same_screen = True;
    putBackEvent(display, &event);
}

}
