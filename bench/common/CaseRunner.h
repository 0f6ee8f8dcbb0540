#ifndef BENCH_COMMON_CASERUNNER_H
#define BENCH_COMMON_CASERUNNER_H

#include "BenchCase.h"

#include <string>
#include <vector>

// What a benchmark program was asked to do.
struct RunOptions {
    // --scene=NAME: the program whose scene the cases use.
    std::string scene;
    // --instructions=N: instead of timing with Google Benchmark, run each case
    // N times between callgrind's client requests, which dump the count of
    // each case under its name. 0: time them.
    int instructionRuns = 0;
};

// Takes Google Benchmark's options and ours out of the command line and
// leaves the program name for glutInit. Ends the process with a usage message
// on anything else, or without a scene when needsScene is set.
RunOptions parseRunOptions(int& argc, char** argv, bool needsScene);

// Warms every case up, then times or counts it as the options say. Everything
// runs inside a GLUT input callback of GLUT's current window, which must be
// the window the cases use, mapped and drawn (see settleWindows). Returns the
// program's exit status.
int runCases(const RunOptions& options, const std::vector<BenchCase>& cases);

#endif
