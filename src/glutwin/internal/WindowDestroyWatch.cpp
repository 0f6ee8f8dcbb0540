#include "glutwin/internal/WindowDestroyWatch.h"

#include "glutwin/internal/LoadedXlib.h"

#include <map>
#include <set>

namespace glutwin {

namespace {

struct Watch {
    std::map<XID, int> glutIds;
    // Never emptied: Xlib does not hand out an identifier again, and the
    // errors about a destroyed window may come long after the destruction.
    std::set<XID> destroyedWindows;
    std::vector<int> destroyedGlutIds;
    WindowDestroyNoticed noticed = nullptr;
    WireToEvent convertDestroyNotify = nullptr;
    XErrorHandler previousErrorHandler = nullptr;
};

// Never destroyed: Xlib may still read the connection, and call the
// converter, while the process's static objects go at exit.
Watch& watch()
{
    static Watch* const instance = new Watch;
    return *instance;
}

Bool convertDestroyNotify(Display* display, XEvent* event, xEvent* wire)
{
    Watch& state = watch();
    const Bool converted = state.convertDestroyNotify(display, event, wire);
    if (!converted) {
        return converted;
    }
    const auto watched = state.glutIds.find(event->xdestroywindow.window);
    if (watched != state.glutIds.end()) {
        state.destroyedWindows.insert(watched->first);
        state.destroyedGlutIds.push_back(watched->second);
        state.glutIds.erase(watched);
        state.noticed();
    }
    return converted;
}

int handleError(Display* display, XErrorEvent* error)
{
    Watch& state = watch();
    if (state.destroyedWindows.count(error->resourceid) != 0) {
        return 0;
    }
    return state.previousErrorHandler != nullptr ? state.previousErrorHandler(display, error) : 0;
}

void install(Display* display)
{
    const auto setWireToEvent = loadedXlib<SetWireToEvent>("XESetWireToEvent");
    const auto setErrorHandler = loadedXlib<decltype(XSetErrorHandler)>("XSetErrorHandler");
    if (setWireToEvent == nullptr || setErrorHandler == nullptr) {
        return;
    }
    Watch& state = watch();
    // Xlib hands back the converter it had, which turns the wire form into
    // an XEvent as before; this one only looks at the result.
    state.convertDestroyNotify = setWireToEvent(display, DestroyNotify, convertDestroyNotify);
    state.previousErrorHandler = setErrorHandler(handleError);
}

}

void watchCurrentWindow(int glutId, WindowDestroyNoticed noticed)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    Watch& state = watch();
    if (state.convertDestroyNotify == nullptr) {
        install(display);
        if (state.convertDestroyNotify == nullptr) {
            return;
        }
    }
    state.noticed = noticed;
    state.glutIds[window] = glutId;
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

std::vector<int> takeDestroyedWindows()
{
    std::vector<int> taken;
    taken.swap(watch().destroyedGlutIds);
    return taken;
}

}
