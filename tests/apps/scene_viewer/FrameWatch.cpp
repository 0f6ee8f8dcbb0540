#include "FrameWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <stdexcept>

FrameWatch::FrameWatch(const std::string& display)
    : connection_(XOpenDisplay(display.c_str()))
{
    if (connection_ == nullptr) {
        throw std::runtime_error("cannot open X display " + display);
    }
    int errorBase = 0;
    if (!XDamageQueryExtension(connection_, &eventBase_, &errorBase)) {
        XCloseDisplay(connection_);
        throw std::runtime_error("X display " + display + " has no DAMAGE extension");
    }
    // Raw rectangles: one report for every drawing, even over a region that
    // was reported before.
    damage_ = XDamageCreate(connection_, DefaultRootWindow(connection_), XDamageReportRawRectangles);
    // The server reports the whole root as damaged once, as the watch begins.
    frames();
    frames_ = 0;
}

FrameWatch::~FrameWatch()
{
    XCloseDisplay(connection_);
}

int FrameWatch::frames()
{
    XSync(connection_, False);
    while (XPending(connection_) > 0) {
        XEvent event;
        XNextEvent(connection_, &event);
        if (event.type == eventBase_ + XDamageNotify) {
            // A frame may arrive as several rectangles; the last one of a
            // request says that no more follow.
            if (!reinterpret_cast<XDamageNotifyEvent*>(&event)->more) {
                ++frames_;
            }
        }
    }
    return frames_;
}
