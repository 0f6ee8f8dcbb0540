/*
 * Times one start of a program by running it under a preloaded shim that writes its swap time to a
 * scratch file, then subtracting the time taken before the launch. The two times compare only
 * because both come from CLOCK_MONOTONIC. Each failure ends the runner, so a caller only gets a
 * number from a completed run.
 */
#include "FirstFrame.h"

#include "ChildProcess.h"
#include "ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

double millisecondsToFirstFrame(const std::string& label, const std::vector<std::string>& command,
                                const ScratchDirectory& scratch, FirstFrame firstFrame,
                                const std::string& alsoPreloaded)
{
    const std::string timeFile = scratch.file("first-swap");
    // A time left by an earlier run would otherwise pass for this one's if the command never
    // swapped.
    std::remove(timeFile.c_str());
    const long long started = monotonicNanoseconds();
    const std::string preloaded = alsoPreloaded.empty() ? "" : " " + alsoPreloaded;
    std::vector<std::string> environment = {"LD_PRELOAD=" GLUTWIN_FIRST_SWAP_SHIM + preloaded,
                                            "GLUTWIN_BENCH_SWAP_TIME=" + timeFile};
    if (firstFrame == FirstFrame::modelShown) {
        environment.emplace_back("GLUTWIN_BENCH_MODEL_FRAME=1");
    }
    ChildProcess child(command, environment, scratch.path());
    constexpr double patienceSeconds = 60;
    if (!child.waitForExit(patienceSeconds)) {
        std::fprintf(stderr, "bench: %s did not reach its first frame within a minute\n", label.c_str());
        std::exit(1);
    }
    if (child.status() != 0) {
        std::fprintf(stderr, "bench: %s ended with status %d before its first frame\n", label.c_str(), child.status());
        std::exit(1);
    }
    long long swapped = 0;
    std::ifstream(timeFile) >> swapped;
    // A missing or empty file leaves the 0.
    if (swapped == 0) {
        std::fprintf(stderr, "bench: %s ended without noting its first frame\n", label.c_str());
        std::exit(1);
    }
    // Nanoseconds to milliseconds: a difference of 250000000 gives 250.
    return static_cast<double>(swapped - started) / 1e6;
}
