#include "glutwin/internal/WindowDestroyWatch.h"

#include "glutwin/internal/XlibLookUp.h"

#include <GL/glx.h>
#include <X11/Xproto.h>

// After Xproto.h, whose types it uses.
#include <GL/glxproto.h>

#include <map>
#include <set>

namespace glutwin {

namespace {

// Xlib's converters of what comes off the connection, which XESetWireToEvent
// and XESetWireToError replace for one event type or error code, each
// handing back the one it had.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using SetWireToEvent = WireToEvent(Display*, int, WireToEvent);
using WireToError = Bool (*)(Display*, XErrorEvent*, xError*);
using SetWireToError = WireToError(Display*, int, WireToError);

constexpr const char* unnoticed = "a window that another client destroys is not noticed";

struct Watch {
    std::map<XID, int> glutIds;
    // Never emptied: Xlib does not hand out an identifier again, and the
    // errors about a destroyed window may come long after the destruction.
    std::set<XID> destroyedWindows;
    bool installed = false;
    Atom protocols = None;
    Atom deleteWindow = None;
    WireToEvent destroyNotifyBefore = nullptr;
    // By error code.
    std::map<int, WireToError> errorsBefore;
};

// Never destroyed: Xlib may still read the connection, and call the
// converters, while the process's static objects go at exit.
Watch& watch()
{
    static Watch* const instance = new Watch;
    return *instance;
}

Bool convertDestroyNotify(Display* display, XEvent* event, xEvent* wire)
{
    Watch& state = watch();
    const Bool converted = state.destroyNotifyBefore(display, event, wire);
    if (!converted) {
        return converted;
    }
    const auto watched = state.glutIds.find(event->xdestroywindow.window);
    if (watched == state.glutIds.end()) {
        return converted;
    }
    state.destroyedWindows.insert(watched->first);
    state.glutIds.erase(watched);
    // What a window manager sends for its close button; freeglut takes only
    // this from the queue for a window it did not destroy itself.
    const XEvent destroyed = *event;
    *event = XEvent{};
    event->xclient.type = ClientMessage;
    event->xclient.serial = destroyed.xdestroywindow.serial;
    event->xclient.send_event = destroyed.xdestroywindow.send_event;
    event->xclient.display = destroyed.xdestroywindow.display;
    event->xclient.window = destroyed.xdestroywindow.window;
    event->xclient.message_type = state.protocols;
    event->xclient.format = 32;
    event->xclient.data.l[0] = static_cast<long>(state.deleteWindow);
    event->xclient.data.l[1] = CurrentTime;
    return converted;
}

Bool convertError(Display* display, XErrorEvent* error, xError* wire)
{
    Watch& state = watch();
    if (state.destroyedWindows.count(error->resourceid) != 0) {
        return False;
    }
    return state.errorsBefore.at(error->error_code)(display, error, wire);
}

// The errors that can name a window: the core ones for a window or any
// drawable, and GLX's for a drawable, a window, and one current.
std::set<int> windowErrorCodes(Display* display)
{
    std::set<int> codes{BadWindow, BadDrawable};
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase)) {
        for (const int glxError : {GLXBadDrawable, GLXBadCurrentWindow, GLXBadCurrentDrawable, GLXBadWindow}) {
            codes.insert(errorBase + glxError);
        }
    }
    return codes;
}

void install(Display* display)
{
    Watch& state = watch();
    state.installed = true;
    const auto setWireToEvent = XlibLookUp::find<SetWireToEvent>("XESetWireToEvent", unnoticed);
    const auto setWireToError = XlibLookUp::find<SetWireToError>("XESetWireToError", unnoticed);
    const auto internAtom = XlibLookUp::find<decltype(XInternAtom)>("XInternAtom", unnoticed);
    if (setWireToEvent == nullptr || setWireToError == nullptr || internAtom == nullptr) {
        return;
    }
    // Interned by freeglut already, as it asks the window manager for them.
    state.protocols = internAtom(display, "WM_PROTOCOLS", False);
    state.deleteWindow = internAtom(display, "WM_DELETE_WINDOW", False);
    // Per display and per code, unlike XSetErrorHandler's one handler for
    // the process, which the program or another library may set again at
    // any time; and unlike XESetError's, which Xlib consults only for the
    // errors of requests that wait for a reply, and XDestroyWindow has none.
    for (const int code : windowErrorCodes(display)) {
        state.errorsBefore[code] = setWireToError(display, code, convertError);
    }
    // Xlib hands back the converter it had, which turns the wire form into
    // an XEvent as before; this one only looks at the result.
    state.destroyNotifyBefore = setWireToEvent(display, DestroyNotify, convertDestroyNotify);
}

}

void watchCurrentWindow(int glutId)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    Watch& state = watch();
    if (!state.installed) {
        install(display);
    }
    if (state.destroyNotifyBefore != nullptr) {
        state.glutIds[window] = glutId;
    }
}

void forgetWindow(int glutId)
{
    auto& glutIds = watch().glutIds;
    for (auto entry = glutIds.begin(); entry != glutIds.end(); ++entry) {
        if (entry->second == glutId) {
            glutIds.erase(entry);
            return;
        }
    }
}

}
