#ifndef APPS_CLOCK_CLOCKENGINES_H
#define APPS_CLOCK_CLOCKENGINES_H

class SoNode;

// The local time at which the clock starts, on a twelve-hour dial.
struct ClockTime {
    int hour;   // 0 to 11: midnight and noon are both 0
    int minute; // 0 to 59
    int second; // the local second as it is
};

// Reads the current calendar time as local time.
ClockTime readClockTime();

// Finds the hand separators "HourHand", "MinuteHand" and, if there is one,
// "SecondHand" by name, puts a rotation about Z at the head of each and
// drives the rotations from the local time with a network of engines that
// Inventor's connections own from then on. Returns false, with the scene
// possibly half set up, when the hour or minute hand is missing or not a
// separator; a missing or unusable second hand only leaves the clock without
// one. The file's root is taken but not used: the lookup is by name alone.
// Call it once, on the main thread, after Inventor is initialised.
bool setupClock(SoNode* fileRoot);

#endif
