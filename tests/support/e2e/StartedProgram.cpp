/*
 * Starts a program on a virtual display and hands out its window, its input and its first picture,
 * each made on first request and then kept. Control runs down one chain: input() and the picture
 * methods call window(), which polls until the titled window appears or the program ends. A failed
 * wait becomes a std::runtime_error that carries the program's state or the path of a saved
 * picture.
 */
#include "StartedProgram.h"

#include "Screenshot.h"
#include "TemporaryDirectory.h"
#include "VirtualDisplay.h"

#include <stdexcept>

namespace e2e {

namespace {

ProgramOptions onDisplay(ProgramOptions options, const VirtualDisplay& display)
{
    options.display = display.name();
    return options;
}

} // namespace

ProgramOptions optionsIn(const TemporaryDirectory& directory, std::vector<std::string> arguments)
{
    ProgramOptions options;
    options.workingDirectory = directory.path();
    options.arguments = std::move(arguments);
    return options;
}

StartedProgram::StartedProgram(const VirtualDisplay& display, const std::string& executable, const std::string& title,
                               ProgramOptions options)
    : display_(display.name())
    , title_(title)
    , program_(executable, onDisplay(std::move(options), display))
{}

const Window& StartedProgram::window(Milliseconds timeout)
{
    if (window_) {
        return *window_;
    }
    // Either event ends the wait, so a program that dies at once costs about one poll of 50 ms,
    // not the whole timeout.
    waitUntil([this] { return !program_.isRunning() || Window::exists(display_, title_); }, timeout, Milliseconds(50));
    if (program_.isRunning()) {
        try {
            // A program that is still running gets this one more second even after the wait timed
            // out. The exception from find() is dropped so that the fuller message below is thrown
            // instead.
            window_.emplace(Window::find(display_, title_, Milliseconds(1000)));
            return *window_;
        } catch (const std::runtime_error&) {
        }
    }
    const std::string state = program_.isRunning() ? "still running" : program_.describeEnd();
    throw std::runtime_error("no window titled \"" + title_ + "\" on display " + display_ + "; the program: " + state
                             + ", standard error:\n" + program_.standardError());
}

Input& StartedProgram::input()
{
    if (!input_) {
        input_.emplace(window());
    }
    return *input_;
}

const Image& StartedProgram::firstPicture()
{
    if (!firstPicture_) {
        const PictureWait first = waitForFirstFrames(window());
        if (!first) {
            throw std::runtime_error("the window's first frames did not come, or kept changing; "
                                     + saveArtifact(first.image, "first"));
        }
        firstPicture_ = first.image;
    }
    return *firstPicture_;
}

Image StartedProgram::stillPicture(const std::string& name)
{
    const PictureWait still = waitForStill(window());
    if (!still) {
        throw std::runtime_error("the picture never stopped changing; " + saveArtifact(still.image, name));
    }
    // Taken anew on every call, unlike firstPicture(), because input changes the picture.
    return still.image;
}

} // namespace e2e
