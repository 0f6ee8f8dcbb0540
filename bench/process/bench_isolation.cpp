// scene_viewer with its supervision (the watching parent and the working
// child it forks) beside the same viewer without it, as whole processes on
// the display that DISPLAY names, started alternately on each file: the
// first-fork shim makes the viewer's fork fail, and the viewer then works
// unwatched in the process started, as it does wherever a fork fails. The
// start-up is timed to the first frame that shows the model (the first-swap
// shim, as in bench_startup); the peak memory (VmHWM) is read after the
// settle time past the first swap, of the child and of the parent apart.
// Prints for each file NAME, without a goal:
//     viewer/isolation/NAME.time ratio R          start-up, supervised over
//                                                 unsupervised (medians)
//     viewer/isolation/NAME/milliseconds value T  start-up, supervised
//     viewer/isolation/NAME/peak_memory ratio R   the working child's peak
//                                                 over the unsupervised one's
//     viewer/isolation/NAME/child_kib value V     the working child's peak
//     viewer/isolation/NAME/parent_kib value V    the watching parent's peak
// The medians of both sides go to standard error.
//
// usage: bench_isolation [--runs=N] [--memory-runs=N] [--settle-seconds=S] SCENE_VIEWER NAME=FILE...

#include "FirstFrame.h"
#include "Median.h"
#include "ProcessWatch.h"
#include "ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_isolation: %s\n", message.c_str());
    std::exit(1);
}

const std::string unsupervised = GLUTWIN_FIRST_FORK_FAILS_SHIM;

} // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    int memoryRuns = 7;
    double settleSeconds = 2;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atoi(argv[i] + 7);
        } else if (std::strncmp(argv[i], "--memory-runs=", 14) == 0) {
            memoryRuns = std::atoi(argv[i] + 14);
        } else if (std::strncmp(argv[i], "--settle-seconds=", 17) == 0) {
            settleSeconds = std::atof(argv[i] + 17);
        } else {
            words.emplace_back(argv[i]);
        }
    }
    if (words.size() < 2 || runs < 1 || memoryRuns < 1 || settleSeconds < 0) {
        fail("usage: bench_isolation [--runs=N] [--memory-runs=N] [--settle-seconds=S] SCENE_VIEWER NAME=FILE...");
    }
    // The viewers run in the scratch directory.
    const std::string viewer = std::filesystem::absolute(words[0]).string();
    const ScratchDirectory scratch;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos) {
            fail("a file is given as NAME=FILE, not " + words[i]);
        }
        const std::string name = "viewer/isolation/" + words[i].substr(0, equals);
        const std::vector<std::string> command = {viewer,
                                                  std::filesystem::absolute(words[i].substr(equals + 1)).string()};
        std::vector<double> supervisedTimes;
        std::vector<double> unsupervisedTimes;
        for (int run = 0; run < runs; ++run) {
            supervisedTimes.push_back(millisecondsToFirstFrame(name, command, scratch, FirstFrame::modelShown));
            unsupervisedTimes.push_back(millisecondsToFirstFrame(name + " unsupervised", command, scratch,
                                                                 FirstFrame::modelShown, unsupervised));
        }
        std::vector<double> children;
        std::vector<double> parents;
        std::vector<double> alone;
        for (int run = 0; run < memoryRuns; ++run) {
            const SettledPeaks supervised = settledPeaks(name, command, settleSeconds, scratch);
            if (supervised.working == supervised.started) {
                fail(viewer + " forked no working child");
            }
            children.push_back(static_cast<double>(supervised.working));
            parents.push_back(static_cast<double>(supervised.started));
            alone.push_back(static_cast<double>(
                settledPeaks(name + " unsupervised", command, settleSeconds, scratch, unsupervised).working));
        }
        std::fprintf(stderr,
                     "%s: start-up %.1f ms, unsupervised %.1f ms, %d runs each; peak memory %.0f KiB, parent "
                     "%.0f KiB, unsupervised %.0f KiB, %d runs each\n",
                     name.c_str(), median(supervisedTimes), median(unsupervisedTimes), runs, median(children),
                     median(parents), median(alone), memoryRuns);
        std::printf("%s.time ratio %.3f\n", name.c_str(), median(supervisedTimes) / median(unsupervisedTimes));
        std::printf("%s/milliseconds value %.1f\n", name.c_str(), median(supervisedTimes));
        std::printf("%s/peak_memory ratio %.4f\n", name.c_str(), median(children) / median(alone));
        std::printf("%s/child_kib value %.0f\n", name.c_str(), median(children));
        std::printf("%s/parent_kib value %.0f\n", name.c_str(), median(parents));
        std::fflush(stdout);
    }
    return 0;
}
