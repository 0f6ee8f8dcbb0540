#include "RunningProgram.h"

#include <stdexcept>

namespace {

e2e::ProgramOptions onDisplay(const e2e::VirtualDisplay& display)
{
    e2e::ProgramOptions options;
    options.display = display.name();
    return options;
}

// Two equal pictures alone may both be the black of a window that has not
// drawn yet, on a slow or busy machine: every scene here draws something lit.
void waitUntilDrawn(const e2e::Window& window)
{
    const e2e::PictureWait drawn = e2e::waitForPicture(window, [](const e2e::Image& picture) {
        return e2e::countPixels(picture, e2e::isNot(e2e::near({0, 0, 0}, 24))) > 0;
    });
    if (!drawn) {
        throw std::runtime_error("the window stayed black; " + e2e::saveArtifact(drawn.image, "never-drawn"));
    }
}

}

RunningProgram::RunningProgram(const std::string& executable, const std::string& title)
    : program(executable, onDisplay(display)),
      window(e2e::Window::find(display, title)),
      input(window)
{
    waitUntilDrawn(window);
    firstPicture = stillPicture("first");
}

e2e::Image RunningProgram::stillPicture(const std::string& name) const
{
    e2e::PictureWait still = e2e::waitForStill(window);
    if (!still) {
        throw std::runtime_error("the picture never stopped changing; " + e2e::saveArtifact(still.image, name));
    }
    return still.image;
}
