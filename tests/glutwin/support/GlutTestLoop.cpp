#include "GlutTestLoop.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindow.h>

#include <GL/freeglut.h>

#include <thread>

namespace glutwin_test {

void initGlutOnce()
{
    static bool done = false;
    if (done) {
        return;
    }
    static char programName[] = "glutwin-test";
    static char* argv[] = {programName, nullptr};
    GlutMaster::init(1, argv);
    done = true;
}

// Kept where the leak checker can see it: the compiler drops a local static
// pointer that nothing reads, and the window would look lost.
GlutWindow* registryAnchor = nullptr;

void keepRegistryOpen()
{
    initGlutOnce();
    if (registryAnchor == nullptr) {
        // Nobody opens its menu, which would only cost the tests GL contexts.
        registryAnchor = new GlutWindow("anchor", 40, 30, 0, 0, 50, GlutWindow::MenuTiming::onEntry);
    }
}

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so one that already holds succeeds without an
    // event round, even with a zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void pumpFor(std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int growthDuring(const int& counter, std::chrono::milliseconds duration)
{
    // Copied before pumping, because callbacks change the referenced counter meanwhile: 3 before
    // and 5 after gives 2.
    const int before = counter;
    pumpFor(duration);
    return counter - before;
}

}
