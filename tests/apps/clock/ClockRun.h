#ifndef TESTS_APPS_CLOCK_CLOCKRUN_H
#define TESTS_APPS_CLOCK_CLOCKRUN_H

#include <e2e/e2e.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One run of the clock in a test: a virtual display and a working directory
// of its own, and the pictures it took saved when the test fails. The clock
// stops before the pictures are saved, the display goes last.
class ClockRun {
public:
    ClockRun() = default;
    ClockRun(const ClockRun&) = delete;
    ClockRun& operator=(const ClockRun&) = delete;

    // The clock's working directory, to fill before start().
    e2e::TemporaryDirectory& directory() { return directory_; }

    // Starts the clock with clockOptions(directory(), arguments, faketime).
    void start(const std::vector<std::string>& arguments, const std::string& faketime = "");

    e2e::Program& clock() { return started_->program(); }
    const e2e::Window& window() { return started_->window(); }

    // The first picture of the clock's window that `shows` (see
    // e2e::waitForPicture), or the last one taken; kept as `name`.
    e2e::PictureWait waitForPicture(const std::function<bool(const e2e::Image&)>& shows, const std::string& name);
    // Keeps `picture` as `name`, to be saved if the test fails.
    void keep(const std::string& name, const e2e::Image& picture) { pictures_.keep(name, picture); }

private:
    e2e::VirtualDisplay display_;
    e2e::TemporaryDirectory directory_;
    e2e::PicturesOnFailure pictures_;
    std::optional<e2e::StartedProgram> started_;
};

#endif
