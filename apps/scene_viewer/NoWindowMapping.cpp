// freeglut's X11 back end maps a window in glutCreateWindow itself, and
// glutHideWindow can only unmap it later, so a window made just to draw a
// picture would flash on the screen. In this program XMapWindow maps nothing
// while windowsStayUnmapped() holds (see UnmappedWindows.h); every other call
// goes to Xlib's. freeglut maps its windows with XMapWindow alone, and then
// waits in XPeekIfEvent until the server reports the window mapped: the
// report that never comes is put into the connection's own event queue
// instead, where freeglut finds it. Nothing reads that queue further while
// the pictures are drawn.

#include "UnmappedWindows.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

extern "C" int XMapWindow(Display* display, Window window)
{
    // Xlib is freeglut's, loaded with it; the program does not link it.
    using MapWindow = int (*)(Display*, Window);
    using PutBackEvent = int (*)(Display*, XEvent*);
    static const auto map = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "XMapWindow"));
    static const auto putBack = reinterpret_cast<PutBackEvent>(dlsym(RTLD_DEFAULT, "XPutBackEvent"));
    if (!windowsStayUnmapped()) {
        return map(display, window);
    }
    XEvent mapped{};
    mapped.xmap.type = MapNotify;
    mapped.xmap.display = display;
    mapped.xmap.event = window;
    mapped.xmap.window = window;
    putBack(display, &mapped);
    // Xlib's requests give 1 whatever the server makes of them.
    return 1;
}
