#ifndef GLUTWIN_INTERNAL_LOADEDXLIB_H
#define GLUTWIN_INTERNAL_LOADEDXLIB_H

#include <GL/glx.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace glutwin {

// Xlib is in the process already, loaded for freeglut; the library looks its
// functions up there, so that building it needs no more than GLUT and GL.
// Null when the process has no such function.
template <typename Function>
Function* loadedXlib(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

// Xlib's converter of an event as it comes off the connection into an
// XEvent, which XESetWireToEvent replaces for one event type, handing back
// the one it had.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using SetWireToEvent = WireToEvent(Display*, int, WireToEvent);

}

#endif
