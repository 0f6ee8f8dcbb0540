#include "glutwin/internal/FramePacing.h"

#include "glutwin/GlutMaster.h"
#include "glutwin/internal/SensorServiceDelay.h"
#include "glutwin/internal/SensorServicing.h"

#include <utility>

namespace glutwin {

FramePacing::FramePacing(std::function<void()> postRedisplay)
    : postRedisplay(std::move(postRedisplay))
{}

FramePacing::~FramePacing()
{
    stop();
}

void FramePacing::requestFrame()
{
    frameWanted = true;
    PendingSensors redraw;
    redraw.delaySensor = true;
    const int waitMs = sensorServiceDelayMs(redraw, SbTime::getTimeOfDay(), lastFrame);
    if (waitMs == 0) {
        postRedisplay();
    } else if (!timerArmed) {
        timerArmed = true;
        GlutMaster::armServiceTimer(static_cast<unsigned int>(waitMs), heldFrameDue, this);
    }
}

void FramePacing::frameStarted()
{
    lastFrame = SbTime::getTimeOfDay();
    frameWanted = false;
    SensorServicing::frameShown(lastFrame);
}

void FramePacing::stop()
{
    GlutMaster::withdrawServiceTimers(this);
    timerArmed = false;
}

void FramePacing::heldFrameDue(void* pacing)
{
    auto* self = static_cast<FramePacing*>(pacing);
    self->timerArmed = false;
    // A frame drawn meanwhile for another reason (an expose, a reshape) has
    // shown what this one was held back for, or has restarted the interval.
    if (self->frameWanted) {
        self->requestFrame();
    }
}

}
