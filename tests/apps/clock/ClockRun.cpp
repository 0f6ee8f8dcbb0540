/*
 * Runs the clock on a display of its own and keeps its pictures; start() must come before
 * waitForPicture().
 */
#include "ClockRun.h"

#include "ClockTestSupport.h"

void ClockRun::start(const std::vector<std::string>& arguments, const std::string& faketime)
{
    started_.emplace(display_, CLOCK_PROGRAM, clockTitle, clockOptions(directory_, arguments, faketime));
}

e2e::PictureWait ClockRun::waitForPicture(const std::function<bool(const e2e::Image&)>& shows, const std::string& name)
{
    e2e::PictureWait drawn = e2e::waitForPicture(window(), shows);
    // Kept before the caller can check the result, so a failed wait leaves its picture too.
    pictures_.keep(name, drawn.image);
    return drawn;
}
