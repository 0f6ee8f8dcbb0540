// Start-up to the first frame of each demonstration program and of its floor
// (floor_program), as whole processes on the display that DISPLAY names,
// started alternately. The first-swap shim, preloaded, ends each process
// right after its first buffer swap and notes the time. Prints for each
// program "startup/PROGRAM.time ratio R": the program's median time over its
// floor's. The medians themselves go to standard error.
//
// usage: bench_startup [--runs=N] [PROGRAM...]

#include "ChildProcess.h"
#include "Median.h"
#include "Programs.h"
#include "ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(1);
}

// Milliseconds from just before the fork to the end of the first swap.
double timeToFirstFrame(const std::string& label, const std::vector<std::string>& command,
                        const ScratchDirectory& scratch)
{
    const std::string timeFile = scratch.file("first-swap");
    std::remove(timeFile.c_str());
    const long long started = monotonicNanoseconds();
    ChildProcess child(command, {"LD_PRELOAD=" GLUTWIN_FIRST_SWAP_SHIM, "GLUTWIN_BENCH_SWAP_TIME=" + timeFile},
                       scratch.path());
    constexpr double patienceSeconds = 60;
    if (!child.waitForExit(patienceSeconds) || child.status() != 0) {
        fail(label + " did not reach its first frame");
    }
    long long swapped = 0;
    std::ifstream(timeFile) >> swapped;
    if (swapped == 0) {
        fail(label + " ended without noting its first frame");
    }
    return static_cast<double>(swapped - started) / 1e6;
}

}

int main(int argc, char** argv)
{
    int runs = 15;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atoi(argv[i] + 7);
        } else {
            programs.emplace_back(argv[i]);
        }
    }
    if (runs < 1) {
        fail("--runs needs a positive count");
    }
    if (programs.empty()) {
        for (const ProgramEntry& entry : programs::all) {
            programs.emplace_back(entry.name);
        }
    }

    const ScratchDirectory scratch;
    for (const std::string& program : programs) {
        const std::vector<std::string> ours = {GLUTWIN_PROGRAM_DIR "/" + program};
        const std::vector<std::string> floor = {GLUTWIN_FLOOR_PROGRAM, program};
        std::vector<double> ourTimes;
        std::vector<double> floorTimes;
        for (int run = 0; run < runs; ++run) {
            ourTimes.push_back(timeToFirstFrame(program, ours, scratch));
            floorTimes.push_back(timeToFirstFrame("the floor of " + program, floor, scratch));
        }
        const double ourMedian = median(ourTimes);
        const double floorMedian = median(floorTimes);
        std::fprintf(stderr, "startup/%s: median %.1f ms, floor %.1f ms, %d runs each\n", program.c_str(), ourMedian,
                     floorMedian, runs);
        std::printf("startup/%s.time ratio %.3f\n", program.c_str(), ourMedian / floorMedian);
        std::fflush(stdout);
    }
    return 0;
}
