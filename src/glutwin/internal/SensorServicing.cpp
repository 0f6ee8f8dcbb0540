#include "glutwin/internal/SensorServicing.h"

#include "glutwin/GlutMaster.h"
#include "glutwin/internal/SensorServiceDelay.h"

#include <GL/glut.h>
#include <Inventor/SoDB.h>
#include <Inventor/fields/SoField.h>
#include <Inventor/lists/SoFieldList.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <algorithm>
#include <set>
#include <vector>

namespace glutwin {

namespace {

struct JoinedWindow {
    int id;
    void (*serviceQueues)();
};

// The windows that have joined, oldest first.
std::vector<JoinedWindow> joinedWindows;
SbTime lastFrame;
// When each armed timer is due; GLUT cannot cancel a timer, so a sooner need
// arms one more.
std::multiset<SbTime> armedTimers;

std::vector<JoinedWindow>::iterator findJoined(int windowId)
{
    return std::find_if(joinedWindows.begin(), joinedWindows.end(),
                        [windowId](const JoinedWindow& joined) { return joined.id == windowId; });
}

}

void SensorServicing::join(int windowId, void (*serviceQueues)())
{
    if (findJoined(windowId) != joinedWindows.end()) {
        return;
    }
    joinedWindows.push_back({windowId, serviceQueues});
    if (joinedWindows.size() == 1) {
        SoDB::getSensorManager()->setChangedCallback(queuesChanged, nullptr);
    }
}

void SensorServicing::leave(int windowId)
{
    const auto found = findJoined(windowId);
    if (found == joinedWindows.end()) {
        return;
    }
    joinedWindows.erase(found);
    if (joinedWindows.empty()) {
        SoDB::getSensorManager()->setChangedCallback(nullptr, nullptr);
        // The timers still to come would service the queues for nobody.
        GlutMaster::withdrawServiceTimers(&joinedWindows);
        armedTimers.clear();
    }
}

void SensorServicing::frameShown(const SbTime& when)
{
    lastFrame = when;
}

void SensorServicing::runRealTimeOnlyWhenListenedTo()
{
    SoFieldList listeners;
    SoDB::enableRealTimeSensor(SoDB::getGlobalField("realTime")->getForwardConnections(listeners) > 0);
}

void SensorServicing::queuesChanged(void*)
{
    armTimer();
}

void SensorServicing::timerDue(void*)
{
    if (!armedTimers.empty()) {
        armedTimers.erase(armedTimers.begin());
    }
    glutSetWindow(joinedWindows.front().id);
    joinedWindows.front().serviceQueues();
    // A timer sensor that is not yet due changes nothing in the queues, so
    // no changed callback would arm its timer.
    armTimer();
}

void SensorServicing::armTimer()
{
    if (joinedWindows.empty()) {
        return;
    }
    SoSensorManager* sensors = SoDB::getSensorManager();
    PendingSensors pending;
    pending.delaySensor = sensors->isDelaySensorPending() != FALSE;
    pending.timerSensor = sensors->isTimerSensorPending(pending.timerDue) != FALSE;
    const SbTime now = SbTime::getTimeOfDay();
    const int delayMs = sensorServiceDelayMs(pending, now, lastFrame);
    if (delayMs < 0) {
        return;
    }
    const SbTime due = now + SbTime(delayMs / 1000.0);
    if (!armedTimers.empty() && !(due < *armedTimers.begin())) {
        return;
    }
    armedTimers.insert(due);
    GlutMaster::armServiceTimer(static_cast<unsigned int>(delayMs), timerDue, &joinedWindows);
}

}
