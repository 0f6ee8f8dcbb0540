#include "glutwin/internal/SensorServiceDelay.h"

#include <algorithm>
#include <cmath>

namespace glutwin {

namespace {

int millisecondsUntil(const SbTime& due, const SbTime& now)
{
    // Up to the next whole millisecond, but not for the rounding error of a
    // time that is whole already.
    const double ms = std::ceil((due - now).getValue() * 1000.0 - 1e-6);
    // A due time in the past means now; one further off than a minute is
    // looked at again then (the queues report every change anyway).
    return static_cast<int>(std::clamp(ms, 0.0, 60000.0));
}

}

int sensorServiceDelayMs(const PendingSensors& pending, const SbTime& now, const SbTime& lastFrame)
{
    int delay = -1;
    if (pending.delaySensor) {
        delay = millisecondsUntil(lastFrame + SbTime(shortestFrameIntervalMs / 1000.0), now);
    }
    if (pending.timerSensor) {
        const int timerDelay = millisecondsUntil(pending.timerDue, now);
        delay = delay < 0 ? timerDelay : std::min(delay, timerDelay);
    }
    return delay;
}

}
