#ifndef GLUTWIN_INTERNAL_SENSORSERVICEDELAY_H
#define GLUTWIN_INTERNAL_SENSORSERVICEDELAY_H

#include <Inventor/SbTime.h>

namespace glutwin {

// What Inventor's sensor queues hold, as SoSensorManager reports it.
struct PendingSensors {
    bool delaySensor = false;
    bool timerSensor = false;
    SbTime timerDue;
};

// The shortest time between two frames that sensors ask for, which keeps
// them under 60 a second: GLUT counts its timers in whole milliseconds and
// may fire one up to a millisecond early.
constexpr int shortestFrameIntervalMs = 18;

// In how many milliseconds the queues want servicing, or -1 when nothing
// is pending. A delay sensor (a redraw among them) waits until the frame
// interval since lastFrame has passed, which holds animations at 60 frames a
// second; a timer sensor waits until it is due.
int sensorServiceDelayMs(const PendingSensors& pending, const SbTime& now, const SbTime& lastFrame);

}

#endif
