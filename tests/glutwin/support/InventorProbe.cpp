/*
 * Builds a small Inventor scene whose callback node copies what each event carried into a list,
 * and arms two sensors whose callbacks raise counters. The static callbacks get the probe back
 * through their user data pointer, so the object must stay at one address while the scene and the
 * sensors are in use.
 */
#include "InventorProbe.h"

#include <Inventor/SbTime.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoMouseButtonEvent.h>

InventorProbe::InventorProbe()
    : rootNode(new SoSeparator)
    , delaySensor(onDelay, this)
    , timerSensor(onTimer, this)
{
    // This reference keeps the scene alive when a viewer refs and unrefs it; the destructor gives
    // it back.
    rootNode->ref();
    auto* callback = new SoEventCallback;
    // Asking for the base type SoEvent lets events of every type through.
    callback->addEventCallback(SoEvent::getClassTypeId(), onEvent, this);
    rootNode->addChild(callback);
}

InventorProbe::~InventorProbe()
{
    delaySensor.unschedule();
    timerSensor.unschedule();
    rootNode->unref();
}

void InventorProbe::armSensors()
{
    delaySensor.unschedule();
    timerSensor.unschedule();
    delaySensor.schedule();
    // An alarm in the past is due at once, but runs only when the timer
    // queue is processed.
    timerSensor.setTime(SbTime::getTimeOfDay() - SbTime(1.0));
    timerSensor.schedule();
}

void InventorProbe::onEvent(void* probe, SoEventCallback* callback)
{
    const SoEvent* event = callback->getEvent();
    SeenEvent seen;
    seen.type = event->getTypeId();
    seen.position = event->getPosition();
    seen.shift = event->wasShiftDown();
    seen.ctrl = event->wasCtrlDown();
    seen.alt = event->wasAltDown();
    // Other kinds of event leave key, button and state at 0.
    if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        const auto* key = static_cast<const SoKeyboardEvent*>(event);
        seen.key = key->getKey();
        seen.state = key->getState();
    }
    if (event->isOfType(SoMouseButtonEvent::getClassTypeId())) {
        const auto* mouse = static_cast<const SoMouseButtonEvent*>(event);
        seen.button = mouse->getButton();
        seen.state = mouse->getState();
    }
    static_cast<InventorProbe*>(probe)->events.push_back(seen);
}

void InventorProbe::onDelay(void* probe, SoSensor*)
{
    ++static_cast<InventorProbe*>(probe)->delayServicings;
}

void InventorProbe::onTimer(void* probe, SoSensor*)
{
    ++static_cast<InventorProbe*>(probe)->timerServicings;
}
