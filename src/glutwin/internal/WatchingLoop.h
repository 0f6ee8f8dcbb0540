#ifndef GLUTWIN_INTERNAL_WATCHINGLOOP_H
#define GLUTWIN_INTERNAL_WATCHINGLOOP_H

namespace glutwin {

// GLUT's main loop for a process that also waits for file descriptors.
// freeglut's glutMainLoop sleeps on its X connection alone, so while a
// descriptor is watched GlutMaster::mainLoop runs this loop instead, over
// freeglut's documented single round, glutMainLoopEvent: a round (X events,
// due timers, redisplays), then the idle callback while a window is idle,
// then poll() on the X connection and the watched descriptors until the
// dispatcher's next timer is due. It does not sleep while a window is idle,
// while Xlib holds events already read, or after a round in which a
// redisplay was posted (freeglut draws it in the next). Only the timers
// armed through GlutMaster (every timer of the library's and of its windows)
// wake it: one armed with glutTimerFunc directly fires when something else
// does. A readable descriptor's function runs from a 0 ms service timer,
// inside a round as every other callback does, and the descriptor is not
// looked at again until the function has returned. As with glutMainLoop in
// this library, the process ends inside the loop, when its last window
// closes. Static members only; use it only on the thread of GLUT's main
// loop.
class WatchingLoop {
public:
    // Called with the watch it was given for.
    using Readable = void (*)(void* watch);

    WatchingLoop() = delete;

    // Calls readable(watch) whenever descriptor has something to read, once
    // the loop runs. False when it cannot: no GL context is current, whose
    // display's connection the loop would wait on too; Xlib lacks what the
    // loop needs (said in one line); or glutMainLoop runs already.
    static bool watch(int descriptor, Readable readable, void* watch);
    // Stops the calls for watch, also one that is due.
    static void forget(void* watch);
    // The loop while a descriptor is watched, glutMainLoop otherwise.
    static void run();

private:
    static void readableDue(void* watch);
    static void waitForNews(int timeoutMs);
};

}

#endif
