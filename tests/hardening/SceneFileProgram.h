#ifndef TESTS_HARDENING_SCENEFILEPROGRAM_H
#define TESTS_HARDENING_SCENEFILEPROGRAM_H

#include <e2e/Program.h>
#include <e2e/StartedProgram.h>
#include <e2e/TemporaryDirectory.h>
#include <e2e/VirtualDisplay.h>
#include <e2e/Wait.h>
#include <e2e/Window.h>

#include <optional>
#include <string>

// The two programs that read a scene file.
enum class Target { clock, picker };
// An unreadable file is one that the program's user may not read. Root may
// read any file, so a test run by root starts the program as an unprivileged
// user (see e2e/UnprivilegedRun.h).
enum class Access { readable, unreadable };

// Bounds for a program that reads a large or deep file, started by the
// sanitizer build on a busy machine.
inline constexpr e2e::Milliseconds programTimeout{90000};

// One of the two programs, started on `display` in a folder of its own with
// `contents` as its scene file: the clock with "scene.iv" as its argument,
// the picker with "luxo.iv" in its working directory. Each runs from a copy
// of its executable in a folder without the programs' data directory, so
// that Inventor finds no other "luxo.iv", and that an unprivileged user can
// reach. Both run with the time zone UTC and, unless it is empty,
// libfaketime's FAKETIME `faketime` (which does not work for a program
// started as another user). The program is stopped, and the folder removed,
// when this goes (the folder is kept if the test failed).
class SceneFileProgram {
public:
    SceneFileProgram(const e2e::VirtualDisplay& display, Target target, const std::string& contents, Access access,
                     const std::string& faketime);
    SceneFileProgram(const SceneFileProgram&) = delete;
    SceneFileProgram& operator=(const SceneFileProgram&) = delete;

    e2e::Program& program() { return started_->program(); }
    // See e2e::StartedProgram::window.
    const e2e::Window& window(e2e::Milliseconds timeout) { return started_->window(timeout); }

private:
    e2e::TemporaryDirectory directory_;
    std::optional<e2e::StartedProgram> started_;
};

#endif
