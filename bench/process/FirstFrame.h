#ifndef BENCH_PROCESS_FIRSTFRAME_H
#define BENCH_PROCESS_FIRSTFRAME_H

#include <string>
#include <vector>

class ScratchDirectory;

// Which swap counts as a program's first frame: its first buffer swap
// whatever it shows, or its first swap of a frame that shows a model (the
// first-swap shim reads every frame back until then, which both sides of a
// comparison pay alike).
enum class FirstFrame { anySwap, modelShown };

// Starts the command in the scratch directory with the first-swap shim
// preloaded, which ends it right after its first frame, and gives the
// milliseconds from just before the fork to the end of that frame's swap.
// `alsoPreloaded`, when given, is a shim preloaded beside it. Ends the runner
// with a message naming label when the command does not get there within a
// minute.
double millisecondsToFirstFrame(const std::string& label, const std::vector<std::string>& command,
                                const ScratchDirectory& scratch, FirstFrame firstFrame,
                                const std::string& alsoPreloaded = "");

#endif
