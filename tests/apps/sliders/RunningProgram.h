#ifndef TESTS_APPS_SLIDERS_RUNNINGPROGRAM_H
#define TESTS_APPS_SLIDERS_RUNNINGPROGRAM_H

#include <e2e/e2e.h>

#include <string>

// One program under test on an X server of its own, with its window found by
// title and input aimed at it. The constructor returns once the program has
// drawn its first frames and stopped drawing (firstPicture), and throws when
// it does not. Members are destroyed in reverse order, so the program stops
// before its display goes. Owned by one test; one thread.
struct RunningProgram {
    RunningProgram(const std::string& executable, const std::string& title);

    // The picture once it has stopped changing; saves it and throws when it
    // keeps changing.
    e2e::Image stillPicture(const std::string& name) const;

    e2e::VirtualDisplay display;
    e2e::Program program;
    e2e::Window window;
    e2e::Input input;
    e2e::Image firstPicture;
};

#endif
