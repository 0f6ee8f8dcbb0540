#include "glutwin/internal/WatchingLoop.h"

#include "glutwin/GlutMaster.h"
#include "glutwin/internal/XlibLookUp.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <map>
#include <poll.h>
#include <vector>

namespace glutwin {

namespace {

struct Watched {
    int descriptor;
    WatchingLoop::Readable readable;
    // Off while its function is due or running, and for good once the
    // descriptor is closed under the watch (poll() reports that for ever).
    bool lookedAt;
};

std::map<void*, Watched> watches;
Display* display = nullptr;
decltype(XPending)* pending = nullptr;
bool glutMainLoopRuns = false;

}

bool WatchingLoop::watch(int descriptor, Readable readable, void* watch)
{
    Display* current = glXGetCurrentDisplay();
    if (glutMainLoopRuns || current == nullptr) {
        return false;
    }
    if (pending == nullptr) {
        pending = XlibLookUp::find<decltype(XPending)>("XPending", "no file descriptor is watched");
        if (pending == nullptr) {
            return false;
        }
    }
    display = current;
    watches[watch] = Watched{descriptor, readable, true};
    return true;
}

void WatchingLoop::forget(void* watch)
{
    watches.erase(watch);
    GlutMaster::withdrawServiceTimers(watch);
}

void WatchingLoop::run()
{
    if (watches.empty()) {
        glutMainLoopRuns = true;
        glutMainLoop();
        glutMainLoopRuns = false;
        return;
    }
    for (;;) {
        const unsigned long redisplaysBefore = GlutMaster::redisplaysPosted();
        glutMainLoopEvent();
        const bool idle = GlutMaster::idleCount() > 0;
        if (idle) {
            GlutMaster::idleCallback();
        }
        waitForNews(idle || GlutMaster::redisplaysPosted() != redisplaysBefore ? 0 : GlutMaster::msUntilNextTimer());
    }
}

void WatchingLoop::readableDue(void* watch)
{
    const auto found = watches.find(watch);
    if (found == watches.end()) {
        return;
    }
    found->second.readable(watch);
    // The function may have watched more; it may not have forgotten this.
    watches.at(watch).lookedAt = true;
}

void WatchingLoop::waitForNews(int timeoutMs)
{
    // XPending also sends what Xlib holds back, before the loop sleeps on
    // the answers; and events may be in Xlib's queue already, read as a
    // callback of the round waited for a reply.
    if (pending(display) > 0) {
        timeoutMs = 0;
    }
    std::vector<pollfd> descriptors{{ConnectionNumber(display), POLLIN, 0}};
    std::vector<void*> owners{nullptr};
    for (const auto& [watch, watched] : watches) {
        if (watched.lookedAt) {
            descriptors.push_back({watched.descriptor, POLLIN, 0});
            owners.push_back(watch);
        }
    }
    // Interrupted, it leaves the news to the next pass.
    if (poll(descriptors.data(), descriptors.size(), timeoutMs) <= 0) {
        return;
    }
    for (std::size_t i = 1; i < descriptors.size(); ++i) {
        if (descriptors[i].revents == 0) {
            continue;
        }
        watches.at(owners[i]).lookedAt = false;
        if ((descriptors[i].revents & POLLNVAL) == 0) {
            GlutMaster::armServiceTimer(0, readableDue, owners[i]);
        }
    }
}

}
