#include "ClockEngines.h"

#include <Inventor/engines/SoCalculator.h>
#include <Inventor/engines/SoCounter.h>
#include <Inventor/engines/SoTimeCounter.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>

#include <ctime>

// The program's one reference on each calculator, never given up. Without a
// second hand the seconds calculator stays unconnected, and a set-up that
// fails leaves the others unconnected too: no connection keeps them then.
// Not file-local, since the compiler may drop the stores to a file-local
// array that nothing reads, and the leak checker would find them lost.
SoCalculator* keptCalculators[3];

namespace {

SoCalculator* keptCalculator(int slot)
{
    auto* calculator = new SoCalculator;
    calculator->ref();
    keptCalculators[slot] = calculator;
    return calculator;
}

// A hand is usable when its name gives a separator of any kind (an
// SoAnnotation counts), wherever it lies in the file's graph.
SoSeparator* usableHand(const char* name)
{
    SoNode* node = SoNode::getByName(name);
    if (node == nullptr || !node->isOfType(SoSeparator::getClassTypeId())) {
        return nullptr;
    }
    return static_cast<SoSeparator*>(node);
}

// Inserted ahead of the hand's own children, so that it turns all of them
// about Z through the separator's origin.
SoRotationXYZ* insertHandRotation(SoSeparator* hand)
{
    auto* rotation = new SoRotationXYZ;
    rotation->axis = SoRotationXYZ::Z;
    hand->insertChild(rotation, 0);
    return rotation;
}

} // namespace

ClockTime readClockTime()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const int hour = local->tm_hour >= 12 ? local->tm_hour - 12 : local->tm_hour;
    return ClockTime{hour, local->tm_min, local->tm_sec};
}

bool setupClock(SoNode* /*fileRoot*/)
{
    // The seconds calculator exists even without a second hand, and then
    // stays unconnected.
    SoCalculator* secondsCalculator = keptCalculator(0);
    SoCalculator* minutesCalculator = keptCalculator(1);
    SoCalculator* hoursCalculator = keptCalculator(2);

    const ClockTime start = readClockTime();

    // Each time counter's timeIn stays connected to Inventor's realTime, so
    // it moves on with real time whenever the timer queue is serviced.
    SoTimeCounter* secondsCounter = nullptr;
    if (SoSeparator* secondHand = usableHand("SecondHand")) {
        SoRotationXYZ* rotation = insertHandRotation(secondHand);
        secondsCounter = new SoTimeCounter;
        secondsCounter->min = 0;
        secondsCounter->max = 59;
        secondsCounter->frequency = 1.0f / 60.0f;
        secondsCounter->reset = static_cast<short>(start.second);
        secondsCalculator->a.connectFrom(&secondsCounter->output);
        secondsCalculator->expression = "oa=-a*M_PI/30.0";
        rotation->angle.connectFrom(&secondsCalculator->oa);
        // The hand changes every second; caching it would only be thrown away.
        secondHand->renderCaching = SoSeparator::OFF;
    }

    SoSeparator* hourHand = usableHand("HourHand");
    if (hourHand == nullptr) {
        return false;
    }
    hourHand->renderCaching = SoSeparator::OFF;
    SoRotationXYZ* hourRotation = insertHandRotation(hourHand);
    auto* hoursCounter = new SoCounter;
    hoursCounter->min = 0;
    hoursCounter->max = 11;
    hoursCounter->reset = static_cast<short>(start.hour);
    hoursCalculator->a.connectFrom(&hoursCounter->output);
    hoursCalculator->expression = "oa=-((a+b/60.)*M_PI/6.0)";
    hourRotation->angle.connectFrom(&hoursCalculator->oa);

    SoSeparator* minuteHand = usableHand("MinuteHand");
    if (minuteHand == nullptr) {
        return false;
    }
    minuteHand->renderCaching = SoSeparator::OFF;
    SoRotationXYZ* minuteRotation = insertHandRotation(minuteHand);
    SoEngineOutput* minutes = nullptr;
    SoEngineOutput* minutesWrap = nullptr;
    if (secondsCounter != nullptr) {
        // The minutes step each time the seconds start a new cycle.
        auto* minutesCounter = new SoCounter;
        minutesCounter->min = 0;
        minutesCounter->max = 59;
        minutesCounter->reset = static_cast<short>(start.minute);
        minutesCounter->trigger.connectFrom(&secondsCounter->syncOut);
        minutes = &minutesCounter->output;
        minutesWrap = &minutesCounter->syncOut;
    } else {
        auto* minutesCounter = new SoTimeCounter;
        minutesCounter->min = 0;
        minutesCounter->max = 59;
        minutesCounter->frequency = 1.0f / 3600.0f;
        minutesCounter->reset = static_cast<short>(start.minute);
        minutes = &minutesCounter->output;
        minutesWrap = &minutesCounter->syncOut;
    }
    minutesCalculator->a.connectFrom(minutes);
    hoursCounter->trigger.connectFrom(minutesWrap);
    hoursCalculator->b.connectFrom(minutes);
    minutesCalculator->expression = "oa=-a*M_PI/30.0";
    minuteRotation->angle.connectFrom(&minutesCalculator->oa);

    return true;
}
