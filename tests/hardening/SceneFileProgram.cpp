/*
 * Lays out a temporary folder with a scene file and a copied executable, then starts that program
 * in it. The constructor writes the files and sets their modes before the start, because the
 * program may read its scene at once. That is why started_ is optional and filled last; declared
 * after directory_, it is also destroyed before it.
 */
#include "SceneFileProgram.h"

#include <e2e/UnprivilegedRun.h>

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool runsUnprivileged(Access access)
{
    // Mode 0 stops an ordinary user, even the file's owner, but not root, so only root needs to
    // switch user.
    return access == Access::unreadable && ::geteuid() == 0;
}

} // namespace

SceneFileProgram::SceneFileProgram(const e2e::VirtualDisplay& display, Target target, const std::string& contents,
                                   Access access, const std::string& faketime)
    : directory_("glutwin-scene-file", runsUnprivileged(access) ? e2e::folderEveryoneCanReach() : "")
{
    const fs::path root = directory_.path();
    const fs::path work = root / "work";
    fs::create_directories(work);
    fs::create_directories(root / "bin");
    std::string executable;
    std::vector<std::string> arguments;
    std::string sceneFile;
    std::string title;
    if (target == Target::clock) {
        executable = directory_.copy(CLOCK_PROGRAM, "bin/clock");
        // Relative to the working directory, so it names the file written as work/scene.iv.
        arguments = {"scene.iv"};
        sceneFile = "work/scene.iv";
        title = "Quorvel";
    } else {
        executable = directory_.copy(MANIP_PICKER_PROGRAM, "bin/manip_picker");
        sceneFile = "work/luxo.iv";
        title = "Pelorus Chapter 15 Example 3";
    }
    const std::string scene = directory_.write(sceneFile, contents);

    e2e::ProgramOptions options;
    options.workingDirectory = work.string();
    if (!faketime.empty()) {
        options.environment = e2e::fakeTimeEnvironment(faketime);
    }
    // Set after the assignment above, which replaces the whole map and would drop an earlier TZ.
    options.environment["TZ"] = "UTC";
    options.arguments = arguments;
    if (access == Access::unreadable) {
        ::chmod(scene.c_str(), 0);
    }
    if (runsUnprivileged(access)) {
        const std::optional<e2e::UnprivilegedUser> user = e2e::findUnprivilegedUser();
        if (!user) {
            throw std::runtime_error("no user but root to run the program as");
        }
        // The scene file is not in this list: it has to keep mode 0.
        for (const fs::path& path : {work, root / "bin", fs::path(executable)}) {
            e2e::openToEveryone(path.string());
        }
        const e2e::UnprivilegedStart start = e2e::unprivilegedStart(root.string(), *user, executable, options);
        executable = start.executable;
        options = start.options;
    }
    started_.emplace(display, executable, title, options);
}
