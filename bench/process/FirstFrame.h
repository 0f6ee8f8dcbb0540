#ifndef BENCH_PROCESS_FIRSTFRAME_H
#define BENCH_PROCESS_FIRSTFRAME_H

#include <string>
#include <vector>

class ScratchDirectory;

// Starts the command in the scratch directory with the first-swap shim
// preloaded, which ends it right after its first buffer swap, and gives the
// milliseconds from just before the fork to the end of that swap. Ends the
// runner with a message naming label when the command does not get there
// within a minute.
double millisecondsToFirstFrame(const std::string& label, const std::vector<std::string>& command,
                                const ScratchDirectory& scratch);

#endif
