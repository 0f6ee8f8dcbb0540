#include "glutwin/internal/MainLoopWakeUp.h"

#include "glutwin/GlutMaster.h"
#include "glutwin/internal/XlibLookUp.h"

#include <GL/glx.h>
#include <X11/Xproto.h>

#include <GL/freeglut.h>

#include <vector>

namespace glutwin {

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using SetWireToEvent = WireToEvent(Display*, int, WireToEvent);
constexpr const char* asleep = "no descriptor watch wakes the main loop";

struct Receiver {
    Display* display = nullptr;
    Window window = None;
    Atom messageType = None;
    WireToEvent convertClientMessage = nullptr;
    WakeUpArrived arrived = nullptr;
    std::vector<long> numbers;
    bool timerArmed = false;
};

// Never destroyed: Xlib may still read the connection, and call the
// converter, while the process's static objects go at exit.
Receiver& receiver()
{
    static Receiver* const instance = new Receiver;
    return *instance;
}

void deliver(void*)
{
    Receiver& state = receiver();
    state.timerArmed = false;
    std::vector<long> numbers;
    numbers.swap(state.numbers);
    for (const long number : numbers) {
        state.arrived(number);
    }
}

Bool convertClientMessage(Display* display, XEvent* event, xEvent* wire)
{
    Receiver& state = receiver();
    const Bool converted = state.convertClientMessage(display, event, wire);
    if (!converted || display != state.display || event->xclient.window != state.window
        || event->xclient.message_type != state.messageType) {
        return converted;
    }
    // As the process ends, freeglut reads its connection once more after it
    // has wound itself up, and a timer armed then would end the process with
    // freeglut's complaint.
    if (glutGet(GLUT_INIT_STATE) != 0) {
        state.numbers.push_back(event->xclient.data.l[0]);
        if (!state.timerArmed) {
            state.timerArmed = true;
            GlutMaster::armServiceTimer(0, deliver, nullptr);
        }
    }
    // The message stays in the queue, though only the timer matters: freeglut
    // works out how long it may sleep before it reads the connection one last
    // time, and sleeps only when that read leaves the queue empty. A message
    // taken out of the queue there would leave it asleep until its next timer
    // with ours armed. freeglut then drops the message, since the window is
    // none of its own.
    return True;
}

}

bool receiveWakeUps(WakeUpArrived arrived)
{
    Receiver& state = receiver();
    if (state.display != nullptr) {
        state.arrived = arrived;
        return true;
    }
    Display* display = glXGetCurrentDisplay();
    const auto setWireToEvent = XlibLookUp::find<SetWireToEvent>("XESetWireToEvent", asleep);
    const auto createWindow = XlibLookUp::find<decltype(XCreateWindow)>("XCreateWindow", asleep);
    const auto internAtom = XlibLookUp::find<decltype(XInternAtom)>("XInternAtom", asleep);
    if (display == nullptr || setWireToEvent == nullptr || createWindow == nullptr || internAtom == nullptr) {
        return false;
    }
    // Never mapped, so no window manager or user ever sees it; it lives as
    // long as the connection.
    state.window = createWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent, InputOnly, nullptr,
                                0, nullptr);
    state.messageType = internAtom(display, "_GLUTWIN_WAKE_UP", False);
    state.arrived = arrived;
    // Xlib hands back the converter it had, which turns the wire form into
    // an XEvent as before; this one only looks at the result.
    state.convertClientMessage = setWireToEvent(display, ClientMessage, convertClientMessage);
    state.display = display;
    return true;
}

WakeUpSender::WakeUpSender()
{
    const Receiver& state = receiver();
    const auto openDisplay = XlibLookUp::find<decltype(XOpenDisplay)>("XOpenDisplay", asleep);
    if (state.display != nullptr && openDisplay != nullptr) {
        connection = openDisplay(DisplayString(state.display));
        target = state.window;
        messageType = state.messageType;
    }
}

WakeUpSender::~WakeUpSender()
{
    if (connection != nullptr) {
        XlibLookUp::find<decltype(XCloseDisplay)>("XCloseDisplay", asleep)(connection);
    }
}

void WakeUpSender::send(long number)
{
    static const auto sendEvent = XlibLookUp::find<decltype(XSendEvent)>("XSendEvent", asleep);
    static const auto flush = XlibLookUp::find<decltype(XFlush)>("XFlush", asleep);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = messageType;
    event.xclient.format = 32;
    event.xclient.data.l[0] = number;
    // With no event mask, the server gives the event to the client that made
    // the window: the program's own connection.
    sendEvent(connection, target, False, NoEventMask, &event);
    flush(connection);
}

}
