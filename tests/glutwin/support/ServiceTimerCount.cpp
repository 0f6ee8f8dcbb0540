/*
 * Counts the library's service timers by standing between its glutTimerFunc calls and freeglut: a
 * timer with that callback is registered with a counting wrapper, which then calls the real one.
 */
#include "ServiceTimerCount.h"

#include <glutwin/GlutMaster.h>

#include <GL/glut.h>

#include <dlfcn.h>

namespace {

int fired = 0;

void countedServiceTimer(int value)
{
    ++fired;
    GlutMaster::serviceTimerCallback(value);
}

}

extern "C" void glutTimerFunc(unsigned int msecs, void (*callback)(int), int value)
{
    using TimerFunc = void (*)(unsigned int, void (*)(int), int);
    static const auto freeglut = reinterpret_cast<TimerFunc>(dlsym(RTLD_NEXT, "glutTimerFunc"));
    // Other callbacks go through unchanged and uncounted.
    freeglut(msecs, callback == GlutMaster::serviceTimerCallback ? countedServiceTimer : callback, value);
}

int serviceTimersFired()
{
    return fired;
}
