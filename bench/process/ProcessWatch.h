#ifndef BENCH_PROCESS_PROCESSWATCH_H
#define BENCH_PROCESS_PROCESSWATCH_H

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess;
class ScratchDirectory;

// What the whole-process benchmarks read about a running program from
// outside.

// The times of the buffer swaps that the swap-logging shim noted in the log,
// in CLOCK_MONOTONIC nanoseconds.
std::vector<long long> swapTimes(const std::string& log);

// The swaps of the log that ended after start and no later than end.
int swapsBetween(const std::string& log, long long start, long long end);

// The process that does a program's work: the child that scene_viewer forks
// of itself to read and draw under its watch (same executable, no exec), or
// the process itself when it has none.
pid_t workingProcess(pid_t pid);

// The time all of the process's threads have run, in nanoseconds: the first
// field of each thread's schedstat, with those of its working process when
// that is another (the watching parent and the child both use the
// processor, and no time is counted twice). Ends the runner when /proc
// cannot tell.
double cpuNanoseconds(pid_t pid);

// The peak resident memory so far (VmHWM) of the process's working process,
// in kibibytes; 0 when /proc does not tell. Not the sum with a watching
// parent's: nearly all of the parent's resident pages are the libraries and
// the start-up that it shares with the child since the fork, which a sum
// would count twice (the viewer's parent: about 10 MB resident, 0.3 MB of
// them its own).
long peakMemoryKilobytes(pid_t pid);

// The peak resident memory so far (VmHWM) of the process itself, in
// kibibytes, whatever it has forked; 0 when /proc does not tell.
long ownPeakMemoryKilobytes(pid_t pid);

// Waits until the child, started with the swap-logging shim writing to log,
// has swapped once. Ends the runner with a message naming label when the
// child ends first or draws nothing within a minute.
void awaitFirstSwap(ChildProcess& child, const std::string& log, const std::string& label);

// The peak memory of the command once it has settled: started in the
// scratch directory with the swap-logging shim (and `alsoPreloaded` beside
// it, when given), given settleSeconds after its first swap, then read and
// ended. Ends the runner with a message naming label when the command gets
// nowhere or /proc does not tell.
struct SettledPeaks {
    // Of the working process (peakMemoryKilobytes).
    long working = 0;
    // Of the process started (ownPeakMemoryKilobytes): the watching parent,
    // when it has a working child.
    long started = 0;
};
SettledPeaks settledPeaks(const std::string& label, const std::vector<std::string>& command, double settleSeconds,
                          const ScratchDirectory& scratch, const std::string& alsoPreloaded = "");

#endif
