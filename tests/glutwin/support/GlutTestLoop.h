#ifndef TESTS_GLUTWIN_GLUTTESTLOOP_H
#define TESTS_GLUTWIN_GLUTTESTLOOP_H

#include <chrono>
#include <functional>

// In-process tests drive GLUT one event round at a time with freeglut's
// glutMainLoopEvent, which delivers pending X events, due timers and posted
// redisplays, but never the idle callback (only glutMainLoop calls that).
namespace glutwin_test {

// GlutMaster::init with a command line naming the test, once per process.
void initGlutOnce();

// initGlutOnce, then opens a window that stays registered for the rest of the
// process, so that closing a test's windows never empties the registry (which
// would end the process).
void keepRegistryOpen();

// Runs event rounds until the condition holds or the time is up; gives the
// condition's last value.
bool pumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

// Runs event rounds for the given time.
void pumpFor(std::chrono::milliseconds duration);

// Runs event rounds for the given time and gives how much the counter (a
// window's count of displays, say) grew meanwhile.
int growthDuring(const int& counter, std::chrono::milliseconds duration);

}

#endif
