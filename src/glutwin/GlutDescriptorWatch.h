#ifndef GLUTWIN_GLUTDESCRIPTORWATCH_H
#define GLUTWIN_GLUTDESCRIPTORWATCH_H

#include "glutwin/Export.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace glutwin {
class WakeUpSender;
}

// Calls a function in GLUT's main loop whenever a file descriptor (an inotify
// descriptor, a pipe, a socket) has something to read, with no polling and no
// timer: while nothing arrives, nothing runs.
//
// freeglut's main loop sleeps on its X connection alone. A thread of the
// watch's own blocks in poll() on the descriptor; when there is something to
// read it wakes the main loop through the X server (see
// internal/MainLoopWakeUp.h), and `readable` runs there, from a GLUT timer.
// The thread waits until `readable` has returned before it looks again, so
// `readable` should read what is there: a descriptor still readable then is
// reported again. The descriptor stays the caller's; it must stay open while
// the watch lives.
//
// Make it while a GLUT window's context is current (as it is after the
// window's creation); without an X display to wake the loop through, the watch
// does nothing (isWatching says so). Make, use and destroy it only on the
// thread of GLUT's main loop, where `readable` runs too; `readable` may not
// destroy the watch.
class GLUTWIN_EXPORT GlutDescriptorWatch {
public:
    GlutDescriptorWatch(int descriptor, std::function<void()> readable);
    ~GlutDescriptorWatch();
    GlutDescriptorWatch(const GlutDescriptorWatch&) = delete;
    GlutDescriptorWatch& operator=(const GlutDescriptorWatch&) = delete;

    bool isWatching() const { return watcher.joinable(); }

private:
    static void arrived(long number);
    void watch();

    const int descriptor;
    const std::function<void()> readable;
    // Which watch a wake-up is for, as it travels through the X server.
    long number = 0;
    std::unique_ptr<glutwin::WakeUpSender> sender;
    // Tells the thread to end, as poll() sees it.
    int stopDescriptor = -1;
    std::mutex mutex;
    std::condition_variable handled;
    // Guarded by mutex: the main thread has run `readable` for the last
    // wake-up, or the watch is ending.
    bool readableRan = false;
    bool stopping = false;
    std::thread watcher;
};

#endif
