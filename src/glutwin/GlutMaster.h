#ifndef GLUTWIN_GLUTMASTER_H
#define GLUTWIN_GLUTMASTER_H

#include "glutwin/Export.h"

#include <map>
#include <set>

class GlutWindow;

namespace glutwin {
class WatchingLoop;
}

// The dispatcher between GLUT's plain callbacks and window objects.
//
// GLUT knows only callback functions and a "current window"; every callback
// that the framework hands to GLUT is a static member of this class, and each
// one finds the window object that the event concerns and calls one virtual
// operation on it. The registry holds non-owning pointers: a window must stay
// alive while it is registered. Static members only; use it only from the
// thread that runs GLUT's main loop.
class GLUTWIN_EXPORT GlutMaster {
public:
    GlutMaster() = delete;

    // Initialises GLUT with the program's command line, then Inventor. Call it
    // first thing in main, before any window or Inventor object exists.
    static void init(int argc, char** argv);
    static void initInventor();
    // Initialises GLUT with an empty command line unless that was done already.
    static void ensureInit();
    // Hands control to GLUT for good: the process ends inside it, when the
    // last window closes. freeglut's glutMainLoop, unless a
    // GlutDescriptorWatch is watching: glutMainLoop cannot wait for its
    // descriptor, and a loop of the library's own runs instead (see
    // internal/WatchingLoop.h).
    static void mainLoop();

    // Adds a window that has just been created, and installs the per-window
    // callbacks for GLUT's current window.
    static void registerWindow(int id, GlutWindow* window);
    // Removes a window; when none is left the process ends, silently, with
    // the status of the last close.
    static void unregisterWindow(int id);
    // The exit status of the process when its last window closes, however it
    // closes: Escape, "q", the menu's "Close window", close(), the window
    // manager's close, or another client destroying the window. 1 unless a
    // program sets another.
    static void setLastCloseStatus(int status);

    // GLUT's close callback of every window. freeglut calls it for the
    // window manager's close (WM_DELETE_WINDOW), which is how a window that
    // another client destroyed reaches it too (see
    // internal/WindowDestroyWatch.h), and destroys the GLUT window itself
    // once it returns; it calls it too, later, for every GLUT window
    // the program destroys, which is unregistered by then, and for those still
    // there as the process exits, which stay open.
    static void closeCallback();

    // The window object of GLUT's current window, or null. Delivers the
    // window's deferred handleOpen first.
    static GlutWindow* currentWindow();
    // The number of windows whose idle flag is on.
    static int idleCount();
    // A window's idle flag turned on or off: GLUT's idle callback runs while
    // at least one window's flag is on.
    static void idleFlagChanged(bool on);
    // Arms a one-shot GLUT timer that, after msecs milliseconds, delivers
    // code to the window windowId if it is still registered then.
    static void armTimer(int windowId, unsigned int msecs, unsigned char code);

    // The library's own timers (the sensor servicing, the pacing of frames)
    // take a path of their own, so that every timer code stays the window's:
    // after msecs milliseconds the dispatcher calls due(data), unless the
    // timers for data have been withdrawn since.
    using ServiceTimerCallback = void (*)(void* data);
    static void armServiceTimer(unsigned int msecs, ServiceTimerCallback due, void* data);
    static void withdrawServiceTimers(const void* data);

    static void displayCallback();
    static void keyboardCallback(unsigned char key, int x, int y);
    static void specialCallback(int key, int x, int y);
    static void motionCallback(int x, int y);
    static void mouseCallback(int button, int state, int x, int y);
    static void passiveMotionCallback(int x, int y);
    static void reshapeCallback(int width, int height);
    static void visibilityCallback(int state);
    static void idleCallback();
    static void timerCallback(int value);
    static void serviceTimerCallback(int serial);
    // The callback of every window's command menu: GLUT makes the menu's
    // window current before it calls it.
    static void menuCallback(int value);
    // GLUT's one menu status callback, for every menu of every window: when
    // a menu opens it lets the pointer go from the window pressed in, so that
    // a release over an entry picks it (see internal/MenuPointer.h), and it
    // notes while a menu is open, when no menu may be realised.
    static void menuStatusCallback(int status, int x, int y);
    // Between GLUT's reports that a menu opened and that it closed.
    static bool menuOpen();
    // A window's menus wait for the open menu to close: once it has, the
    // windows realise the menus they want, on a timer, outside freeglut's
    // closing of the menu.
    static void realiseMenusWhenClosed();
    static void realiseWaitingMenusCallback(void*);

    // The entry callback of the windows that make their menus when the
    // pointer first enters them, installed for the window id alone (see
    // GlutWindow::MenuTiming).
    static void watchPointerEntry(int id);
    static void entryCallback(int state);

    // Key releases reach only the windows that ask for them: GLUT reports
    // them through callbacks of their own, installed here for the window id
    // alone, so the other windows' callbacks stay as they were. GLUT drops
    // them with the GLUT window.
    static void watchKeyReleases(int id);
    static void keyboardUpCallback(unsigned char key, int x, int y);
    static void specialUpCallback(int key, int x, int y);

private:
    // Runs install, which sets GLUT callbacks, with the registered window id
    // current, and makes the window current before it current again.
    static void installFor(int id, void (*install)());

    friend class GlutWindow;
    friend class glutwin::WatchingLoop;

    struct ServiceTimer {
        ServiceTimerCallback due;
        void* data;
        // When GLUT fires it, in GLUT_ELAPSED_TIME's milliseconds.
        int dueAt;
    };

    // Every redisplay that a window posts is counted here.
    static void redisplayPosted();
    static unsigned long redisplaysPosted() { return postedRedisplays; }
    // Milliseconds until the next of the GLUT timers armed here is due (0
    // when one is overdue), or -1 when none is to come.
    static int msUntilNextTimer();

    static std::map<int, GlutWindow*> registry;
    // The service timers still to come, by the serial number that GLUT
    // carries for each.
    static std::map<int, ServiceTimer> serviceTimers;
    static int lastServiceTimer;
    // When the window timers still to come are due, by the value that GLUT
    // carries for them.
    static std::map<int, std::multiset<int>> windowTimersDue;
    static unsigned long postedRedisplays;
    static bool glutInitialised;
    static bool menuInUse;
    // Some window's menus wait for the open menu to close.
    static bool menusWaiting;
    static int idleWindows;
    static int lastCloseStatus;
};

#endif
