#ifndef GLUTWIN_GLUTDESCRIPTORWATCH_H
#define GLUTWIN_GLUTDESCRIPTORWATCH_H

#include "glutwin/Export.h"

#include <functional>

// Calls a function in GLUT's main loop whenever a file descriptor (an inotify
// descriptor, a pipe, a socket) has something to read, with no polling and no
// timer: while nothing arrives, nothing runs.
//
// freeglut's glutMainLoop sleeps on its X connection alone, so while a watch
// lives GlutMaster::mainLoop runs a loop of the library's own in its place,
// which sleeps in poll() on the X connection and the watched descriptors at
// once (see internal/WatchingLoop.h): the program must enter GLUT's loop
// through GlutMaster::mainLoop, and the GLUT timers that wake that loop are
// those armed through the windows and the dispatcher. `readable` runs there,
// from a GLUT timer; the descriptor is not looked at again until it has
// returned, so `readable` should read what is there: a descriptor still
// readable then is reported again. The descriptor stays the caller's; it
// must stay open while the watch lives.
//
// Make it while a GLUT window's context is current (as it is after the
// window's creation) and before GlutMaster::mainLoop, or inside a `readable`
// of another watch; a watch made once glutMainLoop runs, or without a
// display, does nothing (isWatching says so). Make, use and destroy it only
// on the thread of GLUT's main loop, where `readable` runs too; `readable`
// may not destroy the watch.
class GLUTWIN_EXPORT GlutDescriptorWatch {
public:
    GlutDescriptorWatch(int descriptor, std::function<void()> readable);
    ~GlutDescriptorWatch();
    GlutDescriptorWatch(const GlutDescriptorWatch&) = delete;
    GlutDescriptorWatch& operator=(const GlutDescriptorWatch&) = delete;

    bool isWatching() const { return watching; }

private:
    static void arrived(void* watch);

    const std::function<void()> readable;
    bool watching;
};

#endif
