/*
 * Parks a pointer to the work, sends the current window a synthetic motion event and turns GLUT's
 * loop until the callback has picked the work up. The pointer only borrows the caller's function,
 * which lasts because the wait ends after the work has run.
 */
#include "InputCallback.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

const std::function<void()>* pendingWork = nullptr;

void runPendingWork(int, int)
{
    const std::function<void()>* work = pendingWork;
    if (work == nullptr) {
        return;
    }
    // Cleared before the call, so that another motion event handled during the work cannot start
    // it again.
    pendingWork = nullptr;
    (*work)();
}

}

void runInsideInputCallback(const std::function<void()>& work)
{
    // freeglut keeps the current window's context current, so the current
    // drawable is the current window's X window.
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();

    pendingWork = &work;
    glutPassiveMotionFunc(runPendingWork);

    XEvent event{};
    event.xmotion.type = MotionNotify;
    event.xmotion.display = display;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(display);
    event.xmotion.same_screen = True;
    XSendEvent(display, window, False, PointerMotionMask, &event);
    XFlush(display);

    // Limits the wait for delivery only: work already running is not cut off.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pendingWork != nullptr) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "bench: GLUT did not deliver the pointer motion sent to its window\n");
            std::exit(1);
        }
        glutMainLoopEvent();
    }
}
