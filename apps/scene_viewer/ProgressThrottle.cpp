/*
 * Rations progress lines by remembering the earliest time at which the next one may appear.
 */
#include "ProgressThrottle.h"

ProgressThrottle::ProgressThrottle(Clock::time_point start, Clock::duration delay, Clock::duration interval)
    : next_(start + delay)
    , interval_(interval)
{}

bool ProgressThrottle::due(Clock::time_point now)
{
    if (now < next_) {
        return false;
    }
    // Counted from now, so a late call is not followed by a burst.
    next_ = now + interval_;
    return true;
}
