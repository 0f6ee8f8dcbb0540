#ifndef APPS_SCENE_VIEWER_PROGRESSTHROTTLE_H
#define APPS_SCENE_VIEWER_PROGRESSTHROTTLE_H

#include <chrono>

// When a progress line is due on the monotonic clock: not before `delay`
// has passed since the start, so that a short task shows none, and then at
// most once an `interval`.
class ProgressThrottle {
public:
    using Clock = std::chrono::steady_clock;

    ProgressThrottle(Clock::time_point start, Clock::duration delay, Clock::duration interval);

    // Whether a line is due at `now`; a line is taken to be written when it
    // is.
    bool due(Clock::time_point now);

private:
    Clock::time_point next_;
    Clock::duration interval_;
};

#endif
