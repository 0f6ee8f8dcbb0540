// Start-up to the first frame of each demonstration program and of its floor
// (floor_program), as whole processes on the display that DISPLAY names,
// started alternately. The first-swap shim, preloaded, ends each process
// right after its first buffer swap and notes the time. Prints for each
// program "startup/PROGRAM.time ratio R": the program's median time over its
// floor's. The medians themselves go to standard error.
//
// usage: bench_startup [--runs=N] [PROGRAM...]

#include "FirstFrame.h"
#include "Median.h"
#include "Programs.h"
#include "ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(1);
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
            ourTimes.push_back(millisecondsToFirstFrame(program, ours, scratch, FirstFrame::anySwap));
            floorTimes.push_back(
                millisecondsToFirstFrame("the floor of " + program, floor, scratch, FirstFrame::anySwap));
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
