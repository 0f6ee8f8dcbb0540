#ifndef TESTS_SUPPORT_E2E_STARTEDPROGRAM_H
#define TESTS_SUPPORT_E2E_STARTEDPROGRAM_H

#include "Image.h"
#include "Input.h"
#include "Program.h"
#include "Wait.h"
#include "Window.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {

class TemporaryDirectory;
class VirtualDisplay;

// Options for a program that works in `directory`, with `arguments` after
// its name.
ProgramOptions optionsIn(const TemporaryDirectory& directory, std::vector<std::string> arguments = {});

// A program under test started on a display, with the window that it opens
// found by its exact title: how every end-to-end test of a program begins.
// When the window does not come, the failure says how the program ended and
// what it wrote on standard error. The program is stopped when this goes
// (declare the display first, so that it goes after). Owned by the test;
// not copyable; one thread.
class StartedProgram {
public:
    // Starts `executable` with `options` and DISPLAY set to `display`.
    StartedProgram(const VirtualDisplay& display, const std::string& executable, const std::string& title,
                   ProgramOptions options = {});
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    Program& program() { return program_; }

    // The program's window once it is visible: found on the first call, the
    // same window after. A program that has ended shows no window, so the
    // wait stops then. Throws std::runtime_error, saying how the program
    // ended and what it wrote on standard error, when no window comes within
    // `timeout`.
    const Window& window(Milliseconds timeout = Milliseconds(15000));
    // Input aimed at window().
    Input& input();
    // window()'s first frames once they are drawn and still (see
    // waitForFirstFrames), taken on the first call; saves the picture and
    // throws std::runtime_error when they do not come.
    const Image& firstPicture();
    // window()'s picture once it has stopped changing; saves it as `name`
    // and throws std::runtime_error when it keeps changing.
    Image stillPicture(const std::string& name);

private:
    std::string display_;
    std::string title_;
    Program program_;
    std::optional<Window> window_;
    std::optional<Input> input_;
    std::optional<Image> firstPicture_;
};

} // namespace e2e

#endif
