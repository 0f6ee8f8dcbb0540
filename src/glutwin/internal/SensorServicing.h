#ifndef GLUTWIN_INTERNAL_SENSORSERVICING_H
#define GLUTWIN_INTERNAL_SENSORSERVICING_H

#include <Inventor/SbTime.h>

namespace glutwin {

// Services Inventor's timer and delay queues for the whole process on
// one-shot GLUT timers armed for exactly what is pending, and nothing when
// nothing is. Inventor's sensor manager has one changed callback for the
// process, so this is owned once, as the dispatcher owns GLUT's callbacks:
// the Inventor windows that want their sensors serviced without a tick or
// idle join while they are open, each with the function that services the
// queues for it, and the oldest of them is GLUT's current window while its
// function runs. Static members only; use it only from the thread that runs
// GLUT's main loop.
class SensorServicing {
public:
    SensorServicing() = delete;

    // Joining twice, or leaving a window that has not joined, changes
    // nothing. When the last window leaves, nothing is serviced any more.
    static void join(int windowId, void (*serviceQueues)());
    static void leave(int windowId);
    // A frame has been drawn: a pending redraw waits the frame interval from
    // then (see sensorServiceDelayMs).
    static void frameShown(const SbTime& when);
    // Coin keeps its realTime field going with a timer sensor that is always
    // pending, which would wake the process twelve times a second for
    // nothing; only a scene that listens to realTime (time counters, rotors,
    // elapsed time) needs it. Call it whenever a scene is handed over.
    static void runRealTimeOnlyWhenListenedTo();

private:
    static void queuesChanged(void*);
    static void timerDue(void*);
    static void armTimer();
};

}

#endif
