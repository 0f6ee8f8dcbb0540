#include "RunningProgram.h"

#include <stdexcept>

namespace {

e2e::ProgramOptions onDisplay(const e2e::VirtualDisplay& display)
{
    e2e::ProgramOptions options;
    options.display = display.name();
    return options;
}

}

RunningProgram::RunningProgram(const std::string& executable, const std::string& title)
    : program(executable, onDisplay(display)),
      window(e2e::Window::find(display, title)),
      input(window),
      firstPicture(stillPicture("first"))
{
}

e2e::Image RunningProgram::stillPicture(const std::string& name) const
{
    e2e::PictureWait still = e2e::waitForStill(window);
    if (!still) {
        throw std::runtime_error("the picture never stopped changing; " + e2e::saveArtifact(still.image, name));
    }
    return still.image;
}
