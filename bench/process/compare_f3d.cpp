// scene_viewer beside Debian's f3d on models in the formats both read, as
// whole processes on the display that DISPLAY names (f3d draws its pictures
// through X; the viewer needs none), in alternated runs:
// - the picture at 640 x 480 (`scene_viewer --output`, `f3d --output`),
//   from just before the fork to the end of the process, which writes the
//   picture last; and the peak resident memory of each run, the most of any
//   process of it (the viewer's working child included), as wait4 reports;
// - and the viewer's start-up to its first frame that shows the model, for
//   each file and for the Inventor file of the same mesh (no f3d there).
// Prints, every goal an upper bound, NAME being the file's name as given:
//     f3d/NAME/picture.time ratio R goal 0.7     ours over f3d's median
//     f3d/NAME/picture_peak_memory ratio R goal 0.6
//     f3d/NAME/picture/milliseconds value T (and .f3d)
//     f3d/NAME/picture/peak_kib value K (and .f3d)
//     models/NAME/first_frame/milliseconds value T
// The medians go to standard error.
//
// usage: compare_f3d [--runs=N] SCENE_VIEWER F3D NAME=FILE... [--window-only NAME=FILE...]

#include "ChildProcess.h"
#include "FirstFrame.h"
#include "Median.h"
#include "ScratchDirectory.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double timeGoal = 0.7;
constexpr double memoryGoal = 0.6;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "compare_f3d: %s\n", message.c_str());
    std::exit(1);
}

struct Run {
    double milliseconds = 0;
    long peakKib = 0;
};

// ChildProcess reaps without the resources used, so the fork is done here:
// wait4's ru_maxrss is the largest resident size of the process and of the
// children that it waited for.
Run runToEnd(const std::vector<std::string>& command, const ScratchDirectory& scratch)
{
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        fail(std::string("cannot fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        if (chdir(scratch.path().c_str()) != 0) {
            _exit(126);
        }
        std::vector<char*> arguments;
        for (const std::string& argument : command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    rusage used{};
    if (wait4(pid, &status, 0, &used) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(command.front() + " did not make the picture of " + command.back());
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
    return {spent.count(), used.ru_maxrss};
}

struct Sides {
    std::vector<double> times;
    std::vector<double> peaks;
};

void print(const std::string& name, const Sides& ours, const Sides& theirs, int runs)
{
    const double time = median(ours.times);
    const double peak = median(ours.peaks);
    const double f3dTime = median(theirs.times);
    const double f3dPeak = median(theirs.peaks);
    std::fprintf(stderr,
                 "f3d/%s: median %.1f ms and %.0f KiB for scene_viewer's picture, %.1f ms and %.0f KiB for f3d's, "
                 "%d runs each\n",
                 name.c_str(), time, peak, f3dTime, f3dPeak, runs);
    std::printf("f3d/%s/picture.time ratio %.3f goal %.1f\n", name.c_str(), time / f3dTime, timeGoal);
    std::printf("f3d/%s/picture_peak_memory ratio %.3f goal %.1f\n", name.c_str(), peak / f3dPeak, memoryGoal);
    std::printf("f3d/%s/picture/milliseconds value %.1f\n", name.c_str(), time);
    std::printf("f3d/%s/picture/milliseconds.f3d value %.1f\n", name.c_str(), f3dTime);
    std::printf("f3d/%s/picture/peak_kib value %.0f\n", name.c_str(), peak);
    std::printf("f3d/%s/picture/peak_kib.f3d value %.0f\n", name.c_str(), f3dPeak);
}

struct Model {
    std::string name;
    std::string file;
    bool besideF3d;
};

} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atoi(argv[i] + 7);
        } else {
            arguments.emplace_back(argv[i]);
        }
    }
    if (runs < 1 || arguments.size() < 3) {
        fail("usage: compare_f3d [--runs=N] SCENE_VIEWER F3D NAME=FILE... [--window-only NAME=FILE...]");
    }
    const std::string viewer = std::filesystem::absolute(arguments[0]).string();
    const std::string f3d = arguments[1];
    std::vector<Model> models;
    bool besideF3d = true;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == "--window-only") {
            besideF3d = false;
            continue;
        }
        const std::size_t equals = arguments[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            fail("a model is NAME=FILE, not " + arguments[i]);
        }
        models.push_back({arguments[i].substr(0, equals),
                          std::filesystem::absolute(arguments[i].substr(equals + 1)).string(), besideF3d});
    }
    const ScratchDirectory scratch;
    const std::string picture = scratch.file("picture.png");
    for (const Model& model : models) {
        if (model.besideF3d) {
            Sides ours;
            Sides theirs;
            for (int run = 0; run < runs; ++run) {
                const Run mine = runToEnd({viewer, "--output", picture, "--size", "640x480", "--force", model.file},
                                          scratch);
                ours.times.push_back(mine.milliseconds);
                ours.peaks.push_back(static_cast<double>(mine.peakKib));
                const Run other = runToEnd({f3d, "--output=" + picture, "--resolution=640,480", model.file}, scratch);
                theirs.times.push_back(other.milliseconds);
                theirs.peaks.push_back(static_cast<double>(other.peakKib));
            }
            print(model.name, ours, theirs, runs);
        }
        std::vector<double> frames;
        for (int run = 0; run < runs; ++run) {
            frames.push_back(millisecondsToFirstFrame("scene_viewer " + model.file, {viewer, model.file}, scratch,
                                                      FirstFrame::modelShown));
        }
        std::fprintf(stderr, "models/%s: median %.1f ms to the window's first frame, %d runs\n", model.name.c_str(),
                     median(frames), runs);
        std::printf("models/%s/first_frame/milliseconds value %.1f\n", model.name.c_str(), median(frames));
        std::fflush(stdout);
    }
    return 0;
}
