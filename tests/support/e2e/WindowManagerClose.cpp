/*
 * Sends a window one client message over a short-lived X connection.
 */
#include "WindowManagerClose.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace e2e {

void sendWindowManagerClose(const std::string& display, unsigned long window)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        throw std::runtime_error("cannot open X display " + display);
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(connection, window, False, NoEventMask, &event);
    // The server has handled the request after this, but the program may not have reacted yet.
    XSync(connection, False);
    XCloseDisplay(connection);
}

} // namespace e2e
