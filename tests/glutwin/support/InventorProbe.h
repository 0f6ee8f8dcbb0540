#ifndef TESTS_GLUTWIN_INVENTORPROBE_H
#define TESTS_GLUTWIN_INVENTORPROBE_H

#include <Inventor/SbLinear.h>
#include <Inventor/SoType.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/sensors/SoAlarmSensor.h>
#include <Inventor/sensors/SoOneShotSensor.h>

#include <vector>

// What an Inventor event carried when it reached the scene.
struct SeenEvent {
    SoType type;
    int key = 0;
    int button = 0;
    int state = 0;
    SbVec2s position;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// A scene graph whose event callback records every event that reaches it,
// and sensors of our own that show whether Inventor's delay and timer
// queues were serviced.
class InventorProbe {
public:
    InventorProbe();
    ~InventorProbe();

    InventorProbe(const InventorProbe&) = delete;
    InventorProbe& operator=(const InventorProbe&) = delete;

    SoSeparator* root() const { return rootNode; }

    // Schedules one delay-queue sensor and one due timer-queue sensor; the
    // counters below rise when a servicing runs them.
    void armSensors();
    int delayServicings = 0;
    int timerServicings = 0;

    std::vector<SeenEvent> events;

private:
    static void onEvent(void* probe, SoEventCallback* callback);
    static void onDelay(void* probe, SoSensor*);
    static void onTimer(void* probe, SoSensor*);

    SoSeparator* rootNode;
    SoOneShotSensor delaySensor;
    SoAlarmSensor timerSensor;
};

#endif
