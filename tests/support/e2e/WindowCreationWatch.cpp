/*
 * Counts window events on a display through a connection of its own. The constructor subscribes to
 * changes among the root window's children, and both counters are brought up to date together
 * whenever either is asked for.
 */
#include "WindowCreationWatch.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace e2e {

WindowCreationWatch::WindowCreationWatch(const std::string& display)
    : connection_(XOpenDisplay(display.c_str()))
{
    if (connection_ == nullptr) {
        throw std::runtime_error("cannot open X display " + display);
    }
    XSelectInput(connection_, DefaultRootWindow(connection_), SubstructureNotifyMask);
    // The selection is in force once the server has seen it.
    XSync(connection_, False);
}

WindowCreationWatch::~WindowCreationWatch()
{
    XCloseDisplay(connection_);
}

int WindowCreationWatch::createdWindows()
{
    readEvents();
    return created_;
}

int WindowCreationWatch::mappedWindows()
{
    readEvents();
    return mapped_;
}

void WindowCreationWatch::readEvents()
{
    // Passing False keeps the queued events; True would discard them uncounted.
    XSync(connection_, False);
    while (XPending(connection_) > 0) {
        XEvent event;
        XNextEvent(connection_, &event);
        // The same subscription also delivers events such as moves and destructions, which are
        // taken off the queue and ignored, so the totals never go down.
        if (event.type == CreateNotify) {
            ++created_;
        } else if (event.type == MapNotify) {
            ++mapped_;
        }
    }
}

} // namespace e2e
