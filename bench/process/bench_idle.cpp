// Idle cost: a demonstration program, or scene_viewer watching its own scene
// file for changes, started on the display that DISPLAY names and then left
// alone. The swap-logging shim, preloaded, notes the time
// of every buffer swap; the runner reads the CPU time of all the program's
// threads from /proc. Once the program has drawn its first frame, and two
// seconds more have passed, the runner watches it for the idle time. Prints
//     idle/CASE/frames_per_second value V goal G
//     idle/CASE/cpu_percent value V goal G
// with the CPU time as a share of one core; each goal is an upper bound.
// The display must show nothing else: a window that covers the program's
// keeps it from ever drawing.
//
// usage: bench_idle [--seconds=S] CASE

#include "ChildProcess.h"
#include "ProcessWatch.h"
#include "ScratchDirectory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct IdleGoal {
    const char* name;
    const char* program;
    // Given to the program, or null.
    const char* argument;
    double framesPerSecond;
    double cpuPercent;
};

// The clock's second hand moves once a second; nothing else moves unaided,
// and a file that nobody saves wakes no watch.
constexpr IdleGoal goals[] = {
    {"clock", "clock", nullptr, 1.0, 1.0},
    {"cone_dragger", "cone_dragger", nullptr, 0.0, 0.1},
    {"arrow_sliders", "arrow_sliders", nullptr, 0.0, 0.1},
    {"manip_picker", "manip_picker", nullptr, 0.0, 0.1},
    {"cube_sliders", "cube_sliders", nullptr, 0.0, 0.1},
    {"scene_viewer_watch", "scene_viewer", "--watch", 0.0, 0.1},
};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_idle: %s\n", message.c_str());
    std::exit(1);
}

const IdleGoal& goalOf(const std::string& name)
{
    for (const IdleGoal& goal : goals) {
        if (name == goal.name) {
            return goal;
        }
    }
    fail("no case is called " + name);
}

}

int main(int argc, char** argv)
{
    double seconds = 20;
    std::string program;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0) {
            seconds = std::atof(argv[i] + 10);
        } else if (program.empty()) {
            program = argv[i];
        } else {
            fail("one case at a time");
        }
    }
    if (seconds <= 0) {
        fail("--seconds needs a positive time");
    }
    if (program.empty()) {
        fail("which case?");
    }

    const IdleGoal& goal = goalOf(program);
    const ScratchDirectory scratch;
    const std::string log = scratch.file("swaps");
    std::vector<std::string> command{GLUTWIN_PROGRAM_DIR "/" + std::string(goal.program)};
    if (goal.argument != nullptr) {
        command.push_back(goal.argument);
    }
    ChildProcess child(command, {"LD_PRELOAD=" GLUTWIN_SWAP_LOG_SHIM, "GLUTWIN_BENCH_SWAP_LOG=" + log}, scratch.path());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (swapTimes(log).empty()) {
        if (child.waitForExit(0)) {
            fail(program + " ended before its first frame");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            fail(program + " drew no frame within a minute");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Start-up is over once the frames that the first reshape and expose
    // asked for are drawn, which on a loaded machine may take a while.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    const long long start = monotonicNanoseconds();
    const double cpuAtStart = cpuNanoseconds(child.pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu = cpuNanoseconds(child.pid()) - cpuAtStart;
    const long long end = monotonicNanoseconds();
    if (child.waitForExit(0)) {
        fail(program + " ended while it was watched");
    }

    const int frames = swapsBetween(log, start, end);
    const double elapsed = static_cast<double>(end - start);
    std::fprintf(stderr, "idle/%s: %d frames and %.1f ms of CPU in %.1f s\n", goal.name, frames, cpu / 1e6,
                 elapsed / 1e9);
    std::printf("idle/%s/frames_per_second value %.2f goal %g\n", goal.name, frames / (elapsed / 1e9),
                goal.framesPerSecond);
    std::printf("idle/%s/cpu_percent value %.3f goal %g\n", goal.name, 100.0 * cpu / elapsed, goal.cpuPercent);
    return 0;
}
